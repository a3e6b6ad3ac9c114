/*
 * Starts a game from its command line options, drives it to its end and turns the result into an
 * exit code. launch prepares files, clock, random seed, fonts, sound and the window hook before
 * the application starts; after that, Loop runs script commands, answers lines from standard input
 * or hands over to RealTimeLoop. Platform events and script commands meet in the one Director and
 * its EventDispatcher, so both kinds of input reach the game the same way. SteppedRun puts the
 * same launch and Loop in the hands of an outside caller. Both routes finish by switching off
 * background texture loading and clearing the window hook.
 */
#include "engine/platform/Runner.h"

#include <sys/stat.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "engine/core/AudioEngine.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/FileUtils.h"
#include "engine/core/TextureCache.h"
#include "engine/platform/Automation.h"
#include "engine/platform/RealTimeLoop.h"
#include "engine/render/Image.h"
#include "engine/text/Label.h"

namespace engine {
namespace {

// Creates each folder along the path in turn, as mkdir makes only one level. For "/a/b" it makes
// "/a/" and then "/a/b/". An empty path gives false, because stat finds nothing there.
bool makeDirs(const std::string& path) {
    std::string cur;
    std::stringstream ss(path);
    std::string part;
    if (!path.empty() && path[0] == '/') cur = "/";
    while (std::getline(ss, part, '/')) {
        // Doubled slashes give empty parts, which add nothing to the path.
        if (part.empty()) continue;
        cur += part + "/";
        // The result is ignored because mkdir also fails on a folder that already exists. The stat
        // at the end decides whether the whole path is usable.
        mkdir(cur.c_str(), 0755);
    }
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Accepts the text only if strtod used all of it: "12a" stops at the "a", an empty string uses
// nothing, and "inf" and "nan" fail the finite test. Forms such as "1e3" pass as 1000.
bool parseNumber(const char* s, double& out) {
    char* end = nullptr;
    out = std::strtod(s, &end);
    return end && *end == 0 && end != s && std::isfinite(out);
}

// A whole number within [lo, hi], checked before any conversion to an integer type.
bool parseWhole(const char* s, double lo, double hi, double& out) {
    // The range is tested on the double, so callers can cast the result afterwards without
    // overflow. "2.5" fails the floor comparison, and "3.0" passes as 3.
    return parseNumber(s, out) && out >= lo && out <= hi && std::floor(out) == out;
}

// The latest second the clock may start at: the end of the year 9999.
constexpr double kMaxEpoch = 253402300799.0;
// The bounds --play is checked against. The usage text and the --play error message spell out the
// same numbers, so a change here has to be made there too.
constexpr int kLastLevel = 630, kStages = 3;

// Runs commands and delivers events for one run, and remembers whether any command failed.
// SteppedRun uses it without calling run(), through answer() and deliverEvents().
class Loop {
public:
    // Keeps references only, the options included, so all three arguments must outlive the Loop.
    Loop(Application& app, Platform& platform, const RunOptions& o) : app_(app), platform_(platform), opts_(o) {}

    // Returns the exit code: 0 for a good run, 1 when a command or the final dump failed, 2 when
    // the script could not be read or parsed.
    int run() {
        Director* d = Director::getInstance();
        std::vector<ScriptCommand> script;
        bool scripted = !opts_.scriptFile.empty();
        // Tested before any file is opened, since "-" stands for standard input here and not for a
        // file name.
        if (opts_.scriptFile == "-") {
            runInteractive();
            if (!opts_.dumpOnExit.empty()) writeDump(opts_.dumpOnExit);
            return failed_ ? 1 : 0;
        }
        if (scripted) {
            std::ifstream f(opts_.scriptFile);
            if (!f) {
                std::fprintf(stderr, "kelbo: cannot read script %s\n", opts_.scriptFile.c_str());
                return 2;
            }
            std::stringstream text;
            text << f.rdbuf();
            std::string err;
            // The whole script is parsed before the first command runs, so a mistake on the last
            // line stops the run before the game has moved at all.
            if (!parseScript(text.str(), script, err)) {
                std::fprintf(stderr, "kelbo: %s\n", err.c_str());
                return 2;
            }
        }
        if (scripted || platform_.isHeadless()) {
            for (auto& c : script) {
                // The game can end in the middle of a script, by a quit command or by itself; the
                // commands left over are then dropped.
                if (d->isEnded()) break;
                execute(c);
            }
            // A headless run without a script would never end: it needs a script.
        } else {
            RealTimeLoop(platform_, [this] { handleEvents(); }).run();
        }
        // Written before the exit code is worked out, because a dump that cannot be written sets
        // failed_ as well.
        if (!opts_.dumpOnExit.empty()) writeDump(opts_.dumpOnExit);
        return failed_ ? 1 : 0;
    }

private:
    // Commands arrive one line at a time on standard input and each gets one
    // line of answer on standard output: "ok", the dump itself for "dump -",
    // or "error: ..." for a line that does not parse (the run goes on). A
    // driving program can so look at the screen before it decides its next
    // tap. The run ends at "quit", at the end of input or when the game ends.
    void runInteractive() {
        Director* d = Director::getInstance();
        std::string line;
        int number = 0;
        // The end of the game is tested first, so that after "quit" the loop does not block
        // waiting for another line.
        while (!d->isEnded() && std::getline(std::cin, line)) {
            ++number;
            std::string reply = answer(line, number);
            std::fwrite(reply.data(), 1, reply.size(), stdout);
            std::fputc('\n', stdout);
            // Output to a pipe is buffered, so without the flush a driving program could wait
            // forever for an answer still held in this process.
            std::fflush(stdout);
        }
    }

public:
    // The answer to one line of input: "ok", the dump for "dump -", or
    // "error: ..." for a line that does not parse ("input line N: ...") or
    // a command that failed.
    std::string answer(const std::string& line, int number) {
        std::vector<ScriptCommand> cmds;
        std::string err;
        if (!parseScript(line, cmds, err)) return "error: input line " + std::to_string(number) + ": " + err;
        // A line that parses to no command still gets its answer, which keeps one reply for each
        // line read.
        if (cmds.empty()) return "ok";
        // Handled here because execute would pass "-" to writeDump as a path; the document itself
        // has to be the reply.
        if (cmds[0].kind == ScriptCommand::Kind::Dump && cmds[0].text == "-") return buildDump();
        // Only the error text is cleared, so an old failure does not show in this answer. failed_
        // stays set and still decides the exit status.
        error_.clear();
        execute(cmds[0]);
        return error_.empty() ? "ok" : "error: " + error_;
    }

    // One fixed step of a scripted run. Input is delivered and the clock moved before the director
    // runs, so the step already sees both; the result is presented last.
    void frame(double dt) {
        handleEvents();
        Clock::advance(dt);
        Director::getInstance()->mainLoop(float(dt));
        platform_.present();
    }
    void frames(int n) {
        // The director is asked before each step, so a long wait stops at the step in which the
        // game ends.
        for (int i = 0; i < n && !Director::getInstance()->isEnded(); ++i) frame(opts_.step);
    }
    // Opens the private event handling to SteppedRun, which needs it inside its real-time frames
    // and between them.
    void deliverEvents() { handleEvents(); }

private:

    // Takes the platform's pending events and passes each on to the dispatcher, the director or
    // the application. Scripted frames and real-time passes both come through here.
    void handleEvents() {
        // The platform appends to the list, so without the clear the events of the last pass would
        // be delivered again.
        events_.clear();
        platform_.pollEvents(events_);
        Director* d = Director::getInstance();
        GLView* view = d->getOpenGLView();
        for (auto& e : events_) {
            // The dispatcher works in design coordinates while the platform reports window
            // positions. Before a view exists the position goes through unchanged.
            Vec2 p = view ? view->windowToDesign(e.windowPos) : e.windowPos;
            switch (e.type) {
                case PlatformEvent::Type::TouchBegan: d->getEventDispatcher()->dispatchTouch(TouchPhase::BEGAN, e.touchId, p); break;
                case PlatformEvent::Type::TouchMoved: d->getEventDispatcher()->dispatchTouch(TouchPhase::MOVED, e.touchId, p); break;
                case PlatformEvent::Type::TouchEnded: d->getEventDispatcher()->dispatchTouch(TouchPhase::ENDED, e.touchId, p); break;
                case PlatformEvent::Type::TouchCancelled: d->getEventDispatcher()->dispatchTouch(TouchPhase::CANCELLED, e.touchId, p); break;
                case PlatformEvent::Type::KeyPressed: d->getEventDispatcher()->dispatchKey(e.key, true); break;
                case PlatformEvent::Type::KeyReleased: d->getEventDispatcher()->dispatchKey(e.key, false); break;
                // This only tells the director to end; the events left in this batch are still
                // delivered.
                case PlatformEvent::Type::Quit: d->end(); break;
                case PlatformEvent::Type::EnterBackground: app_.applicationDidEnterBackground(); break;
                case PlatformEvent::Type::EnterForeground: app_.applicationWillEnterForeground(); break;
                case PlatformEvent::Type::FocusLost: app_.applicationDidLoseFocus(); break;
                case PlatformEvent::Type::FocusGained: app_.applicationDidGainFocus(); break;
                case PlatformEvent::Type::Scroll: d->getEventDispatcher()->dispatchScroll(p, e.scroll); break;
                case PlatformEvent::Type::Resized:
                    if (view) {
                        // The event carries no size, so the current one is read from the platform.
                        Size s = platform_.getFrameSize();
                        view->setFrameSize(s.width, s.height);
                    }
                    break;
            }
        }
    }

    // A command that could not do its work: said on standard error, answered
    // as an error in an interactive run, and the run's exit status is 1.
    void fail(const std::string& what) {
        std::fprintf(stderr, "kelbo: %s\n", what.c_str());
        // error_ belongs to the current command and is cleared by answer(), while failed_ lasts
        // for the rest of the run.
        error_ = what;
        failed_ = true;
    }

    // Serves both the dump command and --dump-on-exit. A failed write goes through fail() and so
    // turns the exit status into 1.
    void writeDump(const std::string& path) {
        const std::string doc = buildDump();
        std::string err;
        if (!writeAutomationFile(path, doc.data(), doc.size(), err)) fail("dump " + err);
    }

    void screenshot(const std::string& path) {
        Image img;
        Renderer* r = platform_.getRenderer();
        if (platform_.isHeadless()) {
            // Headless runs draw nothing; the script goes on.
            std::fprintf(stderr, "kelbo: screenshot %s: no frame pixels (headless runs draw nothing)\n", path.c_str());
            // Returns without calling fail(), so a script that takes screenshots still exits with
            // 0 in a headless run.
            return;
        }
        std::vector<uint8_t> png;
        // The order matters: the renderer must exist before pixels are read, and the pixels must
        // be read before they are encoded. The first step that fails skips the rest.
        if (!r || !r->readFramePixels(img) || !imagecodec::encodePNG(img, png)) {
            fail("screenshot " + path + ": the window gave no frame pixels");
            return;
        }
        std::string err;
        if (!writeAutomationFile(path, png.data(), png.size(), err)) fail("screenshot " + err);
    }

    // Carries out one command. Commands that act as player input also run the frames the game
    // needs to react, while background, foreground, host, screenshot, dump and quit run none.
    void execute(const ScriptCommand& c) {
        Director* d = Director::getInstance();
        EventDispatcher* ev = d->getEventDispatcher();
        switch (c.kind) {
            case ScriptCommand::Kind::Tap:
                ev->dispatchTouch(TouchPhase::BEGAN, 0, {c.x1, c.y1});
                // A frame between press and release lets the game see the touch held down. A tap
                // therefore takes two steps, 1/30 s of virtual time at the default step.
                frames(1);
                ev->dispatchTouch(TouchPhase::ENDED, 0, {c.x1, c.y1});
                frames(1);
                break;
            case ScriptCommand::Kind::Drag: {
                // Turns the duration into whole steps: 0.5 s at 1/60 s gives 30. At least one step
                // is kept, as n is the divisor below and a drag of 0 s would otherwise send no
                // move.
                int n = std::max(1, int(std::lround(c.seconds / opts_.step)));
                ev->dispatchTouch(TouchPhase::BEGAN, 0, {c.x1, c.y1});
                for (int i = 1; i <= n; ++i) {
                    frames(1);
                    // Runs from 1/n up to exactly 1, so the last move lands on the end point just
                    // before the touch is released there.
                    float t = float(i) / float(n);
                    ev->dispatchTouch(TouchPhase::MOVED, 0, {c.x1 + (c.x2 - c.x1) * t, c.y1 + (c.y2 - c.y1) * t});
                }
                ev->dispatchTouch(TouchPhase::ENDED, 0, {c.x2, c.y2});
                frames(1);
                break;
            }
            case ScriptCommand::Kind::Wait:
                // Rounded to the nearest step: 0.1 s runs 6 frames, while 0.005 s is 0.3 of a step
                // and runs none.
                frames(int(std::lround(c.seconds / opts_.step)));
                break;
            case ScriptCommand::Kind::Back:
                // Press and release are both sent before the frame, so the game handles the whole
                // key stroke in a single step.
                ev->dispatchKey(KeyCode::KEY_ESCAPE, true);
                ev->dispatchKey(KeyCode::KEY_ESCAPE, false);
                frames(1);
                break;
            case ScriptCommand::Kind::Background:
                app_.applicationDidEnterBackground();
                break;
            case ScriptCommand::Kind::Foreground:
                app_.applicationWillEnterForeground();
                break;
            case ScriptCommand::Kind::Host:
                app_.onHostCommand(c.text);
                break;
            case ScriptCommand::Kind::Screenshot:
                screenshot(c.text);
                break;
            case ScriptCommand::Kind::Dump:
                writeDump(c.text);
                break;
            case ScriptCommand::Kind::Quit:
                // Nothing is torn down here; the loops that read commands see isEnded() before
                // they take the next one.
                d->end();
                break;
        }
    }

    Application& app_;
    Platform& platform_;
    const RunOptions& opts_;
    // Kept as a member so its storage is reused from one pass to the next.
    std::vector<PlatformEvent> events_;
    bool failed_ = false;
    std::string error_;  // what the last command failed at, for its answer
};

}  // namespace

std::string runOptionsUsage() {
    return "usage: kelbo [--headless] [--data-dir DIR] [--resources DIR] [--seed N] [--epoch SECONDS]\n"
           "             [--script FILE|-] [--window WxH] [--dump-on-exit FILE] [--play LEVEL STAGE]\n"
           "             [--help] [--version]\n"
           "\n"
           "  --headless           run without a window (needs a script)\n"
           "  --data-dir DIR       keep the save in DIR (default $XDG_DATA_HOME/kelbo,\n"
           "                       else ~/.local/share/kelbo)\n"
           "  --resources DIR      read the game's pictures, sounds and texts from DIR\n"
           "  --seed N             seed the random numbers (0 to 4294967295)\n"
           "  --epoch SECONDS      start the virtual clock of scripted runs at SECONDS since 1970\n"
           "  --script FILE        run the commands in FILE; - reads them from standard input\n"
           "                       and answers each with one line\n"
           "  --window WxH         window size in pixels, e.g. 720x1560\n"
           "  --dump-on-exit FILE  write the state and the node tree to FILE at the end\n"
           "  --play LEVEL STAGE   start a shift of LEVEL (1-630) and STAGE (1-3) directly\n"
           "  --help               print this and exit\n"
           "  --version            print the version and exit\n";
}

// Reads the arguments from left to right, so a repeated option takes its last value. On a bad
// argument it stops with a message in error, and the options read up to then stay set in o.
bool parseRunOptions(int argc, char** argv, RunOptions& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Checks that n values follow the option before they are read. With argc 3 and --play at
        // index 1, 1 + 2 reaches argc, so the second value is not there and the parse fails.
        auto need = [&](int n) {
            if (i + n >= argc) {
                error = a + " needs " + std::to_string(n) + " value(s)";
                return false;
            }
            return true;
        };
        double v = 0, v2 = 0;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--data-dir" || a == "--resources" || a == "--script" || a == "--dump-on-exit") {
            if (!need(1)) return false;
            // The next argument is taken as it stands, even when it looks like an option itself.
            std::string val = argv[++i];
            if (a == "--data-dir") o.dataDir = val;
            else if (a == "--resources") o.resourceDir = val;
            else if (a == "--script") o.scriptFile = val;
            else o.dumpOnExit = val;
        } else if (a == "--seed") {
            // The index moves only when a value is there, because need() is evaluated first. Its
            // general message is then replaced by the more precise one below.
            if (!need(1) || !parseWhole(argv[++i], 0, 4294967295.0, v)) {
                error = "--seed needs a whole number from 0 to 4294967295";
                return false;
            }
            o.hasSeed = true;
            o.seed = unsigned(v);
        } else if (a == "--window") {
            if (!need(1)) return false;
            int w = 0, h = 0;
            char x = 0;
            std::istringstream in(argv[++i]);
            // For "720x1560" the stream yields 720, the character x and 1560. Both sides must lie
            // between 100 and 16384.
            if (!(in >> w >> x >> h) || x != 'x' || w < 100 || h < 100 || w > 16384 || h > 16384) {
                error = "--window needs WIDTHxHEIGHT, e.g. 720x1560";
                return false;
            }
            o.window = Size(float(w), float(h));
        } else if (a == "--play") {
            if (!need(2) || !parseWhole(argv[i + 1], 1, kLastLevel, v) || !parseWhole(argv[i + 2], 1, kStages, v2)) {
                error = "--play needs a level 1..630 and a stage 1..3";
                return false;
            }
            // Both values were read by offset above, so the index is moved past them only once
            // they are known to be good.
            i += 2;
            o.playLevel = int(v);
            o.playStage = int(v2);
        } else if (a == "--epoch") {
            if (!need(1) || !parseWhole(argv[++i], 0, kMaxEpoch, v)) {
                error = "--epoch needs whole seconds since 1970, from 0 to 253402300799";
                return false;
            }
            o.epoch = int64_t(v);
        } else {
            error = "unknown argument " + a;
            return false;
        }
    }
    return true;
}

