#pragma once
// Sound through the page's Web Audio (web/kelbo-audio.js): the browser
// decodes the MP3s from the resource files, music plays on one looping
// source at its volume, effects on a source each. Browsers let sound start
// only after the player's first tap or key; until then the audio context
// waits, music asked for starts then, and effects asked for meanwhile are
// skipped rather than played in a burst.

#include <string>

#include "engine/core/AudioBackend.h"

namespace engine {

class WebAudioBackend : public AudioBackend {
public:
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

private:
    float musicVolume_ = 1;
};

}  // namespace engine
