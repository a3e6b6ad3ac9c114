/*
 * Turns the game's sound requests into backend calls: locate() resolves a name to a full path,
 * clampTo() forces numbers into range, and the result goes to whichever backend is in place. Pause
 * and resume requests pass straight through. A backend exists from construction on, so calls go
 * through backend_ without a null check. The engine itself remembers only the effects volume;
 * music state is asked of the backend.
 */
#include "engine/core/AudioEngine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FileUtils.h"
#include "engine/core/ResourceCheck.h"
#include "engine/core/SilentAudioBackend.h"

namespace engine {
namespace {

std::unique_ptr<AudioEngine>& instance() {
    static std::unique_ptr<AudioEngine> p;
    return p;
}

float clampTo(float v, float lo, float hi, float fallback) {
    // max(lo, NaN) would give lo, so NaN is caught first: a NaN pitch then plays at 1 instead of
    // 0.01.
    if (std::isnan(v)) return fallback;
    return std::min(hi, std::max(lo, v));
}

}  // namespace

AudioEngine::AudioEngine() : backend_(std::make_unique<SilentAudioBackend>()) {}
AudioEngine::~AudioEngine() = default;

AudioEngine* AudioEngine::getInstance() {
    if (!instance()) instance().reset(new AudioEngine());
    return instance().get();
}

// Destroys the engine and its backend; the next getInstance() builds a new one, so pointers kept
// from before must not be used.
void AudioEngine::reset() { instance().reset(); }

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
    // Hands the remembered volume over, so effects set to 0.3 before the swap are at 0.3 after it.
    backend_->setEffectsVolume(effectsVolume_);
}

SilentAudioBackend* AudioEngine::getSilentBackend() const {
    return dynamic_cast<SilentAudioBackend*>(backend_.get());
}

std::string AudioEngine::locate(const std::string& name) const {
    FileUtils* fu = FileUtils::getInstance();
    std::string full = fu->fullPathForFilename(name);
    if (full.empty())
        fu->recordMissing(name.empty() ? std::string("(empty sound name)") : name);
    else
        ResourceCheck::checkFile(ResourceCheck::Kind::Sound, name, full);  // lists a damaged file; it still plays
    return full;
}

void AudioEngine::preloadBackgroundMusic(const std::string& path) {
    std::string full = locate(path);
    if (!full.empty()) backend_->preloadMusic(full);
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    std::string full = locate(path);
    if (!full.empty()) backend_->playMusic(full, loop);
}

void AudioEngine::stopBackgroundMusic() { backend_->stopMusic(); }
void AudioEngine::pauseBackgroundMusic() { backend_->pauseMusic(); }
void AudioEngine::resumeBackgroundMusic() { backend_->resumeMusic(); }
bool AudioEngine::isBackgroundMusicPlaying() const { return backend_->isMusicPlaying(); }

void AudioEngine::setBackgroundMusicVolume(float volume) { backend_->setMusicVolume(clampTo(volume, 0, 1, 0)); }
float AudioEngine::getBackgroundMusicVolume() const { return backend_->getMusicVolume(); }

void AudioEngine::preloadEffect(const std::string& path) {
    std::string full = locate(path);
    if (!full.empty()) backend_->preloadEffect(full);
}

unsigned AudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    std::string full = locate(path);
    if (full.empty()) return 0;
    // Pitch 0 becomes 0.01 and pan -3 becomes -1; NaN falls back to 1, 0 and 1 respectively.
    return backend_->playEffect(full, loop, clampTo(pitch, 0.01f, 100, 1), clampTo(pan, -1, 1, 0),
                                clampTo(gain, 0, 1, 1));
}

void AudioEngine::stopEffect(unsigned id) {
    // 0 is what playEffect() returns on failure, so callers may pass its result here unchecked.
    if (id != 0) backend_->stopEffect(id);
}

void AudioEngine::pauseAllEffects() { backend_->pauseAllEffects(); }
void AudioEngine::resumeAllEffects() { backend_->resumeAllEffects(); }
void AudioEngine::stopAllEffects() { backend_->stopAllEffects(); }

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = clampTo(volume, 0, 1, 0);
    backend_->setEffectsVolume(effectsVolume_);
}

}  // namespace engine