namespace {
// Everything a run needs before its first frame; 0, or an exit code.
int launch(Application& app, Platform& platform, const RunOptions& o) {
    FileUtils* fu = FileUtils::getInstance();
    // With --resources the given folder becomes the whole search path; otherwise the default of
    // FileUtils stays in force.
    if (!o.resourceDir.empty()) fu->setSearchPaths({o.resourceDir});
    if (!o.dataDir.empty()) {
        // Resolved once, here: a relative writable path would later be
        // looked up among the resource folders like a packaged file.
        std::error_code ec;
        const std::string dataDir = std::filesystem::absolute(o.dataDir, ec).lexically_normal().string();
        if (ec || !makeDirs(dataDir)) {
            std::fprintf(stderr, "kelbo: cannot create data directory %s\n", o.dataDir.c_str());
            return 2;
        }
        fu->setWritablePath(dataDir);
    } else {
        makeDirs(fu->getWritablePath());
    }
    // Script commands advance time themselves in fixed steps, so these runs need a clock that
    // moves only when told to. The choice is made before the application starts, so its launch
    // code already reads the right clock.
    if (platform.isHeadless() || !o.scriptFile.empty())
        Clock::useVirtual(o.epoch);
    else
        Clock::useSystem();
    // Seeded before the application launches, so numbers drawn during its start repeat as well.
    if (o.hasSeed) std::srand(o.seed);

    // Text and sound come from the platform when it has them (headless keeps
    // the deterministic metrics and the silent backend).
    if (auto fonts = platform.createFontBackend()) Label::setFontBackend(std::move(fonts));
    if (auto audio = platform.createAudioBackend()) AudioEngine::getInstance()->setBackend(std::move(audio));

    Size window = o.window;
    // The hook outlives this function (it stays until the run ends).
    auto noWindow = std::make_shared<bool>(false);
    // Runs when the application creates its GLView, which is the moment the real window is opened.
    // It holds a reference to the platform, so it has to be cleared before the platform goes away.
    GLView::setCreateHook([&platform, window, noWindow](GLView* view) {
        *noWindow = !platform.createWindow(view->getViewName(), window, Application::getGLContextAttrs());
        // Asked for after the window exists, since the requested size may be zero and the platform
        // then picks its own.
        Size s = platform.getFrameSize();
        view->setFrameSize(s.width, s.height);
    });
    // Played by hand, textures decode on worker threads and reach the GPU a
    // few per frame; scripted runs keep decoding at first draw, so that their
    // frames do not depend on how fast the workers are.
    const bool realTime = !platform.isHeadless() && o.scriptFile.empty();
    if (realTime && platform.canRunWorkerThreads()) TextureCache::getInstance()->setBackgroundLoading(true);
    app.setPlatform(&platform);
    // Must come before the launch below: the window hook reads these attributes when the view is
    // created.
    app.initGLContextAttrs();
    Director* d = Director::getInstance();
    d->setRenderer(platform.getRenderer());
    if (!app.applicationDidFinishLaunching()) return 1;
    // Without a window the game would run unseen; say why and stop.
    if (*noWindow) {
        std::string why = platform.getError();
        std::fprintf(stderr, "kelbo: cannot open a window: %s\n", why.empty() ? "no display or no OpenGL" : why.c_str());
        GLView::setCreateHook(nullptr);
        return 1;
    }
    // Set a second time because a platform may build its renderer only together with the window,
    // as the desktop one does. The pointer read before the launch may then be out of date.
    d->setRenderer(platform.getRenderer());
    return 0;
}
}  // namespace

