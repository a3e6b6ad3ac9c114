// Scene changes as a player meets them, on a real GL window under the
// real-time loop (fixed steps, at most 60 frames a second, textures decoded
// in the background and sent within a budget a frame), needs a display
// (Xvfb here):
// - the loading scene, then the level map: the longest frame on the map
//   after its first frame;
// - the map, then a shift: the longest frame in the shift after its first;
// - memory: resident size after 10 map -> shift -> result -> map round
//   trips against after the first.
// A frame is the loop's work for one pass: events, steps, draw and swap,
// without the sleep to the next frame.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/LoadingScene.h"
#include "bench/support/BenchWindow.h"
#include "bench/support/MapBench.h"
#include "core/GameData.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/TextureCache.h"
#include "engine/platform/RealTimeLoop.h"
#include "engine/platform/desktop/DesktopPlatform.h"
#include "engine/render/gl/GLRenderer.h"
#include "shift/ClosingLayer.h"
#include "shift/InGameScene.h"
#include "shift/ReadyLayer.h"
#include "ui/ImageControl.h"

using namespace engine;

namespace {

double now() {
    static const auto origin = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - origin).count();
}

double residentMB() {
    std::ifstream f("/proc/self/status");
    std::string line;
    while (std::getline(f, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// The real-time loop on the bench window, with each pass's work timed and
// the scene that ran it noted.
class TimedLoop {
public:
    struct Frame {
        double ms;
        const Scene* scene;
    };
    explicit TimedLoop(DesktopPlatform* w) : window_(w), loop_(*w, [this] { beginPass(); }) {
        loop_.setTime(now, [this](double s) {
            endPass();
            std::this_thread::sleep_for(std::chrono::duration<double>(s));
        });
    }
    // Passes until `done` holds or `seconds` pass; `inPass` runs inside each
    // pass, before its steps (where a tap would be handled).
    template <class Done>
    bool runUntil(Done done, double seconds, std::function<void()> inPass = nullptr) {
        inPass_ = std::move(inPass);
        const double end = now() + seconds;
        while (!done() && now() < end) loop_.runFrame();
        endPass();
        inPass_ = nullptr;
        return done();
    }
    void runFor(double seconds) {
        runUntil([] { return false; }, seconds);
    }
    std::vector<Frame>& frames() { return frames_; }

private:
    void beginPass() {
        endPass();
        std::vector<PlatformEvent> events;
        window_->pollEvents(events);
        start_ = now();
        open_ = true;
        if (inPass_) {
            auto f = std::move(inPass_);
            inPass_ = nullptr;
            f();
        }
    }
    void endPass() {
        if (!open_) return;
        open_ = false;
        frames_.push_back({(now() - start_) * 1e3, Director::getInstance()->getRunningScene()});
    }
    DesktopPlatform* window_;
    RealTimeLoop loop_;
    std::function<void()> inPass_;
    std::vector<Frame> frames_;
    double start_ = 0;
    bool open_ = false;
};

// The longest frame run by `scene` after its first, the first, and the count.
struct SceneFrames {
    double first = 0, longestAfterFirst = 0;
    int count = 0;
};
SceneFrames framesOf(const std::vector<TimedLoop::Frame>& frames, const Scene* scene) {
    SceneFrames out;
    for (const auto& f : frames) {
        if (f.scene != scene) continue;
        if (out.count++ == 0)
            out.first = f.ms;
        else
            out.longestAfterFirst = std::max(out.longestAfterFirst, f.ms);
    }
    return out;
}

// A fresh game on the window, nothing loaded yet, textures loading in the background.
DesktopPlatform* freshGame(benchmark::State& state, bool background) {
    DesktopPlatform* w = kelbobench::benchWindow();
    if (!w) {
        state.SkipWithError("no GL window");
        return nullptr;
    }
    w->setVSync(false);
    w->getGLRenderer()->setFrameCapture(false);
    mapbench::setUpGame(w->getRenderer(), w->getFrameSize());
    SpriteFrameCache::reset();
    TextureCache::reset();
    ImageControl::reset();
    TextureCache::getInstance()->setBackgroundLoading(background);
    return w;
}

void endGame() {
    TextureCache::getInstance()->setBackgroundLoading(false);
    mapbench::tearDownGame();
    SpriteFrameCache::reset();
    TextureCache::reset();
    ImageControl::reset();
}

Scene* running() {
    return Director::getInstance()->getRunningScene();
}

InGameScene* shiftOf(Scene* s) {
    return s ? dynamic_cast<InGameScene*>(s->getChildByTag(InGameScene::kLayerTag)) : nullptr;
}

// Starts a shift from the map as its panel does.
void startShift(int level) {
    GameData* g = GameData::getInstance();
    g->currentLevel = level;
    g->levelStage = 1;
    g->drinkAndGuestList(level, 1);
    Director::getInstance()->replaceScene(InGameScene::createScene());
}

// Runs the shift on to its result quickly: its clock is set to its last
// second once it runs, before the first guest arrives; then the result goes
// back to the map.
bool shiftToResultToMap(TimedLoop& loop) {
    InGameScene* shift = shiftOf(running());
    if (!shift) return false;
    // A lucky find opens its intro over the shift: closed as soon as it takes a tap.
    auto started = [&] {
        for (const auto& c : shift->getChildren())
            if (auto* intro = dynamic_cast<ReadyLayer*>(c.get()))
                if (intro->getButton() && intro->getButton()->isEnabled() && !intro->isClosing())
                    intro->menuCallback(intro->getButton());
        return shift->isScheduled("clock");
    };
    if (!loop.runUntil(started, 15)) return false;
    shift->clockMinutes = 0;
    shift->clockSeconds = 0;
    shift->timeUp = true;
    shift->addTimeUsed = 1;
    ClosingLayer* result = nullptr;
    auto findResult = [&] {
        for (const auto& c : running()->getChildren())
            if ((result = dynamic_cast<ClosingLayer*>(c.get()))) return true;
        return false;
    };
    if (!loop.runUntil(findResult, 20)) return false;
    loop.runFor(0.5);
    // What the result's map button does.
    Scene* before = running();
    loop.runUntil([&] { return running() != before; }, 5,
                  [] { Director::getInstance()->replaceScene(LevelScene::createScene()); });
    bool ok = dynamic_cast<LevelScene*>(running()->getChildByTag(LevelScene::kTag)) != nullptr;
    return ok;
}

}  // namespace

static void BM_SceneChangeFramesGL(benchmark::State& state) {
    std::vector<double> mapLongest, shiftLongest, mapFirst, shiftFirst, tapFrame;
    for (auto _ : state) {
        DesktopPlatform* w = freshGame(state, state.range(0) != 0);
        if (!w) return;
        TimedLoop loop(w);
        Director::getInstance()->runWithScene(LoadingScene::createScene());
        auto onMap = [] { return running() && running()->getChildByTag(LevelScene::kTag) != nullptr; };
        if (!loop.runUntil(onMap, 15)) {
            state.SkipWithError("the loading scene did not push the map");
            endGame();
            return;
        }
        const Scene* map = running();
        loop.runFor(2);
        // The tap on the panel's play button builds the shift inside a map frame.
        const size_t tapAt = loop.frames().size();
        loop.runUntil([] { return shiftOf(running()) != nullptr; }, 5, [] { startShift(12); });
        const Scene* shift = running();
        // The intro, the first guests and their orders.
        loop.runFor(6);
        SceneFrames m = framesOf(loop.frames(), map), s = framesOf(loop.frames(), shift);
        mapFirst.push_back(m.first);
        mapLongest.push_back(m.longestAfterFirst);
        shiftFirst.push_back(s.first);
        shiftLongest.push_back(s.longestAfterFirst);
        tapFrame.push_back(tapAt < loop.frames().size() ? loop.frames()[tapAt].ms : 0);
        endGame();
    }
    auto med = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    state.counters["map_first_ms"] = med(mapFirst);
    state.counters["map_longest_after_first_ms"] = med(mapLongest);
    state.counters["tap_to_shift_frame_ms"] = med(tapFrame);
    state.counters["shift_first_ms"] = med(shiftFirst);
    state.counters["shift_longest_after_first_ms"] = med(shiftLongest);
}
// Argument: textures loaded in the background (1, as played by hand) or
// decoded and sent at first draw (0, as before; scripted runs still do).
BENCHMARK(BM_SceneChangeFramesGL)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

static void BM_RoundTripMemoryGL(benchmark::State& state) {
    double first = 0, tenth = 0;
    for (auto _ : state) {
        DesktopPlatform* w = freshGame(state, state.range(0) != 0);
        if (!w) return;
        TimedLoop loop(w);
        Director::getInstance()->runWithScene(LoadingScene::createScene());
        if (!loop.runUntil([] { return running() && running()->getChildByTag(LevelScene::kTag); }, 15)) {
            state.SkipWithError("the loading scene did not push the map");
            endGame();
            return;
        }
        loop.runFor(1);
        for (int trip = 1; trip <= 10; ++trip) {
            loop.runUntil([] { return shiftOf(running()) != nullptr; }, 5, [trip] { startShift(10 + trip); });
            if (!shiftToResultToMap(loop)) {
                state.SkipWithError("a round trip did not come back to the map");
                endGame();
                return;
            }
            loop.runFor(0.5);
            if (trip == 1) first = residentMB();
            if (trip == 10) tenth = residentMB();
        }
        endGame();
    }
    state.counters["rss_after_1_MB"] = first;
    state.counters["rss_after_10_MB"] = tenth;
    state.counters["rss_10_vs_1"] = first > 0 ? tenth / first : 0;
}
BENCHMARK(BM_RoundTripMemoryGL)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
