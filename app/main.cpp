// The kelbo executable: builds the application and runs it on the desktop
// platform, or headless for tests and automation.

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "app/AppDelegate.h"
#include "engine/platform/Runner.h"
#include "engine/platform/headless/HeadlessPlatform.h"

#if defined(KELBO_HAS_DESKTOP) && __has_include("engine/platform/desktop/DesktopPlatform.h")
#include "engine/platform/desktop/DesktopPlatform.h"
#define KELBO_WITH_WINDOW 1
#endif

namespace {
// The generated resources sit next to the executable in the build folder,
// and in the data folder of an installed game (share/kelbo beside bin/).
std::string defaultResourceDir() {
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
    if (n <= 0) return "resources";
    std::string exe(buf, size_t(n));
    std::string dir = exe.substr(0, exe.rfind('/') + 1);
    struct stat st;
    if (stat((dir + "resources").c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return dir + "resources";
    return dir + KELBO_DATA_FROM_BIN;
}

// Builds the platform and the application and runs the game to its end.
int runGame(engine::RunOptions& options) {
    std::unique_ptr<engine::Platform> platform;
#ifdef KELBO_WITH_WINDOW
    if (!options.headless) {
        auto desktop = std::make_unique<engine::DesktopPlatform>();
        // Scripted runs need no visible window; the frames are still drawn for screenshots.
        if (!options.scriptFile.empty() && std::getenv("KELBO_SHOW_WINDOW") == nullptr) desktop->setHiddenWindow(true);
        // Only scripts take screenshots; played by hand, no frame is kept.
        if (options.scriptFile.empty()) desktop->setFrameCapture(false);
        platform = std::move(desktop);
    }
#endif
    if (!platform) {
        if (!options.headless) std::fprintf(stderr, "kelbo: no window support in this build; running headless\n");
        options.headless = true;
        platform = std::make_unique<engine::HeadlessPlatform>();
    }
    AppDelegate app;
    return engine::runApplication(app, *platform, options);
}

// A new language ends the game; played by hand in a window it comes straight
// back in that language, so the player does not take the closing for a crash.
// Scripted and headless runs end there (whoever drives them decides what comes
// next) unless KELBO_RESTART_ON_LANGUAGE=1 asks for the restart.
bool restartWanted(const engine::RunOptions& options) {
    if (!AppDelegate::restartRequested) return false;
    const char* force = std::getenv("KELBO_RESTART_ON_LANGUAGE");
    if (force && std::strcmp(force, "1") == 0) return true;
    return !options.headless && options.scriptFile.empty();
}

// Replaces this process with a fresh start of the same executable and the same
// arguments; returns only when that fails.
void restart(char** argv) {
    std::fflush(stdout);
    std::fflush(stderr);
    execv("/proc/self/exe", argv);
    std::fprintf(stderr, "kelbo: cannot start again (%s); start the game again to see the new language\n",
                 std::strerror(errno));
}
}  // namespace

int main(int argc, char** argv) {
    engine::RunOptions options;
    std::string error;
    if (!engine::parseRunOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "kelbo: %s\n%s", error.c_str(), engine::runOptionsUsage().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(engine::runOptionsUsage().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("kelbo %s\n", KELBO_VERSION);
        return 0;
    }
    if (options.resourceDir.empty()) options.resourceDir = defaultResourceDir();
    if (options.playLevel != 0) {
        AppDelegate::playLevel = options.playLevel;
        AppDelegate::playStage = options.playStage;
    }
    const int rc = runGame(options);
    // The save is written as it changes; the platform and the window are gone.
    if (rc == 0 && restartWanted(options)) restart(argv);
    return rc;
}
