#pragma once
// Textures by file name, loaded once. The asynchronous load's call-back
// always runs on the main thread, on a later frame than the request, so that
// screens see the same order of events on every platform.

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Texture2D.h"

namespace engine {

class TextureCache {
public:
    static TextureCache* getInstance();
    static void reset();

    // Null (and recorded as missing) when the file is missing or not an image.
    Texture2D* addImage(const std::string& path);
    void addImageAsync(const std::string& path, const std::function<void(Texture2D*)>& callback);
    Texture2D* getTextureForKey(const std::string& path) const;
    void removeTextureForKey(const std::string& path);
    void removeAllTextures();
    size_t getTextureCount() const { return textures_.size(); }

    // Delivers finished asynchronous loads; the director calls this once per frame.
    void deliverAsyncLoads();

private:
    std::unordered_map<std::string, RefPtr<Texture2D>> textures_;
    struct Pending {
        std::string path;
        std::function<void(Texture2D*)> callback;
        uint64_t frame;
    };
    std::vector<Pending> pending_;
};

}  // namespace engine
