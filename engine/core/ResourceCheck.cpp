/*
 * Examines the bytes of images, sounds and fonts for signs of a cut or altered file, without
 * decoding them. Each checker walks the structure of its format and returns a description of the
 * first damage found, or an empty string when it found none. checkFile reads a file, remembers the
 * verdict, and adds damaged files to the missing-resources list of FileUtils. The small readers at
 * the top do no bounds checks, so callers test the size first.
 */
#include "engine/core/ResourceCheck.h"

#include <sys/stat.h>
#include <zlib.h>

#include <cstring>
#include <map>
#include <tuple>

#include "engine/core/FileUtils.h"

namespace engine {
namespace {

// Reads a big-endian number, the byte order of PNG chunks, font tables and the Info/Xing fields.
uint32_t be32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}
uint16_t be16(const uint8_t* p) {
    return uint16_t(p[0] << 8 | p[1]);
}

std::string at(size_t offset) {
    return " at byte " + std::to_string(offset);
}

// ---------------------------------------------------------------- PNG

const uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr size_t kPngChunkOverhead = 12;  // length, type, CRC

// ---------------------------------------------------------------- MP3

// Bit rates in kbit/s by [MPEG-1 ? 0 : 1][layer 1..3 - 1][index].
const int kBitrates[2][3][16] = {
    {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0},
     {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},
     {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0}},
    {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0}},
};
const int kSampleRates[3] = {44100, 48000, 32000};
constexpr size_t kId3v1Size = 128;
constexpr size_t kId3v2HeaderSize = 10;

// The length covers the header too, so adding it to a frame's position gives the next frame. The
// two flags are needed to find the Info/Xing tag.
struct Mp3Frame {
    size_t length = 0;
    bool mpeg1 = false;
    bool mono = false;
};

// The frame whose header starts at p (4 bytes), or length 0 when there is none.
Mp3Frame frameAt(const uint8_t* p) {
    Mp3Frame f;
    // A header begins with eleven set bits: the whole first byte and the top three bits of the
    // second.
    if (p[0] != 0xff || (p[1] & 0xe0) != 0xe0) return f;
    const int version = (p[1] >> 3) & 3;  // 0: 2.5, 2: 2, 3: 1
    const int layerBits = (p[1] >> 1) & 3;
    const int bitrateIndex = p[2] >> 4, rateIndex = (p[2] >> 2) & 3, padding = (p[2] >> 1) & 1;
    if (version == 1 || layerBits == 0 || rateIndex == 3) return f;
    // The bits count backwards: 3 means layer 1 and 1 means layer 3.
    const int layer = 4 - layerBits;
    f.mpeg1 = version == 3;
    const int bitrate = kBitrates[f.mpeg1 ? 0 : 1][layer - 1][bitrateIndex] * 1000;
    if (bitrate == 0) return f;  // free format or a bad index
    // The table holds MPEG-1 rates; MPEG-2 halves them and 2.5 quarters them, so 44100 becomes
    // 22050 or 11025.
    const int rate = kSampleRates[rateIndex] >> (version == 3 ? 0 : version == 2 ? 1 : 2);
    // Layer 1 counts padding in units of four bytes, the others in single bytes. For MPEG-1 layer
    // 3 at 128 kbit/s and 44100 Hz, 144 * 128000 / 44100 gives 417 bytes, or 418 with padding.
    if (layer == 1)
        f.length = size_t((12 * bitrate / rate + padding) * 4);
    else
        f.length = size_t((layer == 3 && !f.mpeg1 ? 72 : 144) * bitrate / rate + padding);
    f.mono = (p[3] >> 6) == 3;
    return f;
}

// The audio bytes an Info/Xing frame at `p` declares (0 when it has none).
uint32_t declaredBytes(const uint8_t* p, const Mp3Frame& f) {
    // The tag follows the side information, whose size depends on version and channels: in an
    // MPEG-1 stereo frame it starts at 4 + 32 = 36.
    const size_t side = f.mpeg1 ? (f.mono ? 17 : 32) : (f.mono ? 9 : 17);
    const size_t tag = 4 + side;
    // Sixteen bytes hold the tag name, the flags, the frame count and the byte count.
    if (tag + 16 > f.length) return 0;
    if (std::memcmp(p + tag, "Xing", 4) != 0 && std::memcmp(p + tag, "Info", 4) != 0) return 0;
    const uint32_t flags = be32(p + tag + 4);
    size_t field = tag + 8;
    if (flags & 1) field += 4;  // the frame count comes first
    if (!(flags & 2) || field + 4 > f.length) return 0;
    return be32(p + field);
}

