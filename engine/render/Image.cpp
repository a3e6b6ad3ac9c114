/*
 * Reads and writes RGBA images as PNG and as KLBT, a 20-byte header followed by one zlib stream,
 * and supplies the memory functions for pixel blocks. decode() picks the format by the leading
 * bytes. Both decoders check the header and the plausible size before allocating, fill a local
 * image and move it to out at the end, so a failure leaves out empty. libpng reports errors by a
 * longjmp to the setjmp point in decodePNG() or encodePNG().
 */
#include "engine/render/Image.h"

#include <png.h>
#include <sys/mman.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <new>

namespace engine {

namespace {
// Below this, ordinary heap blocks (labels, small pictures).
constexpr size_t kMappedPixelBytes = size_t(1) << 20;
// Mappings are whole huge pages where the system offers them, so a decode
// takes a few page faults instead of thousands.
constexpr size_t kHugePage = size_t(2) << 20;
// Rounds up to whole huge pages: 3 MiB becomes 4 MiB. Allocation and freeing both use it, so
// munmap gets the mapped length.
size_t mappedLength(size_t bytes) {
    return (bytes + kHugePage - 1) / kHugePage * kHugePage;
}
}  // namespace

void* allocatePixelMemory(size_t bytes) {
    if (bytes < kMappedPixelBytes) return ::operator new(bytes);
    const size_t length = mappedLength(bytes);
    // Over-map by one huge page and trim both ends to an aligned block.
    void* raw = mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) throw std::bad_alloc();
    const uintptr_t start = reinterpret_cast<uintptr_t>(raw);
    // A mapping at 3 MiB for a length of 2 MiB spans 3 to 7 MiB: the block starts at 4, and 3 to 4
    // and 6 to 7 are unmapped.
    const uintptr_t aligned = (start + kHugePage - 1) / kHugePage * kHugePage;
    if (aligned > start) munmap(raw, aligned - start);
    const uintptr_t tail = aligned + length, end = start + length + kHugePage;
    if (end > tail) munmap(reinterpret_cast<void*>(tail), end - tail);
    void* p = reinterpret_cast<void*>(aligned);
    // Only a hint: ordinary pages serve as well, so the result is not checked.
    madvise(p, length, MADV_HUGEPAGE);
    return p;
}

// bytes must be the size given to allocatePixelMemory(), as it decides between delete and munmap
// and gives the length to unmap.
void freePixelMemory(void* p, size_t bytes) {
    if (!p) return;
    if (bytes < kMappedPixelBytes)
        ::operator delete(p);
    else
        munmap(p, mappedLength(bytes));
}

namespace imagecodec {
namespace {

constexpr uint8_t kPngSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr int kMaxSide = 8192;

// The top byte is cast before its shift: as an int, 0x80 << 24 would overflow.
uint32_t rd32le(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t rd16le(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t rd32be(const uint8_t* p) { return (uint32_t(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3]; }
void wr32le(std::vector<uint8_t>& o, uint32_t v) {
    for (int i = 0; i < 4; ++i) o.push_back(uint8_t(v >> (8 * i)));
}
void wr16le(std::vector<uint8_t>& o, uint16_t v) {
    o.push_back(uint8_t(v));
    o.push_back(uint8_t(v >> 8));
}

// 24 bytes cover the signature and the width and height in the first chunk, which readSize() reads
// without further length checks.
bool isPNG(const std::vector<uint8_t>& d) { return d.size() >= 24 && std::memcmp(d.data(), kPngSig, 8) == 0; }
bool isKLBT(const std::vector<uint8_t>& d) { return d.size() >= 20 && std::memcmp(d.data(), "KLBT", 4) == 0; }

bool klbtHeader(const std::vector<uint8_t>& d, int& w, int& h, uint32_t& payload) {
    if (!isKLBT(d)) return false;
    if (rd16le(&d[4]) != 1 || rd16le(&d[6]) != 0) return false;
    uint32_t uw = rd32le(&d[8]), uh = rd32le(&d[12]);
    payload = rd32le(&d[16]);
    if (uw < 1 || uh < 1 || uw > kMaxSide || uh > kMaxSide) return false;
    // isKLBT() has made sure of 20 bytes, so the subtraction cannot wrap; bytes after the payload
    // are tolerated.
    if (payload > d.size() - 20) return false;
    w = int(uw);
    h = int(uh);
    return true;
}

struct PngReadState {
    const std::vector<uint8_t>* data;
    size_t pos;
};

void pngRead(png_structp png, png_bytep out, png_size_t len) {
    auto* st = static_cast<PngReadState*>(png_get_io_ptr(png));
    if (st->pos + len > st->data->size()) png_error(png, "truncated");
    std::memcpy(out, st->data->data() + st->pos, len);
    st->pos += len;
}

void pngWrite(png_structp png, png_bytep in, png_size_t len) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), in, in + len);
}

void pngFlush(png_structp) {}
void pngSilentWarning(png_structp, png_const_charp) {}
// libpng needs an error handler that does not return; the jump lands in the setjmp branch, which
// frees the structs and returns false.
[[noreturn]] void pngSilentError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// Deflate cannot shrink data by much more than 1032:1, so a header that claims
// far more pixels than its file could hold is damaged: refuse it before
// allocating the image.
bool plausible(size_t fileBytes, int w, int h) {
    // A 1000 x 1000 image needs 4,000,000 bytes, so 3,633 file bytes pass and 3,632 are refused.
    return uint64_t(w) * uint64_t(h) * 4 <= uint64_t(fileBytes) * 1100 + 4096;
}

}  // namespace

// Reads the header alone, without decoding pixels; width and height are written only on success.
bool readSize(const std::vector<uint8_t>& data, int& width, int& height) {
    if (isPNG(data)) {
        if (std::memcmp(&data[12], "IHDR", 4) != 0) return false;
        uint32_t w = rd32be(&data[16]), h = rd32be(&data[20]);
        if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) return false;
        width = int(w);
        height = int(h);
        return true;
    }
    uint32_t payload = 0;
    return klbtHeader(data, width, height, payload);
}

