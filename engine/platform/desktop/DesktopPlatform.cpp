/*
 * Connects the engine to an SDL window with an OpenGL context. createWindow brings up video,
 * window, context and renderer in that order, and the destructor takes them down in reverse.
 * Settings made before the window exists, such as vsync and frame capture, are remembered and
 * applied once it does. pollEvents drains SDL's queue through translateEvent, which turns mouse
 * and finger input into one kind of touch and keeps the background, mouse and finger state that
 * makes the events pair up. A change of size is passed to the renderer through updateDrawableSize.
 */
#include "engine/platform/desktop/DesktopPlatform.h"

#include <SDL.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/platform/desktop/SdlAudioBackend.h"
#include "engine/platform/desktop/SdlFontBackend.h"

namespace engine {
namespace {

// The portrait shape of the design (640 x 1385).
constexpr float kPhoneAspect = 640.0f / 1385.0f;
// Share of the usable screen height the window takes, leaving room for its frame.
constexpr float kScreenHeightShare = 0.92f;

// Unset, empty and "0" count as off; any other text, even "no", counts as on.
bool envFlag(const char* name) {
    const char* v = std::getenv(name);
    return v && *v && std::strcmp(v, "0") != 0;
}

// Handed to the renderer, which looks up its GL functions through it. The context must be current
// by then, as some systems return addresses that belong to a context.
void* loadGL(const char* name) { return SDL_GL_GetProcAddress(name); }

// Keys the engine has no use for become KEY_NONE, which translateEvent drops.
KeyCode mapKey(SDL_Keycode k, SDL_Scancode sc) {
    // The back key is recognised by its scancode, before the switch on key codes.
    if (sc == SDL_SCANCODE_AC_BACK) return KeyCode::KEY_BACK;
    switch (k) {
        case SDLK_ESCAPE: return KeyCode::KEY_ESCAPE;
        case SDLK_BACKSPACE: return KeyCode::KEY_BACKSPACE;
        case SDLK_PAUSE: return KeyCode::KEY_PAUSE;
        case SDLK_SCROLLLOCK: return KeyCode::KEY_SCROLL_LOCK;
        case SDLK_PRINTSCREEN: return KeyCode::KEY_PRINT;
        case SDLK_SYSREQ: return KeyCode::KEY_SYSREQ;
        case SDLK_TAB: return KeyCode::KEY_TAB;
        case SDLK_RETURN: return KeyCode::KEY_RETURN;
        case SDLK_SPACE: return KeyCode::KEY_SPACE;
        case SDLK_p: return KeyCode::KEY_P;
        default: return KeyCode::KEY_NONE;
    }
}

}  // namespace

// Read once here, so the variable has to be set before the platform is constructed.
DesktopPlatform::DesktopPlatform() { hidden_ = envFlag("KELBO_HIDDEN_WINDOW"); }

// The renderer goes first and with its context current, because its GL objects can be released
// only there. The context follows, then its window, then the SDL subsystems.
DesktopPlatform::~DesktopPlatform() {
    if (context_) SDL_GL_MakeCurrent(window_, context_);
    renderer_.reset();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    // Quits only what createWindow initialised, since SDL counts the users of each subsystem.
    if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Sets what the next window and context will ask for. It is called once for each attempt in
// createWindow.
void DesktopPlatform::setContextAttributes(const GLContextAttrs& a, bool gles) {
    // Clears what an earlier attempt left behind, so the desktop try does not inherit the ES
    // profile.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, a.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, a.greenBits);
#ifdef __GLIBC__
    // Blocks of a megabyte and more (textures held by a software GL driver,
    // decoded pictures) are mapped and given back to the system when freed.
    // Left to glibc's sliding threshold they moved into the heap after the
    // first was freed, and every map -> shift -> map round trip left the
    // process a few megabytes bigger.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, a.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, a.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, a.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, a.stencilBits);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, a.multisamplingCount > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, a.multisamplingCount);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Asks for OpenGL ES 2.0, or for desktop OpenGL 2.1 with the compatibility profile.
    if (gles) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    }
}

// Opens the window and makes it ready to draw. On failure it returns false with the reason in
// error_.
bool DesktopPlatform::createWindow(const std::string& title, const Size& frameSize, const GLContextAttrs& attrs) {
    if (window_) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error_ = std::string("SDL video: ") + SDL_GetError();
        return false;
    }
    // Set at once, so the destructor shuts the subsystems down even if a later step fails.
    videoInit_ = true;
    // With no display SDL falls back to drawing off screen; a window meant to
    // be seen would then run unseen. Only a hidden window, or a driver the
    // user asked for, may do that.
    const char* driver = SDL_GetCurrentVideoDriver();
    bool unseen = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    if (unseen && !hidden_ && !std::getenv("SDL_VIDEODRIVER")) {
        error_ = "no display to show a window on (set DISPLAY or WAYLAND_DISPLAY)";
        return false;
    }
    // One side of zero or less is enough for both to be chosen here. With a usable height of 1024
    // the window gets int(1024 * 0.92) = 942 high and lround(942 * 640 / 1385) = 435 wide.
    int w = int(frameSize.width), h = int(frameSize.height);
    if (w <= 0 || h <= 0) {
        // Filled in beforehand so there is a size to work with if SDL cannot report the display
        // bounds.
        SDL_Rect usable{0, 0, 1280, 1024};
        SDL_GetDisplayUsableBounds(0, &usable);
        h = std::max(200, int(usable.h * kScreenHeightShare));
        w = std::max(100, int(std::lround(h * kPhoneAspect)));
    }
    // With high DPI allowed the drawable can have more pixels than the window has units, which is
    // why the two sizes are read separately below.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= hidden_ ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    // The context attributes must be set before the window exists (the
    // visual is chosen from them on X11), so try ES first on one window and
    // fall back to desktop GL on a fresh one.
    bool tryES = !(std::getenv("KELBO_GL") && std::strcmp(std::getenv("KELBO_GL"), "desktop") == 0);
    // Attempt 0 asks for ES and attempt 1 for desktop GL; the loop ends as soon as a context
    // exists. When both fail, error_ holds the message of the last one.
    for (int attempt = tryES ? 0 : 1; attempt < 2 && !context_; ++attempt) {
        bool gles = attempt == 0;
        setContextAttributes(attrs, gles);
        window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
        if (!window_) {
            error_ = std::string("SDL window: ") + SDL_GetError();
            continue;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (context_) {
            gles_ = gles;
        } else {
            error_ = std::string("GL context: ") + SDL_GetError();
            SDL_DestroyWindow(window_);
            // Cleared so that a failed call does not look like an open window to the test at the
            // top or to the destructor.
            window_ = nullptr;
        }
    }
    if (!context_) return false;
    // The swap interval and the renderer's set-up below both act on the current context.
    SDL_GL_MakeCurrent(window_, context_);
    SDL_GL_SetSwapInterval(vsync_ ? 1 : 0);

    renderer_ = std::make_unique<GLRenderer>();
    if (!renderer_->init(&loadGL, gles_)) {
        error_ = "renderer: " + renderer_->getError();
        renderer_.reset();
        return false;
    }
    renderer_->setFrameCapture(frameCapture_);
    // GetString may return null, which a std::string cannot be built from, hence the "?" below.
    const GLubyte* version = renderer_->gl().GetString(GL_VERSION);
    const GLubyte* rendererName = renderer_->gl().GetString(GL_RENDERER);
    glDescription_ = std::string(version ? reinterpret_cast<const char*>(version) : "?") + " / " +
                     (rendererName ? reinterpret_cast<const char*>(rendererName) : "?");
    // Possible only now: without a renderer this call returns at once.
    updateDrawableSize();
    return true;
}

// Before the context exists the wish is only stored, and createWindow applies it.
void DesktopPlatform::setVSync(bool on) {
    vsync_ = on;
    if (context_) SDL_GL_SetSwapInterval(on ? 1 : 0);
}

// Stored in the same way for a renderer that does not exist yet.
void DesktopPlatform::setFrameCapture(bool on) {
    frameCapture_ = on;
    if (renderer_) renderer_->setFrameCapture(on);
}

// The size in window units, the same units as mouse positions; zero when there is no window.
Size DesktopPlatform::getFrameSize() const {
    if (!window_) return Size();
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return Size(float(w), float(h));
}

// The size in pixels, which can be larger than getFrameSize on a high DPI display.
void DesktopPlatform::getDrawableSize(int& w, int& h) const {
    w = h = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
}

// Gives the renderer both sizes, so it can relate window units to pixels. Whatever changes the
// window's size has to end here.
void DesktopPlatform::updateDrawableSize() {
    if (!renderer_) return;
    int w = 0, h = 0;
    getDrawableSize(w, h);
    renderer_->setDrawableSize(w, h, getFrameSize());
}

void DesktopPlatform::toggleFullscreen() {
    if (!window_) return;
    fullscreen_ = !fullscreen_;
    // The desktop variant covers the screen without changing the display mode; 0 returns to a
    // normal window.
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    updateDrawableSize();
}

void DesktopPlatform::makeCurrent() {
    if (window_ && context_) SDL_GL_MakeCurrent(window_, context_);
}

void DesktopPlatform::setWindowSize(int w, int h) {
    if (!window_) return;
    SDL_SetWindowSize(window_, w, h);
    updateDrawableSize();
}

// Maps SDL's finger ids, which can be any number, to small touch ids. An unknown finger gets a new
// id only when allocate is set, otherwise -1.
int DesktopPlatform::touchSlot(int64_t fingerId, bool allocate) {
    auto it = fingers_.find(fingerId);
    if (it != fingers_.end()) return it->second;
    if (!allocate) return -1;
    // The lowest id not in use, so a single finger is always touch 0 like the mouse.
    int id = 0;
    // Tries 0, 1, 2 and so on until no finger holds the number. With 0 and 2 in use, 0 is taken
    // and 1 is free; the break comes before the increment, so id stays 1.
    for (bool taken = true; taken; ++id) {
        taken = false;
        for (auto& f : fingers_)
            if (f.second == id) taken = true;
        if (!taken) break;
    }
    fingers_[fingerId] = id;
    return id;
}

// Turns one SDL event into no, one or two platform events appended to out. The flags it keeps
// ensure that a touch or a background change is not reported twice.
void DesktopPlatform::translateEvent(const SDL_Event& e, std::vector<PlatformEvent>& out) {
    PlatformEvent pe;
    // Pushes a copy of pe, so the position, key or touch id must be filled in before the call.
    auto push = [&](PlatformEvent::Type t) {
        pe.type = t;
        out.push_back(pe);
    };
    switch (e.type) {
        case SDL_QUIT:
            push(PlatformEvent::Type::Quit);
            break;
        case SDL_APP_DIDENTERBACKGROUND:
            // Several SDL events can report the same change, for example a window both minimised
            // and hidden. The flag lets only the first through, so enter and leave alternate.
            if (!background_) {
                background_ = true;
                push(PlatformEvent::Type::EnterBackground);
            }
            break;
        case SDL_APP_WILLENTERFOREGROUND:
            if (background_) {
                background_ = false;
                push(PlatformEvent::Type::EnterForeground);
            }
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    push(PlatformEvent::Type::Quit);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // The renderer learns the new size before the engine hears of it, so the next
                    // draw already fits.
                    updateDrawableSize();
                    push(PlatformEvent::Type::Resized);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    // The button may be released while the window is out of sight. The touch is
                    // cancelled ahead of the background event, and later motion is ignored until a
                    // new press.
                    if (mouseDown_) {
                        mouseDown_ = false;
                        push(PlatformEvent::Type::TouchCancelled);
                    }
                    if (!background_) {
                        background_ = true;
                        push(PlatformEvent::Type::EnterBackground);
                    }
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    push(PlatformEvent::Type::FocusLost);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    push(PlatformEvent::Type::FocusGained);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    if (background_) {
                        background_ = false;
                        push(PlatformEvent::Type::EnterForeground);
                    }
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // F11 and Alt+Enter switch full screen inside the platform.
            bool altEnter = (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) &&
                            (e.key.keysym.mod & KMOD_ALT);
            if (e.key.keysym.sym == SDLK_F11 || altEnter) {
                // Only the first press toggles. Repeats and the release are swallowed too, so the
                // engine sees nothing of these keys.
                if (e.type == SDL_KEYDOWN && !e.key.repeat) toggleFullscreen();
                break;
            }
            // A held key is reported to the engine as a single press.
            if (e.type == SDL_KEYDOWN && e.key.repeat) break;
            pe.key = mapKey(e.key.keysym.sym, e.key.keysym.scancode);
            if (pe.key == KeyCode::KEY_NONE) break;
            push(e.type == SDL_KEYDOWN ? PlatformEvent::Type::KeyPressed : PlatformEvent::Type::KeyReleased);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as finger events; SDL's mouse copies of them are skipped.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            pe.windowPos = Vec2(float(e.button.x), float(e.button.y));
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                if (mouseDown_) break;
                mouseDown_ = true;
                push(PlatformEvent::Type::TouchBegan);
            } else {
                // A release without a known press is dropped, for instance after the touch was
                // cancelled by minimising.
                if (!mouseDown_) break;
                mouseDown_ = false;
                push(PlatformEvent::Type::TouchEnded);
            }
            break;
        case SDL_MOUSEMOTION:
            // A mouse counts as a touch only while its button is down, so plain hovering sends
            // nothing.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            pe.windowPos = Vec2(float(e.motion.x), float(e.motion.y));
            push(PlatformEvent::Type::TouchMoved);
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            float notches = e.wheel.preciseY;
            // SDL reports reversed values when the system uses natural scrolling; negating them
            // gives one direction everywhere.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            // A purely sideways scroll has no vertical part and is left out.
            if (notches == 0) break;
            pe.scroll = notches;
            pe.windowPos = Vec2(float(e.wheel.mouseX), float(e.wheel.mouseY));
            push(PlatformEvent::Type::Scroll);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are fractions of the window.
            Size s = getFrameSize();
            pe.windowPos = Vec2(e.tfinger.x * s.width, e.tfinger.y * s.height);
            // Only a finger going down may take a new id. Motion or release of an unknown finger
            // gives -1 and is dropped.
            int id = touchSlot(int64_t(e.tfinger.fingerId), e.type == SDL_FINGERDOWN);
            if (id < 0) break;
            pe.touchId = id;
            if (e.type == SDL_FINGERDOWN) {
                push(PlatformEvent::Type::TouchBegan);
            } else if (e.type == SDL_FINGERMOTION) {
                push(PlatformEvent::Type::TouchMoved);
            } else {
                // Frees the number for the next finger; pe already holds its own copy for the
                // event below.
                fingers_.erase(int64_t(e.tfinger.fingerId));
                push(PlatformEvent::Type::TouchEnded);
            }
            break;
        }
        default:
            break;
    }
}