// ---------------------------------------------------------------- fonts

constexpr uint32_t kTrueType = 0x00010000;
constexpr size_t kSfntHeader = 12;
constexpr size_t kTableRecord = 16;

// The start only locates the table directory. Table offsets count from the beginning of the file,
// also inside a collection, so they are compared with the full size.
std::string sfntDamage(const std::vector<uint8_t>& d, size_t start) {
    if (start + kSfntHeader > d.size()) return "truncated font (no table directory)";
    const uint32_t version = be32(&d[start]);
    if (version != kTrueType && std::memcmp(&d[start], "OTTO", 4) != 0 && std::memcmp(&d[start], "true", 4) != 0)
        return "not a TrueType or OpenType font";
    const size_t tables = be16(&d[start + 4]);
    if (tables == 0) return "font without tables";
    // A font with 10 tables needs 12 + 10 * 16 = 172 bytes up to the end of its directory.
    if (start + kSfntHeader + tables * kTableRecord > d.size()) return "truncated font (table directory)";
    for (size_t i = 0; i < tables; ++i) {
        const uint8_t* r = &d[start + kSfntHeader + i * kTableRecord];
        // Offset and length are 32 bits each; adding them in 64 bits keeps a huge pair from
        // wrapping round to a small, plausible end.
        const uint64_t end = uint64_t(be32(r + 8)) + be32(r + 12);
        if (end > d.size())
            return "truncated font (table " + std::string(reinterpret_cast<const char*>(r), 4) + " ends at byte " +
                   std::to_string(end) + " of " + std::to_string(d.size()) + ")";
    }
    return {};
}

}  // namespace

std::string ResourceCheck::pngDamage(const std::vector<uint8_t>& d) {
    // Data without the PNG signature gets no verdict, so images in other formats pass through
    // unchecked.
    if (d.size() < sizeof(kPngSignature) || std::memcmp(d.data(), kPngSignature, sizeof(kPngSignature)) != 0) return {};
    size_t pos = sizeof(kPngSignature);
    bool first = true;
    while (pos + kPngChunkOverhead <= d.size()) {
        const uint32_t length = be32(&d[pos]);
        const uint8_t* type = &d[pos + 4];
        if (length > 0x7fffffffu) return "damaged PNG (chunk length" + at(pos) + ")";
        if (first && std::memcmp(type, "IHDR", 4) != 0) return "damaged PNG (no IHDR chunk)";
        first = false;
        // This test must come before the checksum, which reads the chunk to its end.
        if (uint64_t(pos) + kPngChunkOverhead + length > d.size())
            return "truncated PNG (" + std::string(reinterpret_cast<const char*>(type), 4) + " chunk" + at(pos) +
                   " needs " + std::to_string(length + kPngChunkOverhead) + " bytes, " +
                   std::to_string(d.size() - pos) + " left)";
        // The checksum covers the four type bytes and the data, but not the length field.
        const uLong crc = crc32(crc32(0L, Z_NULL, 0), type, uInt(length + 4));
        if (crc != be32(&d[pos + 8 + length]))
            return "damaged PNG (checksum of the " + std::string(reinterpret_cast<const char*>(type), 4) + " chunk" +
                   at(pos) + ")";
        // Whatever follows the IEND chunk is not looked at.
        if (std::memcmp(type, "IEND", 4) == 0) return {};
        // A first chunk with 13 data bytes takes 25 in all, which moves the position from 8 to 33.
        pos += kPngChunkOverhead + length;
    }
    return "truncated PNG (no IEND chunk, " + std::to_string(d.size()) + " bytes)";
}

