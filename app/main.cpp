// The kelbo executable: builds the application and runs it on the desktop
// platform, or headless for tests and automation.

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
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
