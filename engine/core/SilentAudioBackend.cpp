/*
 * Keeps the state of music and looping effects in plain fields and logs each request to play,
 * without producing sound. The play methods append to log_, which the file queries read, while
 * pausing and stopping change just the current state and leave the log alone.
 */
#include "engine/core/SilentAudioBackend.h"

namespace engine {

void SilentAudioBackend::playMusic(const std::string& path, bool loop) {
    musicPath_ = path;
    musicLoop_ = loop;
    musicStarted_ = true;
    musicPaused_ = false;
    log_.push_back({true, path, loop});
}

void SilentAudioBackend::stopMusic() {
    musicStarted_ = false;
    musicPaused_ = false;
}

void SilentAudioBackend::pauseMusic() {
    if (musicStarted_) musicPaused_ = true;
}

void SilentAudioBackend::resumeMusic() { musicPaused_ = false; }

// A one-shot gets an id but no entry in effects_, so stopping it later finds nothing to erase.
// Pitch, pan and gain are ignored.
unsigned SilentAudioBackend::playEffect(const std::string& path, bool loop, float, float, float) {
    unsigned id = nextEffectId_++;
    if (nextEffectId_ == 0) nextEffectId_ = 1;  // 0 means "not played"
    log_.push_back({false, path, loop});
    if (loop) effects_[id] = Effect{path, true, false};
    return id;
}

void SilentAudioBackend::pauseAllEffects() {
    for (auto& [id, e] : effects_) e.paused = true;
}

void SilentAudioBackend::resumeAllEffects() {
    for (auto& [id, e] : effects_) e.paused = false;
}

std::vector<std::string> SilentAudioBackend::getPlayedFiles() const {
    std::vector<std::string> out;
    out.reserve(log_.size());
    for (auto& r : log_) out.push_back(r.path);
    return out;
}

int SilentAudioBackend::countPlayed(const std::string& file) const {
    int n = 0;
    for (auto& r : log_) n += isSameFile(r.path, file);
    return n;
}

bool SilentAudioBackend::isSameFile(const std::string& path, const std::string& file) {
    if (path == file) return true;
    // Also ensures that at is 1 or more below, so reading path[at - 1] stays in range.
    if (file.empty() || path.size() <= file.size()) return false;
    size_t at = path.size() - file.size();
    // The slash makes the match start at a whole folder or file name: "sound/x.mp3" matches
    // "a/sound/x.mp3" but not "mysound/x.mp3".
    return path[at - 1] == '/' && path.compare(at, file.size(), file) == 0;
}

bool SilentAudioBackend::contains(const std::set<std::string>& paths, const std::string& file) {
    for (auto& p : paths)
        if (isSameFile(p, file)) return true;
    return false;
}

}  // namespace engine
