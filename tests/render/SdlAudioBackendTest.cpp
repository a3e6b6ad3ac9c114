// Audio through SDL_mixer on SDL's dummy driver: music controls, effects with
// their cache, pitch and stop/pause, the three file formats, and silence when
// no audio device opens.

#include <SDL.h>
#include <SDL_mixer.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/platform/desktop/SdlAudioBackend.h"
#include "tests/render/RenderHarness.h"

using namespace engine;

namespace kelbotest {
namespace {

// Plays a generated tone through SdlAudioBackend and checks the answers both from the backend's
// own getters and from SDL_mixer's global state. SetUp() writes the WAV first because the MP3 and
// the OGG are converted from it; the converted files are kept in one temporary folder and reused
// by later tests in the process. Each test builds its own backend, which must be gone before the
// next one opens the device, as SDL_mixer's state is shared by the whole process.
std::string tempDir() {
    static std::string dir;
    if (dir.empty()) {
        char tmpl[] = "/tmp/kelbo-audio-XXXXXX";
        dir = mkdtemp(tmpl) ? tmpl : "/tmp";
    }
    return dir;
}

// One second of a 440 Hz tone, 16-bit stereo at 44.1 kHz.
std::string writeToneWav() {
    std::string path = tempDir() + "/tone.wav";
    const int rate = 44100, frames = rate, ch = 2;
    std::ofstream f(path, std::ios::binary);
    // Both helpers write the number's bytes as they lie in memory, which gives the little-endian
    // order of a WAV file on a little-endian machine.
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    uint32_t dataBytes = uint32_t(frames * ch * 2);
    f.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36. With 44100 * 2 * 2 = 176400 data bytes, 176436 is written.
    u32(36 + dataBytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    // Format 1 is plain PCM. The fields after it must agree with each other: 2 channels, 44100
    // frames a second, 176400 bytes a second, 4 bytes a frame and 16 bits a sample.
    u16(1);
    u16(uint16_t(ch));
    u32(uint32_t(rate));
    u32(uint32_t(rate * ch * 2));
    u16(uint16_t(ch * 2));
    u16(16);
    f.write("data", 4);
    u32(dataBytes);
    for (int i = 0; i < frames; ++i) {
        // A peak of 8000 stays far inside the 16-bit limit of 32767, so nothing clips.
        int16_t s = int16_t(std::lround(8000 * std::sin(2 * 3.14159265 * 440 * i / rate)));
        for (int c = 0; c < ch; ++c) u16(uint16_t(s));
    }
    return path;
}

bool exists(const std::string& p) {
    struct stat st;
    // An empty file counts as missing, because a converter that fails may leave one behind.
    return stat(p.c_str(), &st) == 0 && st.st_size > 0;
}

// An MP3 made with lame, else one of the game's generated sounds; "" if neither.
std::string findMp3(const std::string& wav) {
    std::string mp3 = tempDir() + "/tone.mp3";
    if (!exists(mp3)) {
        std::string cmd = "lame --quiet '" + wav + "' '" + mp3 + "' 2>/dev/null";
        // Needs both a zero exit status and a file with content. Otherwise the path is cleared,
        // which sends the search on to the game's own sound.
        if (std::system(cmd.c_str()) != 0 || !exists(mp3)) mp3.clear();
    }
    if (mp3.empty() && exists(std::string(KELBO_RESOURCE_DIR) + "/sound/buttondown.mp3"))
        mp3 = std::string(KELBO_RESOURCE_DIR) + "/sound/buttondown.mp3";
    return mp3;
}

std::string makeOgg(const std::string& wav) {
    std::string ogg = tempDir() + "/tone.ogg";
    // A file converted earlier in this process is reused; a failed conversion gives an empty
    // string, which the format test reports as a failure.
    if (exists(ogg)) return ogg;
    std::string cmd = "sox '" + wav + "' '" + ogg + "' 2>/dev/null";
    return std::system(cmd.c_str()) == 0 && exists(ogg) ? ogg : std::string();
}

class SdlAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The final 0 keeps a driver already chosen in the environment; the dummy one is only the
        // default.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        wav_ = writeToneWav();
        mp3_ = findMp3(wav_);
        // Skipping in SetUp() skips the test body as well, so without an MP3 even the tests that
        // mostly use the WAV do not run.
        if (mp3_.empty()) GTEST_SKIP() << "no MP3: neither lame nor the generated sounds are available";
    }
    std::string wav_, mp3_;
};

TEST_F(SdlAudioBackendTest, MusicPlaysPausesResumesAndStops) {
    SdlAudioBackend audio;
    ASSERT_TRUE(audio.isOpen()) << "the dummy driver opens: " << SDL_GetError();
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.preloadMusic(mp3_);
    audio.playMusic(mp3_, true);
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.pauseMusic();
    // Paused has to count as not playing. Mix_PlayingMusic() alone would not show this, since it
    // stays true for paused music.
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.resumeMusic();
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.setMusicVolume(0.5f);
    EXPECT_FLOAT_EQ(audio.getMusicVolume(), 0.5f);
    // Passing -1 reads the volume without changing it, so this confirms that 0.5 reached the mixer
    // as 64 of 128.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    // Volumes above the range are held at 1.
    audio.setMusicVolume(3);
    EXPECT_FLOAT_EQ(audio.getMusicVolume(), 1.0f);
    audio.stopMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.playMusic(tempDir() + "/missing.mp3", true);
    EXPECT_FALSE(audio.isMusicPlaying()) << "a missing file plays nothing";
}

TEST_F(SdlAudioBackendTest, EveryFormatPlaysAsMusicAndAsEffect) {
    std::string ogg = makeOgg(wav_);
    struct Case {
        const char* format;
        std::string path;
    };
    const Case cases[] = {{"mp3", mp3_}, {"wav", wav_}, {"ogg", ogg}};
    SdlAudioBackend audio;
    ASSERT_TRUE(audio.isOpen());
    for (const Case& c : cases) {
        if (c.path.empty()) {
            // Records the failure and moves on, so one missing converter does not hide the results
            // of the other formats.
            ADD_FAILURE() << "could not make a " << c.format << " file";
            continue;
        }
        audio.playMusic(c.path, true);
        EXPECT_TRUE(audio.isMusicPlaying()) << c.format << ": " << Mix_GetError();
        audio.stopMusic();
        // Started looping, so the effect cannot run out before the check that it is playing.
        unsigned id = audio.playEffect(c.path, true, 1, 0, 1);
        EXPECT_NE(id, 0u) << c.format << ": " << Mix_GetError();
        EXPECT_TRUE(audio.isEffectPlaying(id)) << c.format;
        audio.stopEffect(id);
        EXPECT_FALSE(audio.isEffectPlaying(id)) << c.format;
    }
}

TEST_F(SdlAudioBackendTest, EffectsAreCachedPitchedAndStopped) {
    SdlAudioBackend audio;
    ASSERT_TRUE(audio.isOpen());
    audio.preloadEffect(wav_);
    audio.preloadEffect(wav_);
    // Two preloads of the same file must leave a single entry.
    EXPECT_EQ(audio.getCachedEffectCount(), 1u);
    unsigned a = audio.playEffect(wav_, true, 1, -1, 0.5f);
    unsigned b = audio.playEffect(wav_, true, 1, 1, 1);
    EXPECT_EQ(audio.getCachedEffectCount(), 1u) << "playing again reuses the decoded effect";
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_NE(a, b);
    EXPECT_TRUE(audio.isEffectPlaying(a));
    EXPECT_TRUE(audio.isEffectPlaying(b));

    // Pitch 2 plays a copy resampled to half the length; 0.5 to double.
    unsigned high = audio.playEffect(wav_, false, 2, 0, 1);
    unsigned low = audio.playEffect(wav_, false, 0.5f, 0, 1);
    EXPECT_NE(high, 0u);
    EXPECT_NE(low, 0u);
    // The cache keeps one entry for each file and pitch: the plain tone, the copy at 2 and the
    // copy at 0.5.
    EXPECT_EQ(audio.getCachedEffectCount(), 3u);
    double base = double(audio.getCachedEffectBytes(wav_, 1));
    ASSERT_GT(base, 0);
    // Sizes are compared as ratios, so the test does not depend on the format the device opened
    // with. The 0.01 allows for rounding in the resampler.
    EXPECT_NEAR(audio.getCachedEffectBytes(wav_, 2) / base, 0.5, 0.01);
    EXPECT_NEAR(audio.getCachedEffectBytes(wav_, 0.5f) / base, 2.0, 0.01);

    audio.stopEffect(a);
    EXPECT_FALSE(audio.isEffectPlaying(a));
    EXPECT_TRUE(audio.isEffectPlaying(b)) << "stopping one effect leaves the others";
    audio.pauseAllEffects();
    // With -1 this returns how many channels are paused.
    EXPECT_GT(Mix_Paused(-1), 0);
    audio.resumeAllEffects();
    EXPECT_EQ(Mix_Paused(-1), 0);
    audio.setEffectsVolume(0.25f);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.25f);
    audio.stopAllEffects();
    EXPECT_FALSE(audio.isEffectPlaying(b));
    EXPECT_EQ(Mix_Playing(-1), 0);
    // Id 0 means that nothing was started, so real effects must never be given it.
    EXPECT_EQ(audio.playEffect(tempDir() + "/missing.wav", false, 1, 0, 1), 0u);
}

