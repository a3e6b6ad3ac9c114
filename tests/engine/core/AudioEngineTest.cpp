// The audio engine's state machine over the silent backend, what it hands a
// backend, and the missing-file record.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/AudioEngine.h"
#include "engine/core/FileUtils.h"
#include "engine/core/SilentAudioBackend.h"

using namespace engine;

namespace {

// Gives each test fresh engine and file singletons and a temporary folder with four stub files as
// the search path. Names are resolved against real files, while playback goes to the silent
// backend, whose records the tests read.
class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        AudioEngine::reset();
        FileUtils::reset();
        // mkdtemp writes the final name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/kelbo_audio_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        std::filesystem::create_directories(dir_ + "/sound");
        // The tests need these files to exist, not to hold sound, so three bytes each are enough.
        for (const char* f :
             {"sound/backgroundMusic.mp3", "sound/buttondown.mp3", "sound/pay_coin.mp3", "sound/Customer Appears.mp3"})
            std::ofstream(dir_ + "/" + f) << "ID3";
        // With the slash here, a resolved name is the same string that full() builds, which the
        // path comparisons rely on.
        FileUtils::getInstance()->setSearchPaths({dir_ + "/"});
    }
    void TearDown() override {
        AudioEngine::reset();
        FileUtils::reset();
        std::filesystem::remove_all(dir_);
    }
    AudioEngine* audio() { return AudioEngine::getInstance(); }
    // Asked for anew each time, since reset() and setBackend() replace the backend and a kept
    // pointer would go stale.
    SilentAudioBackend* silent() { return audio()->getSilentBackend(); }
    const std::vector<std::string>& missing() { return FileUtils::getInstance()->getMissingResources(); }
    // The path backends are handed for a resource name.
    std::string full(const std::string& name) const { return dir_ + "/" + name; }
    std::string dir_;
};

// "Playing" here means started and not yet stopped, so paused music still counts; the pause itself
// shows only in the backend.
TEST_F(AudioEngineTest, MusicStaysPlayingWhilePausedUntilStopped) {
    auto* a = audio();
    ASSERT_NE(silent(), nullptr);
    EXPECT_FALSE(a->isBackgroundMusicPlaying());
    a->pauseBackgroundMusic();  // nothing to pause
    EXPECT_FALSE(silent()->isMusicPaused());

    a->playBackgroundMusic("sound/backgroundMusic.mp3", true);
    EXPECT_TRUE(a->isBackgroundMusicPlaying());
    EXPECT_FALSE(silent()->isMusicPaused());
    EXPECT_EQ(silent()->getMusicPath(), full("sound/backgroundMusic.mp3"));
    EXPECT_TRUE(silent()->isMusicLooping());

    a->pauseBackgroundMusic();
    EXPECT_TRUE(a->isBackgroundMusicPlaying());
    EXPECT_TRUE(silent()->isMusicPaused());
    a->resumeBackgroundMusic();
    EXPECT_TRUE(a->isBackgroundMusicPlaying());
    EXPECT_FALSE(silent()->isMusicPaused());

    // Stopping from the paused state must clear the pause as well, so stop is tried here with the
    // music paused.
    a->pauseBackgroundMusic();
    a->stopBackgroundMusic();
    EXPECT_FALSE(a->isBackgroundMusicPlaying());
    EXPECT_FALSE(silent()->isMusicPaused());
    a->resumeBackgroundMusic();  // a stopped music does not come back
    EXPECT_FALSE(a->isBackgroundMusicPlaying());

    a->playBackgroundMusic("sound/backgroundMusic.mp3");
    EXPECT_FALSE(silent()->isMusicLooping());
    // Two plays in all, the looping one and this one; pause, resume and stop add nothing to the
    // log.
    EXPECT_EQ(silent()->countPlayed("sound/backgroundMusic.mp3"), 2);
}

TEST_F(AudioEngineTest, VolumesAreClampedToZeroToOne) {
    // Values past either end go to the nearer limit: 1.5 gives 1 and -0.2 gives 0. NAN needs its
    // own case because every ordered comparison with it is false, so a plain range check can let
    // it through; it has to come out as 0.
    struct Case {
        float in, out;
    } cases[] = {{0.8f, 0.8f}, {0, 0}, {1, 1}, {1.5f, 1}, {-0.2f, 0}, {NAN, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        audio()->setBackgroundMusicVolume(c.in);
        EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), c.out);
        audio()->setEffectsVolume(c.in);
        EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), c.out);
        // The effects volume must also reach the backend already clamped.
        EXPECT_FLOAT_EQ(silent()->getEffectsVolume(), c.out);
    }
}

