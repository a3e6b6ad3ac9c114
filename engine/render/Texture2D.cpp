/*
 * Holds a texture's size, its source (encoded bytes or decoded pixels) and a generation number
 * that tells a renderer when its copy is stale. A file-backed texture takes its size from the
 * header and decodes in getImage; releaseImage returns it to that undecoded state. updateImage
 * drops the file bytes, after which releaseImage does nothing.
 */
#include "engine/render/Texture2D.h"

namespace engine {
namespace {
std::function<void(Texture2D*)>& destroyHook() {
    static std::function<void(Texture2D*)> hook;
    return hook;
}
uint32_t nextTextureId = 1;
}  // namespace

void Texture2D::setDestroyHook(std::function<void(Texture2D*)> hook) { destroyHook() = std::move(hook); }

RefPtr<Texture2D> Texture2D::createWithFileData(const std::string& name, std::vector<uint8_t> data) {
    int w = 0, h = 0;
    if (!imagecodec::readSize(data, w, h)) return nullptr;
    RefPtr<Texture2D> t(new Texture2D());
    t->name_ = name;
    t->width_ = w;
    t->height_ = h;
    t->fileData_ = std::make_shared<const std::vector<uint8_t>>(std::move(data));
    t->id_ = nextTextureId++;
    return t;
}

RefPtr<Texture2D> Texture2D::createWithImage(const std::string& name, Image image) {
    RefPtr<Texture2D> t(new Texture2D());
    t->name_ = name;
    t->width_ = image.width;
    t->height_ = image.height;
    t->image_ = std::move(image);
    t->decoded_ = true;
    t->id_ = nextTextureId++;
    return t;
}

Texture2D::~Texture2D() {
    // A zero handle means no renderer holds this texture, so the hook is skipped.
    if (rendererHandle && destroyHook()) destroyHook()(this);
}

const Image* Texture2D::getImage() {
    if (!decoded_ && fileData_) {
        // Set before decoding, so a damaged file is tried once and not on each call.
        decoded_ = true;
        Image img;
        // The size was already given out from the header, so pixels of another size count as
        // damage.
        if (imagecodec::decode(*fileData_, img) && img.width == width_ && img.height == height_) {
            image_ = std::move(img);
        } else {
            damaged_ = true;
        }
    }
    if (damaged_ || image_.empty()) return nullptr;
    return &image_;
}

void Texture2D::setDecodedImage(Image image) {
    if (decoded_ || !fileData_ || image.width != width_ || image.height != height_) return;
    decoded_ = true;
    image_ = std::move(image);
}

void Texture2D::releaseImage() {
    if (!fileData_ || damaged_) return;
    decoded_ = false;
    image_ = Image();
}

void Texture2D::updateImage(Image image) {
    width_ = image.width;
    height_ = image.height;
    image_ = std::move(image);
    decoded_ = true;
    damaged_ = false;
    fileData_.reset();  // the pixels given are now the only source
    ++generation_;
}

}  // namespace engine