bool decode(const std::vector<uint8_t>& data, Image& out) {
    if (isPNG(data)) return decodePNG(data, out);
    if (isKLBT(data)) return decodeKLBT(data, out);
    out = Image();
    return false;
}

bool decodeKLBT(const std::vector<uint8_t>& data, Image& out) {
    out = Image();
    int w = 0, h = 0;
    uint32_t payload = 0;
    if (!klbtHeader(data, w, h, payload) || !plausible(payload, w, h)) return false;
    Image img;
    img.allocateForDecode(w, h);
    // destLen goes in as the room available and comes back as the bytes written; a stream that is
    // too short, too long or damaged fails the test below.
    uLongf destLen = uLongf(img.rgba.size());
    int rc = uncompress(img.rgba.data(), &destLen, data.data() + 20, uLong(payload));
    if (rc != Z_OK || destLen != img.rgba.size()) return false;
    out = std::move(img);
    return true;
}

bool decodePNG(const std::vector<uint8_t>& data, Image& out) {
    out = Image();
    int w0 = 0, h0 = 0;
    if (!isPNG(data) || !readSize(data, w0, h0) || !plausible(data.size(), w0, h0)) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngSilentError, pngSilentWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    // img and rows are declared before setjmp, so a jump back skips no destructor and the return
    // frees them.
    Image img;
    std::vector<png_bytep> rows;
    PngReadState st{&data, 0};
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &st, pngRead);
    png_read_info(png, info);
    png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    int depth = png_get_bit_depth(png, info), type = png_get_color_type(png, info);
    if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) png_error(png, "size");
    // The transforms below bring the colour types and depths to 8-bit RGBA: palettes and grey
    // become RGB, 16-bit samples lose their low byte, and a file without alpha takes it from tRNS
    // or a 0xff filler.
    if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (type == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (depth == 16) png_set_strip_16(png);
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    if (!(type & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // Only after the update does the row size include the transforms. A 100-pixel row must be 400
    // bytes, or libpng would not match the image's rows.
    if (png_get_rowbytes(png, info) != w * 4) png_error(png, "format");
    img.allocateForDecode(int(w), int(h));
    rows.resize(h);
    for (png_uint_32 y = 0; y < h; ++y) rows[y] = img.pixel(0, int(y));
    png_read_image(png, rows.data());
    // Reads on to the end chunk, so a file cut off after its pixels also fails.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    out = std::move(img);
    return true;
}

bool encodePNG(const Image& img, std::vector<uint8_t>& out) {
    out.clear();
    if (img.empty()) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, pngSilentError, pngSilentWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, pngWrite, pngFlush);
    png_set_IHDR(png, info, img.width, img.height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < img.height; ++y) png_write_row(png, const_cast<png_bytep>(img.pixel(0, y)));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool encodeKLBT(const Image& img, std::vector<uint8_t>& out) {
    out.clear();
    if (img.empty()) return false;
    // The worst-case size first; compress2() then replaces it with the size written, which goes
    // into the header and cuts off z's unused end.
    uLongf bound = compressBound(uLong(img.rgba.size()));
    std::vector<uint8_t> z(bound);
    if (compress2(z.data(), &bound, img.rgba.data(), uLong(img.rgba.size()), 9) != Z_OK) return false;
    out.insert(out.end(), {'K', 'L', 'B', 'T'});
    wr16le(out, 1);
    wr16le(out, 0);
    wr32le(out, uint32_t(img.width));
    wr32le(out, uint32_t(img.height));
    wr32le(out, uint32_t(bound));
    out.insert(out.end(), z.begin(), z.begin() + long(bound));
    return true;
}

bool savePNG(const Image& img, const std::string& path) {
    std::vector<uint8_t> data;
    // Encoding comes before the file is opened, so an image that cannot be encoded leaves an
    // existing file untouched.
    if (!encodePNG(img, data)) return false;
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
    return bool(f);
}

}  // namespace imagecodec
}  // namespace engine