void DesktopPlatform::pollEvents(std::vector<PlatformEvent>& out) {
    // Without SDL video there is no event queue to read.
    if (!videoInit_) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) translateEvent(e, out);
}

// Reads SDL's own window flags rather than background_, so it is right even before the matching
// event has been polled.
bool DesktopPlatform::isVisible() const {
    if (!window_) return false;
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
}

void DesktopPlatform::present() {
    // With vsync on, this call may wait for the display and so pace the frames.
    if (window_ && context_) SDL_GL_SwapWindow(window_);
}

// Each call makes a new backend that belongs to the caller.
std::unique_ptr<AudioBackend> DesktopPlatform::createAudioBackend() { return std::make_unique<SdlAudioBackend>(); }

std::unique_ptr<FontBackend> DesktopPlatform::createFontBackend() { return std::make_unique<SdlFontBackend>(); }

void DesktopPlatform::setWindowIcon(const Image& icon) {
    // The check also keeps an empty picture from being wrapped as a surface.
    if (!window_ || icon.width <= 0 || icon.height <= 0) return;
    // RGBA bytes in memory order.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(icon.rgba.data()), icon.width,
                                                        icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return;
    // The surface only borrows the pixels of icon, so icon must stay alive up to here. SDL makes
    // its own copy for the window, and the surface can be freed right after.
    SDL_SetWindowIcon(window_, s);
    SDL_FreeSurface(s);
}

void DesktopPlatform::openURL(const std::string& url) {
    // An empty address is ignored, and the outcome of opening one is not reported to the caller.
    if (!url.empty()) SDL_OpenURL(url.c_str());
}

}  // namespace engine
