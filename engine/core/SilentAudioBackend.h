#pragma once
// An audio backend that plays nothing but keeps the state a real one would
// have: the music (started, paused, looping, volume), the effects that are
// still sounding, and a log of every file asked to play, so that tests can
// tell which sounds a screen played. A one-shot effect has no length here and
// is over as soon as it starts; looping effects sound until stopped.
//
// Paths are kept as the audio engine hands them (full paths); the queries
// that take a file also accept the resource name ("sound/pay_coin.mp3").

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/AudioBackend.h"

namespace engine {

class SilentAudioBackend : public AudioBackend {
public:
    struct PlayRecord {
        bool music;  // background music, else an effect
        std::string path;
        bool loop;
    };
    struct Effect {
        std::string path;
        bool loop;
        bool paused;
    };

    void preloadMusic(const std::string& path) override { preloadedMusic_.insert(path); }
    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    // True from playMusic until stopMusic, paused or not.
    bool isMusicPlaying() const override { return musicStarted_; }
    void setMusicVolume(float volume) override { musicVolume_ = volume; }
    float getMusicVolume() const override { return musicVolume_; }

    void preloadEffect(const std::string& path) override { preloadedEffects_.insert(path); }
    unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override { effects_.erase(id); }
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override { effects_.clear(); }
    void setEffectsVolume(float volume) override { effectsVolume_ = volume; }

    // ---- for tests
    bool isMusicPaused() const { return musicStarted_ && musicPaused_; }
    const std::string& getMusicPath() const { return musicPath_; }
    bool isMusicLooping() const { return musicLoop_; }
    float getEffectsVolume() const { return effectsVolume_; }
    bool isMusicPreloaded(const std::string& file) const { return contains(preloadedMusic_, file); }
    bool isEffectPreloaded(const std::string& file) const { return contains(preloadedEffects_, file); }
    // Effects still sounding (looping ones), by id.
    const std::map<unsigned, Effect>& getActiveEffects() const { return effects_; }
    const std::vector<PlayRecord>& getPlayLog() const { return log_; }
    // The files played, music and effects, in order.
    std::vector<std::string> getPlayedFiles() const;
    // How many times a file was played.
    int countPlayed(const std::string& file) const;
    bool wasPlayed(const std::string& file) const { return countPlayed(file) > 0; }
    // True when `path` is `file`, or `file` is a resource name that `path` ends with.
    static bool isSameFile(const std::string& path, const std::string& file);
    void clearPlayLog() { log_.clear(); }

private:
    static bool contains(const std::set<std::string>& paths, const std::string& file);

    std::set<std::string> preloadedMusic_, preloadedEffects_;
    std::string musicPath_;
    bool musicStarted_ = false, musicPaused_ = false, musicLoop_ = false;
    float musicVolume_ = 1, effectsVolume_ = 1;
    std::map<unsigned, Effect> effects_;
    unsigned nextEffectId_ = 1;
    std::vector<PlayRecord> log_;
};

}  // namespace engine
