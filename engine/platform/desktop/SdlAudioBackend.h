#pragma once
// Audio through SDL_mixer: background music on the music channel (MP3, OGG,
// WAV), effects on mixing channels, decoded once and cached by path.
//
// Effects honour loop, gain and pan; pitch is applied by resampling the
// effect (so, as with a tape, it also changes the effect's length), one
// resampled copy cached per path and pitch step of 1/100.
//
// When no audio device opens (no sound card, a server without audio) every
// call does nothing and reports nothing playing; the game goes on silent.

#include <map>
#include <string>
#include <utility>

#include "engine/core/AudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class SdlAudioBackend : public AudioBackend {
public:
    SdlAudioBackend();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    // False when no audio device could be opened.
    bool isOpen() const { return open_; }

    void preloadMusic(const std::string& path) override;
    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;
    float getMusicVolume() const override { return musicVolume_; }

    void preloadEffect(const std::string& path) override;
    unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;
    float getEffectsVolume() const { return effectsVolume_; }

    // True while the effect with this id is still sounding.
    bool isEffectPlaying(unsigned id) const;
    // Decoded effects held in the cache (pitched copies included).
    size_t getCachedEffectCount() const { return chunks_.size(); }
    // Bytes of decoded samples of a cached effect at a pitch (0 when not cached).
    size_t getCachedEffectBytes(const std::string& path, float pitch) const;

private:
    struct Playing {
        int channel = -1;
        Mix_Chunk* chunk = nullptr;
        float gain = 1;
    };
    Mix_Music* loadMusic(const std::string& path);
    Mix_Chunk* loadChunk(const std::string& path, int pitchStep);
    // The id's channel when it still plays that id's chunk, else -1.
    int liveChannel(unsigned id) const;

    bool open_ = false;
    int frequency_ = 0, channels_ = 0;
    unsigned short format_ = 0;
    std::map<std::string, Mix_Music*> music_;
    std::map<std::pair<std::string, int>, Mix_Chunk*> chunks_;
    std::map<unsigned, Playing> playing_;
    unsigned nextId_ = 1;
    float musicVolume_ = 1, effectsVolume_ = 1;
};

}  // namespace engine