// Launches, runs the loop only if that worked, and cleans up in either case. The hook refers to
// the caller's platform and must not stay behind after the return.
int runApplication(Application& app, Platform& platform, const RunOptions& o) {
    int rc = launch(app, platform, o);
    if (rc == 0) rc = Loop(app, platform, o).run();
    TextureCache::getInstance()->setBackgroundLoading(false);
    GLView::setCreateHook(nullptr);
    return rc;
}

// Holds all that a stepped run keeps between calls: the command side in loop and the frame side in
// realTime, joined by the event delivery they share.
class SteppedRun::Impl {
public:
    // The parameter is called o so that "options" in the list means the member copy. Loop keeps a
    // reference to it, and a reference to the caller's object could outlive that object.
    Impl(Application& app, Platform& platform, const RunOptions& o)
        : options(o), app(app), platform(platform), loop(app, platform, options),
          realTime(platform, [this] { loop.deliverEvents(); }) {
        // The caller paces the frames (a browser's animation frames).
        realTime.setTime(defaultTime(), [](double) {});
    }
    // Gives seconds counted from the moment of this call. The origin is copied into the returned
    // function, which therefore depends on nothing else.
    static RealTimeLoop::TimeSource defaultTime() {
        const auto origin = std::chrono::steady_clock::now();
        return [origin] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - origin).count(); };
    }
    RunOptions options;
    Application& app;
    Platform& platform;
    Loop loop;
    RealTimeLoop realTime;
    // Lines received so far, used for the "input line N" part of error answers.
    int lines = 0;
};

// Only builds the parts; the application is not touched until start().
SteppedRun::SteppedRun(Application& app, Platform& platform, const RunOptions& options)
    : impl_(std::make_unique<Impl>(app, platform, options)) {}

// Does the same cleanup as the end of runApplication, also when start() failed or was not called.
SteppedRun::~SteppedRun() {
    TextureCache::getInstance()->setBackgroundLoading(false);
    GLView::setCreateHook(nullptr);
}

int SteppedRun::start() { return launch(impl_->app, impl_->platform, impl_->options); }

void SteppedRun::frame() {
    if (!isEnded()) impl_->realTime.runFrame();
}

// The sleep stays empty when the clock is replaced, because setTime takes both and the caller
// still paces the frames.
void SteppedRun::setTime(std::function<double()> now) {
    impl_->realTime.setTime(std::move(now), [](double) {});
}

void SteppedRun::deliverEvents() {
    if (!isEnded()) impl_->loop.deliverEvents();
}

// The count goes up before the line is answered, so the first line is number 1; blank lines count
// too.
std::string SteppedRun::command(const std::string& line) { return impl_->loop.answer(line, ++impl_->lines); }

bool SteppedRun::isEnded() const { return Director::getInstance()->isEnded(); }

}  // namespace engine
