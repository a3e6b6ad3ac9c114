/*
 * Keeps one texture per path and, while worker threads exist, moves picture decoding off the main
 * thread. An asynchronous request waits in a pending list until a later frame, then takes the same
 * route as a direct load. A decode job carries path, texture id and shared file bytes through a
 * locked queue to a worker; the result returns through a second locked list, and the main thread
 * matches it to the cache by path and id before handing over the pixels. Upload order is a list of
 * paths, not pointers, so an entry may outlive its texture and is looked up again when used.
 */
#include "engine/core/TextureCache.h"

#include <algorithm>
#include <memory>

#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/ResourceCheck.h"
#include "engine/render/Renderer.h"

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

// Destroys the cache, so pointers from getInstance() taken earlier dangle; the next getInstance()
// builds an empty one.
void TextureCache::reset() { instance().reset(); }

// The workers use this object's members, and destroying a std::thread that is still joinable ends
// the program, so they are joined first.
TextureCache::~TextureCache() { setBackgroundLoading(false); }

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
    // A cache hit returns before this, so the stamp stays that of the first load until the texture
    // is removed and loaded again.
    addedInFrame_[path] = Director::getInstance()->getTotalFrames();
    return t.get();
}

void TextureCache::addImageAsync(const std::string& path, const std::function<void(Texture2D*)>& callback) {
    pending_.push_back({path, callback, Director::getInstance()->getTotalFrames()});
}

void TextureCache::deliverAsyncLoads() {
    collectDecoded(Director::getInstance()->getRenderer());
    if (pending_.empty()) return;
    uint64_t frame = Director::getInstance()->getTotalFrames();
    std::vector<Pending> due;
    std::vector<Pending> later;
    // Strictly earlier frames only: a request made in frame 10 stays in `later` during frame 10
    // and is delivered in frame 11 at the soonest.
    for (auto& p : pending_) (p.frame < frame ? due : later).push_back(std::move(p));
    // Replaced before any call-back runs, so a call-back may request more loads without disturbing
    // the loop below; those wait for a later frame.
    pending_ = std::move(later);
    for (auto& p : due) {
        Texture2D* t = addImage(p.path);
        if (t) queueDecode(p.path, t);
        if (p.callback) p.callback(t);
    }
}

Texture2D* TextureCache::getTextureForKey(const std::string& path) const {
    auto it = textures_.find(path);
    return it == textures_.end() ? nullptr : it->second.get();
}

std::vector<Texture2D*> TextureCache::getTexturesAddedInFrame(uint64_t frame) const {
    std::vector<Texture2D*> out;
    for (const auto& [path, t] : textures_) {
        auto at = addedInFrame_.find(path);
        if (at != addedInFrame_.end() && at->second == frame) out.push_back(t.get());
    }
    // In the order they were added (the map's order is not fixed).
    std::sort(out.begin(), out.end(), [](const Texture2D* a, const Texture2D* b) { return a->getId() < b->getId(); });
    return out;
}

// A decode already queued for the path still runs; collectDecoded drops its result when the entry
// is gone or has another id.
void TextureCache::removeTextureForKey(const std::string& path) {
    textures_.erase(path);
    addedInFrame_.erase(path);
}

void TextureCache::removeAllTextures() {
    textures_.clear();
    addedInFrame_.clear();
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second->getReferenceCount() == 1) {
            // Erased first, because the key it->first lives in the entry that the next line
            // destroys.
            addedInFrame_.erase(it->first);
            it = textures_.erase(it);
        } else
            ++it;
    }
}

// ---------------------------------------------------------------- background loading