TEST_F(AudioEngineTest, EffectsGetIdsAndLoopingOnesSoundUntilStopped) {
    auto* a = audio();
    unsigned tap = a->playEffect("sound/buttondown.mp3");
    unsigned loop1 = a->playEffect("sound/pay_coin.mp3", true);
    unsigned loop2 = a->playEffect("sound/Customer Appears.mp3", true);
    // 0 is the id for "not played", so an effect that started must have another one.
    EXPECT_NE(tap, 0u);
    EXPECT_NE(loop1, 0u);
    EXPECT_NE(tap, loop1);
    EXPECT_NE(loop1, loop2);
    // The one-shot is over at once; the loops sound.
    const auto& active = silent()->getActiveEffects();
    // The reference is to the backend's own map, so the checks below see each pause, resume and
    // stop without fetching it again.
    EXPECT_EQ(active.size(), 2u);
    EXPECT_EQ(active.count(tap), 0u);
    // Fatal on failure, because at() on the next line would throw if the id were absent.
    ASSERT_EQ(active.count(loop1), 1u);
    EXPECT_EQ(active.at(loop1).path, full("sound/pay_coin.mp3"));

    a->pauseAllEffects();
    EXPECT_TRUE(active.at(loop1).paused);
    EXPECT_TRUE(active.at(loop2).paused);
    a->resumeAllEffects();
    EXPECT_FALSE(active.at(loop1).paused);

    a->stopEffect(loop1);
    a->stopEffect(0);      // "not played" id: harmless
    a->stopEffect(loop1);  // twice: harmless
    EXPECT_EQ(active.size(), 1u);
    EXPECT_EQ(active.count(loop2), 1u);
    a->stopAllEffects();
    EXPECT_TRUE(active.empty());
}

TEST_F(AudioEngineTest, TheLogListsEveryFilePlayedInOrder) {
    auto* a = audio();
    a->preloadBackgroundMusic("sound/backgroundMusic.mp3");
    a->preloadEffect("sound/buttondown.mp3");
    EXPECT_TRUE(silent()->isMusicPreloaded("sound/backgroundMusic.mp3"));
    EXPECT_TRUE(silent()->isEffectPreloaded("sound/buttondown.mp3"));
    EXPECT_TRUE(silent()->getPlayLog().empty());  // preloading plays nothing

    a->playEffect("sound/buttondown.mp3");
    a->playBackgroundMusic("sound/backgroundMusic.mp3", true);
    a->playEffect("sound/pay_coin.mp3");
    a->playEffect("sound/buttondown.mp3");
    // Music and effects share one log in call order and repeats are kept, so the button sound
    // stands at both ends and the music at index 1.
    std::vector<std::string> expected = {full("sound/buttondown.mp3"), full("sound/backgroundMusic.mp3"),
                                         full("sound/pay_coin.mp3"), full("sound/buttondown.mp3")};
    EXPECT_EQ(silent()->getPlayedFiles(), expected);
    EXPECT_TRUE(silent()->getPlayLog()[1].music);
    EXPECT_FALSE(silent()->getPlayLog()[0].music);
    EXPECT_EQ(silent()->countPlayed("sound/buttondown.mp3"), 2);
    // The full path and the resource name must find the same two entries.
    EXPECT_EQ(silent()->countPlayed(full("sound/buttondown.mp3")), 2);
    EXPECT_TRUE(silent()->wasPlayed("sound/pay_coin.mp3"));
    EXPECT_FALSE(silent()->wasPlayed("sound/Customer Appears.mp3"));
    silent()->clearPlayLog();
    EXPECT_TRUE(silent()->getPlayedFiles().empty());
}