TEST_F(SdlAudioBackendTest, WithoutAnAudioDeviceEverythingIsSilent) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied, because the pointer from getenv() may no longer be valid once setenv() changes the
    // variable.
    std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        // The inner scope destroys this backend before the driver is restored, so the one built
        // afterwards starts from a closed device.
        SdlAudioBackend audio;
        EXPECT_FALSE(audio.isOpen());
        audio.preloadMusic(mp3_);
        audio.playMusic(mp3_, true);
        EXPECT_FALSE(audio.isMusicPlaying());
        audio.pauseMusic();
        audio.resumeMusic();
        audio.setMusicVolume(0.3f);
        // The volume is remembered even though there is no mixer to apply it to.
        EXPECT_FLOAT_EQ(audio.getMusicVolume(), 0.3f);
        audio.preloadEffect(wav_);
        EXPECT_EQ(audio.playEffect(wav_, false, 1, 0, 1), 0u);
        // An id that was never handed out must be accepted quietly.
        audio.stopEffect(1);
        audio.pauseAllEffects();
        audio.resumeAllEffects();
        audio.stopAllEffects();
        audio.stopMusic();
    }
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    SdlAudioBackend again;
    EXPECT_TRUE(again.isOpen()) << "a later backend opens the device again";
}

}  // namespace
}  // namespace kelbotest