std::string ResourceCheck::mp3Damage(const std::vector<uint8_t>& d) {
    // WAV and Ogg files are recognized by their first bytes and pass without a check.
    if (d.size() >= 4 && (std::memcmp(d.data(), "RIFF", 4) == 0 || std::memcmp(d.data(), "OggS", 4) == 0)) return {};
    size_t pos = 0;
    if (d.size() >= kId3v2HeaderSize && std::memcmp(d.data(), "ID3", 3) == 0) {
        // Each size byte carries seven bits: 0, 0, 2, 1 means 2 * 128 + 1 = 257. The audio then
        // starts at 267, or at 277 when the flag announces a footer.
        const size_t tag =
            size_t(d[6] & 0x7f) << 21 | size_t(d[7] & 0x7f) << 14 | size_t(d[8] & 0x7f) << 7 | (d[9] & 0x7f);
        pos = kId3v2HeaderSize + tag + ((d[5] & 0x10) ? kId3v2HeaderSize : 0);
        if (pos > d.size()) return "truncated MP3 (in its ID3 tag)";
    }
    const size_t audioStart = pos;
    size_t frames = 0;
    uint32_t declared = 0;
    while (pos + 4 <= d.size()) {
        // An ID3v1 tag is accepted only as exactly the last 128 bytes; the position stays before
        // it, so it does not count as audio.
        if (d.size() - pos == kId3v1Size && std::memcmp(&d[pos], "TAG", 3) == 0) break;
        const Mp3Frame f = frameAt(&d[pos]);
        if (f.length == 0) {
            if (frames == 0) return "not an MP3 (no audio frame" + at(pos) + ")";
            return "damaged MP3 (no audio frame" + at(pos) + ")";
        }
        if (pos + f.length > d.size())
            return "truncated MP3 (the frame" + at(pos) + " needs " + std::to_string(f.length) + " bytes, " +
                   std::to_string(d.size() - pos) + " left)";
        // Only the first frame can carry the declared size.
        if (frames == 0) declared = declaredBytes(&d[pos], f);
        ++frames;
        pos += f.length;
    }
    if (frames == 0) return "not an MP3 (no audio frames)";
    if (pos < d.size() && d.size() - pos < 4 && !(d.size() - pos == kId3v1Size)) {
        // A few bytes too few for another frame header: cut inside a frame.
        return "truncated MP3 (" + std::to_string(d.size() - pos) + " stray bytes at the end)";
    }
    // A file cut exactly between two frames passes the walk above; only the declared size reveals
    // it. More audio than declared is accepted.
    if (declared != 0 && pos - audioStart < declared)
        return "truncated MP3 (" + std::to_string(pos - audioStart) + " of the " + std::to_string(declared) +
               " audio bytes its header declares)";
    return {};
}

std::string ResourceCheck::fontDamage(const std::vector<uint8_t>& d) {
    if (d.size() >= 12 && std::memcmp(d.data(), "ttcf", 4) == 0) {
        const size_t fonts = be32(&d[8]);
        // At least one offset must be present before the first is read below. Only the first font
        // of a collection is examined.
        if (fonts == 0 || 12 + fonts * 4 > d.size()) return "truncated font collection";
        return sfntDamage(d, be32(&d[12]));
    }
    return sfntDamage(d, 0);
}

std::string ResourceCheck::damage(Kind kind, const std::vector<uint8_t>& data) {
    switch (kind) {
        case Kind::Image:
            return pngDamage(data);
        case Kind::Sound:
            return mp3Damage(data);
        case Kind::Font:
            return fontDamage(data);
    }
    return {};
}

// True means that no damage was found. A file that cannot be looked up gives false without an
// entry in the missing list.
bool ResourceCheck::checkFile(Kind kind, const std::string& name, const std::string& fullPath) {
    struct stat st;
    if (::stat(fullPath.c_str(), &st) != 0) return false;
    // Each file is read once, and again only when it changed on the disk.
    using Key = std::tuple<std::string, off_t, int64_t>;
    static std::map<Key, std::string> verdicts;
    // Size and modification time in nanoseconds are part of the key, so a changed file gets a new
    // entry and is read again.
    const Key key{fullPath, st.st_size, int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
    auto it = verdicts.find(key);
    if (it == verdicts.end())
        it = verdicts.emplace(key, damage(kind, FileUtils::getInstance()->getDataFromFile(fullPath))).first;
    if (it->second.empty()) return true;
    // This also runs for a remembered verdict, so the file is listed again after the list was
    // cleared; recordMissing drops repeats.
    FileUtils::getInstance()->recordMissing(name + " (" + it->second + ")");
    return false;
}

}  // namespace engine
