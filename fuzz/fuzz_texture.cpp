// Image files: readSize and the PNG and KLBT decoders agree with each other
// on whatever they accept, and what they decode survives a round trip.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <zlib.h>

#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

using namespace engine;

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

bool sameImage(const Image& a, const Image& b) {
    return a.width == b.width && a.height == b.height && a.rgba == b.rgba;
}

void checkDecoded(bool ok, const Image& img, bool sized, int w, int h) {
    if (!ok) {
        check(img.width == 0 && img.height == 0 && img.rgba.empty());
        return;
    }
    check(sized && img.width == w && img.height == h);
    check(img.rgba.size() == size_t(w) * size_t(h) * 4);
}

uint32_t rd32be(const uint8_t* p) { return (uint32_t(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3]; }

// Mutated PNG data nearly always fails its chunk checksums, which would stop
// the decoder at the first chunk. Returns a copy with every checksum right,
// so that the rest of the decoder is reached too.
bool withPngChecksumsFixed(std::vector<uint8_t>& d) {
    static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (d.size() < 8 || std::memcmp(d.data(), sig, 8) != 0) return false;
    bool changed = false;
    size_t pos = 8;
    while (pos + 12 <= d.size()) {
        uint32_t len = rd32be(&d[pos]);
        if (len > d.size() - pos - 12) break;
        uint32_t crc = uint32_t(crc32(0, &d[pos + 4], uInt(len + 4)));
        uint8_t* out = &d[pos + 8 + len];
        uint8_t want[4] = {uint8_t(crc >> 24), uint8_t(crc >> 16), uint8_t(crc >> 8), uint8_t(crc)};
        if (std::memcmp(out, want, 4) != 0) {
            std::memcpy(out, want, 4);
            changed = true;
        }
        pos += 12 + len;
    }
    return changed;
}

// A KLBT container whose payload length is that of the data that follows.
bool withKlbtLengthFixed(std::vector<uint8_t>& d) {
    if (d.size() < 20 || std::memcmp(d.data(), "KLBT", 4) != 0) return false;
    uint32_t n = uint32_t(d.size() - 20);
    uint8_t want[4] = {uint8_t(n), uint8_t(n >> 8), uint8_t(n >> 16), uint8_t(n >> 24)};
    if (std::memcmp(&d[16], want, 4) == 0) return false;
    std::memcpy(&d[16], want, 4);
    return true;
}

void checkCodecs(const std::vector<uint8_t>& bytes);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    checkCodecs(bytes);
    std::vector<uint8_t> fixed = bytes;
    if (withPngChecksumsFixed(fixed) || withKlbtLengthFixed(fixed)) checkCodecs(fixed);
    return 0;
}

namespace {

void checkCodecs(const std::vector<uint8_t>& bytes) {
    int w = -1, h = -1;
    const bool sized = imagecodec::readSize(bytes, w, h);
    if (sized) check(w >= 1 && h >= 1 && w <= 8192 && h <= 8192);

    Image img;
    img.width = 3;  // must be cleared on failure
    const bool ok = imagecodec::decode(bytes, img);
    checkDecoded(ok, img, sized, w, h);

    Image png, klbt;
    const bool okPng = imagecodec::decodePNG(bytes, png);
    const bool okKlbt = imagecodec::decodeKLBT(bytes, klbt);
    checkDecoded(okPng, png, sized, w, h);
    checkDecoded(okKlbt, klbt, sized, w, h);
    check(!(okPng && okKlbt));
    check(ok == (okPng || okKlbt));
    if (okPng) check(sameImage(img, png));
    if (okKlbt) check(sameImage(img, klbt));

    // A texture reads the size at once and decodes when asked.
    RefPtr<Texture2D> tex = Texture2D::createWithFileData("fuzz", bytes);
    if (tex) {
        check(sized && tex->getPixelsWide() == w && tex->getPixelsHigh() == h);
        const Image* pixels = tex->getImage();
        check((pixels != nullptr) == ok);
        if (pixels) check(sameImage(*pixels, img));
    }

    // What decodes encodes back to the same pixels, both ways.
    if (ok && size_t(w) * size_t(h) <= 256 * 256) {
        for (int kind = 0; kind < 2; ++kind) {
            std::vector<uint8_t> encoded;
            check(kind == 0 ? imagecodec::encodePNG(img, encoded) : imagecodec::encodeKLBT(img, encoded));
            Image back;
            check(imagecodec::decode(encoded, back));
            check(sameImage(back, img));
        }
    }
}

}  // namespace
