#pragma once
// Runs an application on a platform: the interactive loop (real time) or a
// scripted/headless run (virtual clock, fixed steps of 1/60 s, as fast as the
// machine allows).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Types.h"
#include "engine/platform/Application.h"
#include "engine/platform/Platform.h"

namespace engine {

struct RunOptions {
    bool headless = false;
    std::string dataDir;
    std::string resourceDir;
    std::string scriptFile;
    std::string dumpOnExit;
    bool hasSeed = false;
    unsigned seed = 0;
    Size window;                        // zero: the platform chooses
    int64_t epoch = 1767261600;         // virtual clock start: 2026-01-01 10:00 UTC
    double step = 1.0 / 60;             // virtual step
    int playLevel = 0, playStage = 0;   // --play LEVEL STAGE
    bool help = false;                  // --help: print the usage and stop
    bool version = false;               // --version: print the version and stop
};

// Parses the command line. False with a message on a bad argument (the
// caller prints the usage to standard error and exits with 2).
bool parseRunOptions(int argc, char** argv, RunOptions& out, std::string& error);
std::string runOptionsUsage();

int runApplication(Application& app, Platform& platform, const RunOptions& options);

// A run whose frames and automation commands are handed in one at a time
// from outside, for a platform that owns the loop (a browser calls frame()
// at each animation frame and command() for each line its page sends). It
// sets up like runApplication and has no loop of its own.
class SteppedRun {
public:
    SteppedRun(Application& app, Platform& platform, const RunOptions& options);
    ~SteppedRun();
    SteppedRun(const SteppedRun&) = delete;
    SteppedRun& operator=(const SteppedRun&) = delete;

    // Launches the application: 0 when it runs, else the exit code
    // runApplication would give.
    int start();
    // One frame played in real time: RealTimeLoop::runFrame without its
    // sleep (the caller paces the frames): events, the fixed steps due, the
    // draw.
    void frame();
    // The monotonic clock in seconds that frame() reads (tests).
    void setTime(std::function<double()> now);
    // Delivers the platform's pending events now, between frames (a page
    // being hidden gets no more frames until it is shown again).
    void deliverEvents();
    // One automation command line, answered as "--script -" answers it:
    // "ok", the dump itself for "dump -", or "error: ...".
    std::string command(const std::string& line);
    bool isEnded() const;

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
