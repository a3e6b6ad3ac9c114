// The kelbo page's program: builds the application on the web platform and
// hands the browser two entries, one frame step per animation frame and one
// automation command line at a time (kelbo_command). The page passes the
// command-line options the desktop build takes (from its address's query);
// resources are read from /resources and the save lives in /save, which the
// page keeps in browser storage. With "--script -" the run is automated: the
// virtual clock moves only with the commands, and animation frames step
// nothing.

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "app/AppDelegate.h"
#include "engine/core/FileUtils.h"
#include "engine/platform/Runner.h"
#include "engine/platform/web/WebPlatform.h"

namespace {

constexpr const char* kResourceDir = "/resources";
constexpr const char* kDataDir = "/save";
// No more than 60 frames a second: an animation frame that comes sooner
// than this after the last one run (a faster display) is skipped. The run's
// real-time loop steps the game in fixed 1/60 s steps with a bounded
// catch-up.
constexpr double kMinFrameSeconds = 1.0 / 60 - 0.003;

struct WebRun {
    engine::RunOptions options;
    engine::WebPlatform platform;
    AppDelegate app;
    std::unique_ptr<engine::SteppedRun> run;
    double lastFrameMs = -1;
    double frameCpuMs = 0;  // time the last frame took, for the page's figures
};
WebRun* gRun = nullptr;

EM_BOOL onAnimationFrame(double nowMs, void*) {
    if (!gRun) return EM_FALSE;
    if (gRun->run->isEnded()) {
        // The game ended itself (a new language takes a restart): the page
        // starts it again once the save is in browser storage.
        EM_ASM({
            if (Module["kelboEnded"]) Module["kelboEnded"]();
        });
        return EM_FALSE;
    }
    if (gRun->lastFrameMs < 0) gRun->lastFrameMs = nowMs - 1000.0 / 60;
    double seconds = (nowMs - gRun->lastFrameMs) / 1000;
    if (seconds < kMinFrameSeconds) return EM_TRUE;
    gRun->lastFrameMs = nowMs;
    double start = emscripten_get_now();
    gRun->run->frame();
    gRun->frameCpuMs = emscripten_get_now() - start;
    return EM_TRUE;
}

}  // namespace

extern "C" {

// One automation command line; the answer stays valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* kelbo_command(const char* line) {
    static std::string answer;
    answer = gRun ? gRun->run->command(line ? line : "") : "error: the game is not running";
    return answer.c_str();
}

// Resources the page is still bringing into /resources.
EMSCRIPTEN_KEEPALIVE void kelbo_resources_arriving(int count) {
    engine::FileUtils::getInstance()->setResourcesArriving(count);
}

// Milliseconds the last animation frame's step and draw took.
EMSCRIPTEN_KEEPALIVE double kelbo_frame_ms() {
    return gRun ? gRun->frameCpuMs : 0;
}

}  // extern "C"

int main(int argc, char** argv) {
    gRun = new WebRun();
    std::string error;
    if (!engine::parseRunOptions(argc, argv, gRun->options, error)) {
        std::fprintf(stderr, "kelbo: %s\n", error.c_str());
        return 2;
    }
    engine::RunOptions& o = gRun->options;
    o.resourceDir = kResourceDir;
    o.dataDir = kDataDir;
    o.headless = false;
    if (o.playLevel != 0) {
        if (o.playLevel < 1 || o.playLevel > 630 || o.playStage < 1 || o.playStage > 3) {
            std::fprintf(stderr, "kelbo: --play needs a level 1..630 and a stage 1..3\n");
            return 2;
        }
        AppDelegate::playLevel = o.playLevel;
        AppDelegate::playStage = o.playStage;
    }
    // Only the interactive automation makes sense in a page: a script file
    // would run to its end before the page could show a frame.
    if (!o.scriptFile.empty() && o.scriptFile != "-") {
        std::fprintf(stderr, "kelbo: in a page, only --script - (commands from the page) is taken\n");
        return 2;
    }
    gRun->platform.setFrameCapture(!o.scriptFile.empty());
    gRun->run = std::make_unique<engine::SteppedRun>(gRun->app, gRun->platform, o);
    // Going to the background saves the energy clock: the save must reach
    // browser storage before the page is gone.
    gRun->platform.setLifecycleHandler([] {
        gRun->run->deliverEvents();
        EM_ASM({
            if (Module["kelboSave"]) Module["kelboSave"].syncIfChanged();
        });
    });
    int rc = gRun->run->start();
    if (rc != 0) {
        std::fprintf(stderr, "kelbo: the game did not start (%s)\n", gRun->platform.getError().c_str());
        return rc;
    }
    if (o.scriptFile.empty()) emscripten_request_animation_frame_loop(onAnimationFrame, nullptr);
    EM_ASM({
        if (Module["kelboStarted"]) Module["kelboStarted"]();
    });
    return 0;
}