void TextureCache::setBackgroundLoading(bool on) {
    if (on == isBackgroundLoading()) return;
    if (on) {
        // Still true after an earlier shutdown; workers started before clearing it could exit at
        // once.
        stopping_ = false;
        for (int i = 0; i < kDecodeThreads; ++i) workers_.emplace_back([this] { work(); });
        return;
    }
    {
        // Set under the lock so that a worker between testing its condition and going to sleep
        // cannot miss the wake-up.
        std::lock_guard<std::mutex> g(lock_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    for (auto& w : workers_) w.join();
    workers_.clear();
    // Only after the joins: a worker caught in the middle of a decode still adds its result before
    // it sees stopping_.
    decoded_.clear();
    uploads_.clear();
    decoding_.clear();
    outstanding_ = 0;
}

void TextureCache::prefetch(const std::vector<Texture2D*>& textures) {
    if (!isBackgroundLoading()) return;
    const Renderer* r = Director::getInstance()->getRenderer();
    for (Texture2D* t : textures) {
        if (!t || (r && r->isTexturePrepared(t))) continue;
        auto it = textures_.find(t->getName());
        if (it == textures_.end() || it->second.get() != t) continue;  // not a cached file texture
        if (decoding_.count(t->getName()) ||
            std::find(uploads_.begin(), uploads_.end(), t->getName()) != uploads_.end())
            continue;
        if (t->hasImage())
            uploads_.push_back(t->getName());
        else
            queueDecode(t->getName(), t);
    }
}

void TextureCache::queueDecode(const std::string& path, Texture2D* t) {
    if (!isBackgroundLoading() || t->hasImage() || !t->getFileData()) return;
    {
        std::lock_guard<std::mutex> g(lock_);
        // The job shares ownership of the encoded bytes, so they stay valid if the texture is
        // removed before a worker gets to it.
        jobs_.push_back({path, t->getId(), t->getFileData()});
    }
    ++outstanding_;
    // A count, not a flag: a path removed and loaded again during its first decode stands at 2,
    // and stays marked as busy until both results are collected.
    ++decoding_[path];
    uploads_.push_back(path);
    wake_.notify_one();
}

void TextureCache::work() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> g(lock_);
            wake_.wait(g, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        Decoded d{std::move(job.path), job.textureId, Image()};
        // A failed decode still yields a result, with an empty image; without one, outstanding_
        // would never fall back to 0 and finishDecoding would wait for ever.
        if (!imagecodec::decode(*job.data, d.image)) d.image = Image();
        job.data.reset();
        {
            std::lock_guard<std::mutex> g(lock_);
            decoded_.push_back(std::move(d));
        }
        done_.notify_all();
    }
}

void TextureCache::finishDecoding() {
    if (!isBackgroundLoading()) return;
    {
        std::unique_lock<std::mutex> g(lock_);
        // outstanding_ drops only when results are collected, so it includes those lying in
        // decoded_. With 3 jobs queued and 1 collected it is 2, and the wait ends once decoded_
        // holds 2.
        done_.wait(g, [this] { return decoded_.size() >= outstanding_; });
    }
    collectDecoded(Director::getInstance()->getRenderer());
}

void TextureCache::collectDecoded(const Renderer* renderer) {
    if (!isBackgroundLoading() || outstanding_ == 0) return;
    std::vector<Decoded> done;
    {
        std::lock_guard<std::mutex> g(lock_);
        // Swapping keeps the lock short: workers can add results while these are handed out.
        done.swap(decoded_);
    }
    for (auto& d : done) {
        --outstanding_;
        auto busy = decoding_.find(d.path);
        if (busy != decoding_.end() && --busy->second <= 0) decoding_.erase(busy);
        auto it = textures_.find(d.path);
        // The texture may have gone or been replaced, or been decoded and
        // sent from the main thread because a draw needed it first.
        if (it == textures_.end() || it->second->getId() != d.textureId || it->second->hasImage()) continue;
        if (renderer && renderer->isTexturePrepared(it->second.get())) continue;
        it->second->setDecodedImage(std::move(d.image));
    }
}

void TextureCache::prepareForDraw(Renderer* renderer) {
    if (!isBackgroundLoading()) return;
    collectDecoded(renderer);
    // In the order asked for, while the frame's budget lasts; one still
    // being decoded keeps its place.
    size_t sent = 0;
    for (auto at = uploads_.begin(); at != uploads_.end();) {
        auto it = textures_.find(*at);
        Texture2D* t = it == textures_.end() ? nullptr : it->second.get();
        if (t && !t->hasImage() && decoding_.count(*at)) {
            ++at;
            continue;
        }
        if (t && t->hasImage() && renderer && !renderer->isTexturePrepared(t)) {
            // The first texture goes whatever its size, or one larger than the budget would never
            // be sent. With a 4 MiB budget and two of 3 MiB, the first is sent and the second,
            // making 6, waits with everything behind it for the next call.
            if (sent > 0 && sent + t->getImageBytes() > uploadBudget_) break;
            if (renderer->prepareTexture(t)) sent += t->getImageBytes();
        }
        // Sent, gone, failed, or a renderer that keeps no textures: done with it.
        at = uploads_.erase(at);
    }
}

}  // namespace engine
