#include "engine/core/TextureCache.h"

#include <memory>

#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/ResourceCheck.h"

namespace engine {
namespace {
std::unique_ptr<TextureCache>& instance() {
    static std::unique_ptr<TextureCache> p;
    return p;
}
}  // namespace

TextureCache* TextureCache::getInstance() {
    if (!instance()) instance() = std::make_unique<TextureCache>();
    return instance().get();
}

void TextureCache::reset() { instance().reset(); }

Texture2D* TextureCache::addImage(const std::string& path) {
    auto it = textures_.find(path);
    if (it != textures_.end()) return it->second.get();
    FileUtils* fu = FileUtils::getInstance();
    std::vector<uint8_t> data = fu->getDataFromFile(path);
    if (data.empty()) {
        fu->recordMissing(path);
        return nullptr;
    }
    // Pictures are decoded when first drawn: a damaged file is refused here,
    // where it can still be listed.
    const std::string damage = ResourceCheck::damage(ResourceCheck::Kind::Image, data);
    if (!damage.empty()) {
        fu->recordMissing(path + " (" + damage + ")");
        return nullptr;
    }
    RefPtr<Texture2D> t = Texture2D::createWithFileData(path, std::move(data));
    if (!t) {
        fu->recordMissing(path + " (not a readable image)");
        return nullptr;
    }
    textures_[path] = t;
    return t.get();
}

void TextureCache::addImageAsync(const std::string& path, const std::function<void(Texture2D*)>& callback) {
    pending_.push_back({path, callback, Director::getInstance()->getTotalFrames()});
}

void TextureCache::deliverAsyncLoads() {
    if (pending_.empty()) return;
    uint64_t frame = Director::getInstance()->getTotalFrames();
    std::vector<Pending> due;
    std::vector<Pending> later;
    for (auto& p : pending_) (p.frame < frame ? due : later).push_back(std::move(p));
    pending_ = std::move(later);
    for (auto& p : due) {
        Texture2D* t = addImage(p.path);
        if (p.callback) p.callback(t);
    }
}

Texture2D* TextureCache::getTextureForKey(const std::string& path) const {
    auto it = textures_.find(path);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeTextureForKey(const std::string& path) { textures_.erase(path); }

void TextureCache::removeAllTextures() { textures_.clear(); }

}  // namespace engine
