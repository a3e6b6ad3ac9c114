#pragma once
// The audio engine the game calls: background music on one channel and
// sound effects, played through the platform's AudioBackend (a silent one
// until the platform sets another, and in tests).
//
// Every file is first looked up through FileUtils: a file that is not there
// is recorded as a missing resource and nothing plays. Backends are handed
// the full path FileUtils found for the name the game gave
// ("sound/buttondown.mp3").
//
// isBackgroundMusicPlaying() stays true while the music is paused, until it
// is stopped; screens rely on that to choose between resuming and starting.

#include <memory>
#include <string>

#include "engine/core/AudioBackend.h"

namespace engine {

class SilentAudioBackend;

class AudioEngine {
public:
    static AudioEngine* getInstance();
    // Back to first use: a fresh silent backend, full volumes.
    static void reset();

    // Null puts a fresh silent backend in place.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend* getBackend() const { return backend_.get(); }
    // The backend when it is the silent one (tests), else null.
    SilentAudioBackend* getSilentBackend() const;

    // ---- background music
    void preloadBackgroundMusic(const std::string& path);
    void playBackgroundMusic(const std::string& path, bool loop = false);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    // 0..1; values outside are clamped.
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const;

    // ---- effects
    void preloadEffect(const std::string& path);
    // Returns the id for stopEffect; 0 when nothing plays (missing file).
    // pitch > 0 (1 = as recorded), pan -1..1, gain 0..1.
    unsigned playEffect(const std::string& path, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    void stopEffect(unsigned id);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }

    ~AudioEngine();

private:
    AudioEngine();
    // The file's full path; empty (and recorded as missing) when it is not there.
    std::string locate(const std::string& name) const;

    std::unique_ptr<AudioBackend> backend_;
    float effectsVolume_ = 1;
};

}  // namespace engine
