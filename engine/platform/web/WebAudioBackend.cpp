/*
 * Turns audio requests into calls on the page's audio object. Requests without an answer go
 * through call(), which names the page method as a string; starting an effect and asking whether
 * music plays have bridges of their own because they return a value. The only state kept here is
 * the music volume.
 */
#include "engine/platform/web/WebAudioBackend.h"

#include <emscripten.h>

#include <algorithm>

namespace engine {
namespace {

// Each call goes to the page's audio object; without one (a page that did
// not load it) nothing plays.
EM_JS(void, kelbo_audio_call, (const char* name, const char* path, double a, double b, double c, double d), {
    var audio = Module["kelboAudio"];
    if (audio) audio[UTF8ToString(name)](path ? UTF8ToString(path) : "", a, b, c, d);
});
// Gives 0 as the effect id when the page has no audio object.
EM_JS(int, kelbo_audio_effect, (const char* path, int loop, double pitch, double pan, double gain), {
    var audio = Module["kelboAudio"];
    return audio ? audio.playEffect(UTF8ToString(path), !!loop, pitch, pan, gain) : 0;
});
EM_JS(int, kelbo_audio_music_playing, (), {
    var audio = Module["kelboAudio"];
    return audio && audio.isMusicPlaying() ? 1 : 0;
});

// The page reads name and path during the call, so pointers to temporary strings are enough; the
// unused numbers go as 0.
void call(const char* name, const std::string& path = std::string(), double a = 0) {
    kelbo_audio_call(name, path.c_str(), a, 0, 0, 0);
}

}  // namespace

void WebAudioBackend::preloadMusic(const std::string& path) {
    call("preload", path);
}

void WebAudioBackend::playMusic(const std::string& path, bool loop) {
    call("playMusic", path, loop ? 1 : 0);
}

void WebAudioBackend::stopMusic() {
    call("stopMusic");
}

void WebAudioBackend::pauseMusic() {
    call("pauseMusic");
}

void WebAudioBackend::resumeMusic() {
    call("resumeMusic");
}

bool WebAudioBackend::isMusicPlaying() const {
    return kelbo_audio_music_playing() != 0;
}

void WebAudioBackend::setMusicVolume(float volume) {
    // Stored after clamping, so getMusicVolume() reports the value sent to the page: 1.5 gives 1.
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    call("setMusicVolume", std::string(), musicVolume_);
}

void WebAudioBackend::preloadEffect(const std::string& path) {
    call("preload", path);
}

unsigned WebAudioBackend::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    return unsigned(kelbo_audio_effect(path.c_str(), loop ? 1 : 0, pitch, pan, gain));
}

void WebAudioBackend::stopEffect(unsigned id) {
    // The id travels as a double, which holds each 32-bit unsigned value exactly.
    call("stopEffect", std::string(), id);
}

void WebAudioBackend::pauseAllEffects() {
    call("pauseAllEffects");
}

void WebAudioBackend::resumeAllEffects() {
    call("resumeAllEffects");
}

void WebAudioBackend::stopAllEffects() {
    call("stopAllEffects");
}

void WebAudioBackend::setEffectsVolume(float volume) {
    call("setEffectsVolume", std::string(), std::clamp(volume, 0.0f, 1.0f));
}

}  // namespace engine
