#pragma once
// Textures by file name, loaded once. The asynchronous load's call-back
// always runs on the main thread, on a later frame than the request, so that
// screens see the same order of events on every platform.
//
// With background loading on (runs played in real time, with a renderer
// that draws), the textures a scene needs are decoded on worker threads:
// those of asynchronous loads, those an incoming scene will draw first, and
// those loaded while it was being built (prefetch, which the director asks
// for while a scene change waits). The decoded pixels are handed to their
// textures on the main thread and sent to the renderer before draws, at most
// kUploadBytesPerFrame a frame, while the previous scene is still on screen,
// instead of stalling the first frames that show them. Other textures are
// decoded and sent when first drawn, as without background loading, so that
// pictures loaded ahead for later screens take no pixel memory until shown.
// The workers see only the encoded bytes; nothing of the scene.

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/render/Texture2D.h"

namespace engine {

class Renderer;

class TextureCache {
public:
    static constexpr size_t kUploadBytesPerFrame = size_t(4) << 20;
    static constexpr int kDecodeThreads = 2;

    static TextureCache* getInstance();
    static void reset();
    ~TextureCache();

    // Null (and recorded as missing) when the file is missing or not an image.
    Texture2D* addImage(const std::string& path);
    void addImageAsync(const std::string& path, const std::function<void(Texture2D*)>& callback);
    Texture2D* getTextureForKey(const std::string& path) const;
    void removeTextureForKey(const std::string& path);
    void removeAllTextures();
    // Drops the textures nothing but the cache holds any more.
    void removeUnusedTextures();
    size_t getTextureCount() const { return textures_.size(); }
    // The textures first added during director frame `frame`.
    std::vector<Texture2D*> getTexturesAddedInFrame(uint64_t frame) const;

    // Delivers finished asynchronous loads; the director calls this once per frame.
    void deliverAsyncLoads();

    void setBackgroundLoading(bool on);
    // Bytes of pixels sent to the renderer a frame (at least one texture).
    void setUploadBytesPerFrame(size_t bytes) { uploadBudget_ = bytes; }
    bool isBackgroundLoading() const { return !workers_.empty(); }
    // Decodes these textures in the background and sends them within the
    // budget (nothing without background loading).
    void prefetch(const std::vector<Texture2D*>& textures);
    // Hands decoded pixels to their textures and sends some to `renderer`;
    // the director calls this before each draw.
    void prepareForDraw(Renderer* renderer);
    // Nothing waits to be decoded or sent (always, without background loading).
    bool isSettled() const { return outstanding_ == 0 && uploads_.empty(); }
    // Waits until the workers have decoded everything queued, and hands the
    // pixels to their textures (tests, and a run's end).
    void finishDecoding();

private:
    struct Job {
        std::string path;
        uint32_t textureId;
        std::shared_ptr<const std::vector<uint8_t>> data;
    };
    struct Decoded {
        std::string path;
        uint32_t textureId;
        Image image;
    };
    void queueDecode(const std::string& path, Texture2D* texture);
    void collectDecoded(const Renderer* renderer);
    void work();

    std::unordered_map<std::string, RefPtr<Texture2D>> textures_;
    std::unordered_map<std::string, uint64_t> addedInFrame_;
    struct Pending {
        std::string path;
        std::function<void(Texture2D*)> callback;
        uint64_t frame;
    };
    std::vector<Pending> pending_;

    // Background loading: jobs and results under the lock; the rest is the
    // main thread's.
    std::vector<std::thread> workers_;
    std::mutex lock_;
    std::condition_variable wake_;
    std::condition_variable done_;  // a decode finished
    std::deque<Job> jobs_;
    std::vector<Decoded> decoded_;
    bool stopping_ = false;
    size_t outstanding_ = 0;  // jobs queued or being decoded (main thread's count)
    // Textures queued for decoding and sending, in the order they were
    // added, and those of them still being decoded.
    std::deque<std::string> uploads_;
    std::unordered_map<std::string, int> decoding_;
    size_t uploadBudget_ = kUploadBytesPerFrame;
};

}  // namespace engine
