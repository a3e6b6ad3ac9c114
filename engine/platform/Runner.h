#pragma once
// Runs an application on a platform: the interactive loop (real time) or a
// scripted/headless run (virtual clock, fixed steps of 1/60 s, as fast as the
// machine allows).

#include <cstdint>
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

}  // namespace engine
