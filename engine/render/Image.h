#pragma once
// Decoded RGBA8888 pixels (straight alpha, rows top to bottom) and the
// image-file codecs the engine reads: PNG and the "KLBT" texture container.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Large pixel buffers are mapped from the system and given back to it when
// freed: decoded atlases of many megabytes come and go (decoded on worker
// threads, freed on the main thread once uploaded), and kept in the
// allocator's arenas they left the process larger after every scene change.
void* allocatePixelMemory(size_t bytes);
void freePixelMemory(void* p, size_t bytes);

// An allocator whose value-initialisation leaves bytes as they are, so that a
// pixel buffer about to be filled by a decoder is not zero-filled first
// (writing every byte twice made decoding half as fast as inflating).
template <class T>
struct UninitializedAllocator : std::allocator<T> {
    using value_type = T;
    template <class U>
    struct rebind {
        using other = UninitializedAllocator<U>;
    };
    UninitializedAllocator() = default;
    template <class U>
    UninitializedAllocator(const UninitializedAllocator<U>&) noexcept {}
    T* allocate(size_t n) { return static_cast<T*>(allocatePixelMemory(n * sizeof(T))); }
    void deallocate(T* p, size_t n) noexcept { freePixelMemory(p, n * sizeof(T)); }
    template <class U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

using PixelBuffer = std::vector<uint8_t, UninitializedAllocator<uint8_t>>;

struct Image {
    int width = 0;
    int height = 0;
    PixelBuffer rgba;  // width * height * 4 bytes

    bool empty() const { return width <= 0 || height <= 0; }
    // Transparent black pixels.
    void allocate(int w, int h) {
        width = w;
        height = h;
        rgba.assign(static_cast<size_t>(w) * h * 4, 0);
    }
    // Pixels left undefined, for a decoder that writes every byte.
    void allocateForDecode(int w, int h) {
        width = w;
        height = h;
        rgba.clear();
        rgba.resize(static_cast<size_t>(w) * h * 4);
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
