#pragma once
// A texture: its size, where its pixels come from (a file decoded on first
// use, or pixels given in memory such as a rendered label) and the handle a
// renderer keeps for it. Headless runs only ever need the size, so decoding
// is deferred until a renderer asks for the pixels. A file-backed texture
// keeps its encoded bytes, so its decoded pixels can be dropped once a
// renderer holds them (releaseImage) and decoded again if another renderer
// asks; the texture cache may decode them on a worker thread ahead of use
// (the worker reads only the shared encoded bytes, never the texture).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/render/Image.h"

namespace engine {

class Texture2D : public Ref {
public:
    // A texture backed by encoded file data (PNG or KLBT). Null when the data
    // is not a readable image.
    static RefPtr<Texture2D> createWithFileData(const std::string& name, std::vector<uint8_t> data);
    // A texture from decoded pixels (labels, generated pictures).
    static RefPtr<Texture2D> createWithImage(const std::string& name, Image image);
    ~Texture2D() override;

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return Size(float(width_), float(height_)); }
    const std::string& getName() const { return name_; }

    // Decodes on first call. Returns null if the file data turns out damaged.
    const Image* getImage();
    // Whether the pixels are decoded and held (a file-backed texture whose
    // pixels were released, or not yet decoded, holds none).
    bool hasImage() const { return decoded_ && !damaged_ && !image_.empty(); }
    // The encoded bytes, for a decode elsewhere; null for in-memory textures.
    std::shared_ptr<const std::vector<uint8_t>> getFileData() const { return fileData_; }
    // Pixels decoded elsewhere from getFileData(); ignored unless they fit
    // and the texture holds none.
    void setDecodedImage(Image image);
    // Frees the decoded pixels of a file-backed texture (a renderer has
    // them); they are decoded again if asked for. No-op for in-memory textures.
    void releaseImage();
    size_t getImageBytes() const { return size_t(width_) * size_t(height_) * 4; }
    // Replaces the pixels (same or new size); renderers re-upload on next use.
    void updateImage(Image image);
    // Increases whenever the pixels change, so renderers know to re-upload.
    uint32_t getGeneration() const { return generation_; }
    uint32_t getId() const { return id_; }

    // A renderer's private handle for this texture.
    uintptr_t rendererHandle = 0;
    uint32_t rendererGeneration = 0;

    // Called when any texture is destroyed, so a renderer can free its handle.
    static void setDestroyHook(std::function<void(Texture2D*)> hook);

private:
    Texture2D() = default;
    std::string name_;
    int width_ = 0, height_ = 0;
    std::shared_ptr<const std::vector<uint8_t>> fileData_;
    Image image_;
    bool decoded_ = false;
    bool damaged_ = false;
    uint32_t generation_ = 1;
    uint32_t id_ = 0;
};

}  // namespace engine
