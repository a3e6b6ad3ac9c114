/*
 * Plays music and effects through SDL_mixer, provided the constructor managed to open a device.
 * Decoded sounds stay cached until the destructor, because channels play straight from their
 * samples. Starting an effect turns its pitch into a cache step, fetches or builds the chunk for
 * that step, puts it on a free channel and records channel, chunk and gain under a new id. Later
 * calls resolve the id through liveChannel, since SDL_mixer hands a channel out again once its
 * sound ends.
 */
#include "engine/platform/desktop/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace engine {
namespace {

// Also the limit on effects sounding at once: with all 32 channels busy, playEffect gets no
// channel and returns 0.
constexpr int kMixChannels = 32;
constexpr int kPitchSteps = 100;  // pitch is cached in steps of 1/100

// Pitch in steps of 1/100 from a quarter to four times; 0 or less is 1.
int pitchStep(float pitch) {
    // The result lies in 25..400: a pitch of 1.234 gives 123, and 0.1 is raised to 0.25 and gives
    // 25.
    return int(std::lround(std::clamp(pitch > 0 ? pitch : 1.0f, 0.25f, 4.0f) * kPitchSteps));
}

int toMixVolume(float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

// Sets open_ only after every step has succeeded; a failure undoes the earlier steps itself,
// because the destructor does nothing while open_ is false.
SdlAudioBackend::SdlAudioBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kMixChannels);
    // The device may differ from what was asked for, and loadChunk relies on the actual format and
    // channel count when it resamples.
    Mix_QuerySpec(&frequency_, &format_, &channels_);
    open_ = true;
}

SdlAudioBackend::~SdlAudioBackend() {
    if (!open_) return;
    // Playback stops before the caches are freed, as channels still read from the chunks; the
    // frees in turn come before the mixer closes.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& m : music_) Mix_FreeMusic(m.second);
    for (auto& c : chunks_) Mix_FreeChunk(c.second);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The cache owns the music, so callers must not free it. A failed load is not stored and is tried
// again on the next call.
Mix_Music* SdlAudioBackend::loadMusic(const std::string& path) {
    auto it = music_.find(path);
    if (it != music_.end()) return it->second;
    Mix_Music* m = Mix_LoadMUS(path.c_str());
    if (m) music_[path] = m;
    return m;
}

void SdlAudioBackend::preloadMusic(const std::string& path) {
    if (open_) loadMusic(path);
}

void SdlAudioBackend::playMusic(const std::string& path, bool loop) {
    if (!open_) return;
    Mix_Music* m = loadMusic(path);
    if (!m) return;
    Mix_HaltMusic();
    Mix_VolumeMusic(toMixVolume(musicVolume_));
    Mix_PlayMusic(m, loop ? -1 : 1);
}

void SdlAudioBackend::stopMusic() {
    if (open_) Mix_HaltMusic();
}

void SdlAudioBackend::pauseMusic() {
    if (open_) Mix_PauseMusic();
}

void SdlAudioBackend::resumeMusic() {
    if (open_) Mix_ResumeMusic();
}

bool SdlAudioBackend::isMusicPlaying() const { return open_ && Mix_PlayingMusic() && !Mix_PausedMusic(); }

void SdlAudioBackend::setMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (open_) Mix_VolumeMusic(toMixVolume(musicVolume_));
}