// All four entry points must react alike to a name that resolves to no file: one record of the
// name as given, no play, and no change to the music already running.
TEST_F(AudioEngineTest, MissingFilesAreRecordedAndPlayNothing) {
    auto* a = audio();
    a->playBackgroundMusic("sound/backgroundMusic.mp3", true);
    // Lambdas without captures convert to plain function pointers, so one table can hold calls to
    // different methods.
    struct Case {
        const char* what;
        void (*call)(AudioEngine*, const std::string&);
    } cases[] = {
        {"preload music", [](AudioEngine* e, const std::string& p) { e->preloadBackgroundMusic(p); }},
        {"play music", [](AudioEngine* e, const std::string& p) { e->playBackgroundMusic(p, true); }},
        {"preload effect", [](AudioEngine* e, const std::string& p) { e->preloadEffect(p); }},
        {"play effect", [](AudioEngine* e, const std::string& p) { EXPECT_EQ(e->playEffect(p, true), 0u); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each case, so the single entry expected below can come only from this call.
        FileUtils::getInstance()->clearMissingResources();
        // The second case, for example, asks for "sound/no_play music.mp3".
        std::string name = std::string("sound/no_") + c.what + ".mp3";
        c.call(a, name);
        ASSERT_EQ(missing().size(), 1u);
        EXPECT_EQ(missing()[0], name);
        EXPECT_FALSE(silent()->isMusicPreloaded(name));
        EXPECT_FALSE(silent()->isEffectPreloaded(name));
        EXPECT_EQ(silent()->countPlayed(name), 0);
        // The effect case asks for a loop, and a loop stays in this map until stopped, so a
        // wrongly started one would still be here.
        EXPECT_TRUE(silent()->getActiveEffects().empty());
        // The music that was playing goes on.
        EXPECT_EQ(silent()->getMusicPath(), full("sound/backgroundMusic.mp3"));
        EXPECT_TRUE(a->isBackgroundMusicPlaying());
    }
    FileUtils::getInstance()->clearMissingResources();
    // An empty name is treated as a missing file too: id 0 and one record.
    EXPECT_EQ(a->playEffect(""), 0u);
    EXPECT_EQ(missing().size(), 1u);
}

// Records what it is handed.
class RecordingBackend : public SilentAudioBackend {
public:
    // Notes the values as they arrive and then passes the call on, so the play log and active
    // effects still work as in the base class.
    unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override {
        args.push_back({pitch, pan, gain});
        return SilentAudioBackend::playEffect(path, loop, pitch, pan, gain);
    }
    struct Args {
        float pitch, pan, gain;
    };
    std::vector<Args> args;
};

TEST_F(AudioEngineTest, ABackendSetByThePlatformGetsNamesAndSaneArguments) {
    auto backend = std::make_unique<RecordingBackend>();
    // Taken before the move, since the unique_ptr is empty afterwards. The engine owns the backend
    // from then on, so rec must not be used once setBackend(nullptr) replaces it.
    RecordingBackend* rec = backend.get();
    audio()->setEffectsVolume(0.5f);
    audio()->setBackend(std::move(backend));
    EXPECT_EQ(audio()->getBackend(), rec);
    EXPECT_FLOAT_EQ(rec->getEffectsVolume(), 0.5f);  // carried over to the new backend

    audio()->playEffect("sound/pay_coin.mp3", false, 1.0f, 0.0f, 1.0f);
    // Each value is out of range: pan 7 and gain 2 must arrive as 1. For pitch -3 the test asks
    // only for something above zero and leaves the exact lower limit open.
    audio()->playEffect("sound/pay_coin.mp3", false, -3.0f, 7.0f, 2.0f);
    ASSERT_EQ(rec->args.size(), 2u);
    EXPECT_FLOAT_EQ(rec->args[0].pitch, 1);
    EXPECT_FLOAT_EQ(rec->args[0].pan, 0);
    EXPECT_FLOAT_EQ(rec->args[0].gain, 1);
    EXPECT_GT(rec->args[1].pitch, 0);
    EXPECT_FLOAT_EQ(rec->args[1].pan, 1);
    EXPECT_FLOAT_EQ(rec->args[1].gain, 1);
    // The calls gave resource names, yet the backend logs resolved paths, as the engine looks the
    // file up first.
    EXPECT_EQ(rec->getPlayedFiles(), std::vector<std::string>(2, full("sound/pay_coin.mp3")));

    // Null does not leave the engine without a backend: a silent one takes over. Its empty log
    // shows it is a new one, as the recorder had logged two plays.
    audio()->setBackend(nullptr);
    ASSERT_NE(silent(), nullptr);
    EXPECT_NE(audio()->getBackend(), nullptr);
    EXPECT_TRUE(silent()->getPlayLog().empty());
}

// A file matches when it equals the path or is its tail starting right after a slash. So
// "sound/a.mp3" does not match "/r/xsound/a.mp3", where the tail begins inside a folder name. The
// match goes one way: a short path does not match a longer file, and an empty file matches
// nothing.
TEST(SilentAudioBackend, FilesMatchByFullPathOrResourceName) {
    struct Case {
        const char* path;
        const char* file;
        bool same;
    } cases[] = {
        {"/r/sound/a.mp3", "sound/a.mp3", true},  {"/r/sound/a.mp3", "/r/sound/a.mp3", true},
        {"sound/a.mp3", "sound/a.mp3", true},     {"/r/xsound/a.mp3", "sound/a.mp3", false},
        {"/r/sound/a.mp3", "a.mp3", true},        {"/r/sound/a.mp3", "sound/b.mp3", false},
        {"sound/a.mp3", "/r/sound/a.mp3", false}, {"/r/sound/a.mp3", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " / " + c.file);
        EXPECT_EQ(SilentAudioBackend::isSameFile(c.path, c.file), c.same);
    }
}

// Everything is first moved off its default, so the checks after the reset cannot pass by chance.
TEST_F(AudioEngineTest, ResetGivesAFreshEngine) {
    audio()->playBackgroundMusic("sound/backgroundMusic.mp3", true);
    audio()->playEffect("sound/pay_coin.mp3", true);
    audio()->setBackgroundMusicVolume(0.3f);
    audio()->setEffectsVolume(0.2f);
    AudioEngine::reset();
    // audio() is called again here because a pointer taken before the reset would belong to the
    // old engine.
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), 1);
    EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), 1);
    EXPECT_TRUE(silent()->getPlayLog().empty());
    EXPECT_TRUE(silent()->getActiveEffects().empty());
}

}  // namespace
