#pragma once
// Decoded RGBA8888 pixels (straight alpha, rows top to bottom) and the
// image-file codecs the engine reads: PNG and the "KLBT" texture container.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes

    bool empty() const { return width <= 0 || height <= 0; }
    void allocate(int w, int h) {
        width = w;
        height = h;
        rgba.assign(static_cast<size_t>(w) * h * 4, 0);
    }
    uint8_t* pixel(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    const uint8_t* pixel(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

namespace imagecodec {

// Reads only the dimensions from the file header (PNG or KLBT). False when
// the data is neither or the header is damaged.
bool readSize(const std::vector<uint8_t>& data, int& width, int& height);

// Full decode of PNG or KLBT data. False (and `out` empty) on any error.
bool decode(const std::vector<uint8_t>& data, Image& out);
bool decodePNG(const std::vector<uint8_t>& data, Image& out);
bool decodeKLBT(const std::vector<uint8_t>& data, Image& out);

bool encodePNG(const Image& img, std::vector<uint8_t>& out);
bool encodeKLBT(const Image& img, std::vector<uint8_t>& out);
bool savePNG(const Image& img, const std::string& path);

}  // namespace imagecodec
}  // namespace engine