// Pitched copies are made from the chunk at step 100, which the recursive call loads and caches,
// so the recursion is one level deep. Whenever resampling is impossible the unpitched source is
// returned, but not stored under the pitched key.
Mix_Chunk* SdlAudioBackend::loadChunk(const std::string& path, int pitchStep) {
    auto key = std::make_pair(path, pitchStep);
    auto it = chunks_.find(key);
    if (it != chunks_.end()) return it->second;
    if (pitchStep == kPitchSteps) {
        Mix_Chunk* c = Mix_LoadWAV(path.c_str());
        if (c) chunks_[key] = c;
        return c;
    }
    Mix_Chunk* src = loadChunk(path, kPitchSteps);
    if (!src) return nullptr;
    // Resampling needs 16-bit samples; other device formats play unpitched.
    if (format_ != AUDIO_S16SYS || channels_ <= 0) return src;
    const int ch = channels_;
    const int16_t* in = reinterpret_cast<const int16_t*>(src->abuf);
    const size_t inFrames = src->alen / (sizeof(int16_t) * size_t(ch));
    if (inFrames < 2) return src;
    const double step = pitchStep / double(kPitchSteps);
    // At step 2.0, 1001 input frames give 500 output frames, the last read at position 998, so
    // reading stays inside the source.
    const size_t outFrames = std::max<size_t>(1, size_t(double(inFrames - 1) / step));
    const size_t bytes = outFrames * size_t(ch) * sizeof(int16_t);
    auto* buf = static_cast<Uint8*>(SDL_malloc(bytes));
    if (!buf) return src;
    int16_t* out = reinterpret_cast<int16_t*>(buf);
    for (size_t f = 0; f < outFrames; ++f) {
        double pos = double(f) * step;
        // Capped at the second to last frame because the interpolation below also reads frame i +
        // 1.
        size_t i = std::min(size_t(pos), inFrames - 2);
        double t = pos - double(i);
        for (int c = 0; c < ch; ++c) {
            double a = in[i * size_t(ch) + size_t(c)], b = in[(i + 1) * size_t(ch) + size_t(c)];
            out[f * size_t(ch) + size_t(c)] = int16_t(std::lround(a + (b - a) * t));
        }
    }
    // Mix_QuickLoad_RAW does not own its buffer; give the chunk ownership so
    // Mix_FreeChunk frees it.
    Mix_Chunk* c = Mix_QuickLoad_RAW(buf, Uint32(bytes));
    if (!c) {
        SDL_free(buf);
        return src;
    }
    c->allocated = 1;
    chunks_[key] = c;
    return c;
}

void SdlAudioBackend::preloadEffect(const std::string& path) {
    if (open_) loadChunk(path, kPitchSteps);
}

// Looks only at the cache and loads nothing; an effect that fell back to its unpitched source
// reports 0 at the pitched step.
size_t SdlAudioBackend::getCachedEffectBytes(const std::string& path, float pitch) const {
    auto it = chunks_.find(std::make_pair(path, pitchStep(pitch)));
    return it == chunks_.end() ? 0 : it->second->alen;
}

// Returns the new effect's id, or 0 when nothing was started.
unsigned SdlAudioBackend::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    if (!open_) return 0;
    Mix_Chunk* chunk = loadChunk(path, pitchStep(pitch));
    if (!chunk) return 0;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) return 0;
    gain = std::clamp(gain, 0.0f, 1.0f);
    Mix_Volume(channel, toMixVolume(gain * effectsVolume_));
    // pan -1 (left) .. 1 (right); centre keeps both sides at full level.
    float p = std::clamp(pan, -1.0f, 1.0f);
    // Panning only lowers the far side: pan 0.5 gives left 128 and right 255.
    Uint8 left = Uint8(std::lround(255 * std::min(1.0f, 1 - p)));
    Uint8 right = Uint8(std::lround(255 * std::min(1.0f, 1 + p)));
    Mix_SetPanning(channel, left, right);
    // A channel reused by a new effect ends the earlier id on it.
    for (auto it = playing_.begin(); it != playing_.end();) {
        if (it->second.channel == channel)
            it = playing_.erase(it);
        else
            ++it;
    }
    unsigned id = nextId_++;
    // Skips 0 when the counter wraps, as 0 means failure to callers.
    if (nextId_ == 0) nextId_ = 1;
    // The gain is stored without the effects volume, so setEffectsVolume can rescale it later
    // without losing the original.
    playing_[id] = Playing{channel, chunk, gain};
    return id;
}

int SdlAudioBackend::liveChannel(unsigned id) const {
    auto it = playing_.find(id);
    if (it == playing_.end()) return -1;
    int c = it->second.channel;
    // The chunk is compared as well, so a channel that has moved on to another sound is not taken
    // for this id. A paused channel still counts as playing.
    if (!Mix_Playing(c) || Mix_GetChunk(c) != it->second.chunk) return -1;
    return c;
}

bool SdlAudioBackend::isEffectPlaying(unsigned id) const { return open_ && liveChannel(id) >= 0; }

void SdlAudioBackend::stopEffect(unsigned id) {
    if (!open_) return;
    int c = liveChannel(id);
    if (c >= 0) Mix_HaltChannel(c);
    playing_.erase(id);
}

void SdlAudioBackend::pauseAllEffects() {
    if (open_) Mix_Pause(-1);
}

void SdlAudioBackend::resumeAllEffects() {
    if (open_) Mix_Resume(-1);
}

void SdlAudioBackend::stopAllEffects() {
    if (open_) Mix_HaltChannel(-1);
    playing_.clear();
}

void SdlAudioBackend::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (!open_) return;
    for (auto& p : playing_)
        if (liveChannel(p.first) >= 0) Mix_Volume(p.second.channel, toMixVolume(p.second.gain * effectsVolume_));
}

}  // namespace engine
