/*
 * Connects a browser page to the engine: it sizes the canvas, creates the WebGL context and
 * renderer, and turns DOM events into PlatformEvents. Browser callbacks get the platform as
 * userData and append to its queue; pollEvents() later hands the queue over in arrival order.
 * Mouse, background and touch-id state on the platform filters repeats and keeps a touch's id
 * steady from its start to its end. The renderer exists only once createWindow() has succeeded,
 * and the callbacks are registered as its last step.
 */
#include "engine/platform/web/WebPlatform.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/web/WebAudioBackend.h"
#include "engine/platform/web/WebFontBackend.h"

namespace engine {
namespace {

// Selector for the context and the canvas callbacks. It must name the same element as
// Module["canvas"], which kelbo_layout_canvas sizes.
constexpr const char* kCanvas = "#canvas";

// Sizes the canvas to the page: the full height and at most a phone's
// width for it, in CSS pixels, with the device pixel ratio's pixels in its
// drawing buffer. Writes CSS width, height and buffer width, height.
EM_JS(void, kelbo_layout_canvas, (float aspect, int* out), {
    var canvas = Module["canvas"];
    var pageW = Math.max(1, window.innerWidth), pageH = Math.max(1, window.innerHeight);
    var cssH = pageH;
    var cssW = Math.min(pageW, Math.round(cssH * aspect));
    var ratio = window.devicePixelRatio || 1;
    var pxW = Math.max(1, Math.round(cssW * ratio)), pxH = Math.max(1, Math.round(cssH * ratio));
    canvas.style.width = cssW + "px";
    canvas.style.height = cssH + "px";
    if (canvas.width != pxW) canvas.width = pxW;
    if (canvas.height != pxH) canvas.height = pxH;
    HEAP32[out >> 2] = cssW;
    HEAP32[(out >> 2) + 1] = cssH;
    HEAP32[(out >> 2) + 2] = pxW;
    HEAP32[(out >> 2) + 3] = pxH;
});

EM_JS(void, kelbo_open_url, (const char* url), {
    var u = UTF8ToString(url);
    if (u.indexOf("https:") == 0 || u.indexOf("http:") == 0) window.open(u, "_blank", "noopener");
});

EM_JS(void, kelbo_sync_save_if_changed, (), {
    if (Module["kelboSave"]) Module["kelboSave"].syncIfChanged();
});

WebPlatform* self(void* userData) {
    return static_cast<WebPlatform*>(userData);
}

void pushTouch(WebPlatform* p, PlatformEvent::Type type, int id, float x, float y) {
    PlatformEvent e;
    e.type = type;
    e.touchId = id;
    e.windowPos = Vec2(x, y);
    p->push(e);
}

void pushType(WebPlatform* p, PlatformEvent::Type type) {
    PlatformEvent e;
    e.type = type;
    p->push(e);
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* m, void* userData) {
    WebPlatform* p = self(userData);
    // button tells which button changed, which means nothing for a move, so moves skip the test;
    // other buttons are left to the browser.
    if (m->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    float x = float(m->targetX), y = float(m->targetY);
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            // A second press without a release in between starts no second touch.
            if (p->isMouseDown()) break;
            p->setMouseDown(true);
            pushTouch(p, PlatformEvent::Type::TouchBegan, 0, x, y);
            break;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            // Releases are heard on the whole document, so one whose press was not on the canvas
            // is dropped.
            if (!p->isMouseDown()) break;
            p->setMouseDown(false);
            pushTouch(p, PlatformEvent::Type::TouchEnded, 0, x, y);
            break;
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            if (p->isMouseDown()) pushTouch(p, PlatformEvent::Type::TouchMoved, 0, x, y);
            break;
        default:
            break;
    }
    return EM_TRUE;
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* t, void* userData) {
    WebPlatform* p = self(userData);
    for (int i = 0; i < t->numTouches; ++i) {
        const EmscriptenTouchPoint& tp = t->touches[i];
        if (!tp.isChanged) continue;
        float x = float(tp.targetX), y = float(tp.targetY);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            pushTouch(p, PlatformEvent::Type::TouchBegan, p->touchSlot(tp.identifier, true), x, y);
            continue;
        }
        int id = p->touchSlot(tp.identifier, false);
        // A finger without a slot did not start here, so its moves and end are ignored.
        if (id < 0) continue;
        if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
            pushTouch(p, PlatformEvent::Type::TouchMoved, id, x, y);
        } else {
            // id was read above, so the slot can be freed before the event is queued; the next
            // finger may reuse it.
            p->releaseTouch(tp.identifier);
            pushTouch(p,
                      type == EMSCRIPTEN_EVENT_TOUCHEND ? PlatformEvent::Type::TouchEnded
                                                        : PlatformEvent::Type::TouchCancelled,
                      id, x, y);
        }
    }
    // Handled here: the browser makes no mouse events, scroll or zoom of them.
    return EM_TRUE;
}

// The browser's back keys count as Escape; KEY_NONE tells onKey() to leave the key to the browser.
KeyCode mapKey(const EmscriptenKeyboardEvent* k) {
    std::string key = k->key;
    if (key == "Escape" || key == "GoBack" || key == "BrowserBack") return KeyCode::KEY_ESCAPE;
    if (key == "Backspace") return KeyCode::KEY_BACKSPACE;
    return KeyCode::KEY_NONE;
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* k, void* userData) {
    KeyCode code = mapKey(k);
    if (code == KeyCode::KEY_NONE || (type == EMSCRIPTEN_EVENT_KEYDOWN && k->repeat)) return EM_FALSE;
    PlatformEvent e;
    e.type = type == EMSCRIPTEN_EVENT_KEYDOWN ? PlatformEvent::Type::KeyPressed : PlatformEvent::Type::KeyReleased;
    e.key = code;
    self(userData)->push(e);
    return EM_TRUE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* v, void* userData) {
    WebPlatform* p = self(userData);
    if (v->hidden) {
        // The held button is dropped and its touch cancelled before EnterBackground is queued; a
        // release that arrives later finds no button down and onMouse() ignores it.
        if (p->isMouseDown()) {
            p->setMouseDown(false);
            pushType(p, PlatformEvent::Type::TouchCancelled);
        }
        if (!p->isBackground()) {
            p->setBackground(true);
            pushType(p, PlatformEvent::Type::EnterBackground);
        }
    } else if (p->isBackground()) {
        p->setBackground(false);
        pushType(p, PlatformEvent::Type::EnterForeground);
    }
    p->lifecycleChanged();
    return EM_FALSE;
}

// The page losing the keyboard to another window or tab (a shift pauses).
EM_BOOL onFocus(int type, const EmscriptenFocusEvent*, void* userData) {
    pushType(self(userData),
             type == EMSCRIPTEN_EVENT_BLUR ? PlatformEvent::Type::FocusLost : PlatformEvent::Type::FocusGained);
    return EM_FALSE;
}

// Browsers scroll about 100 pixels, or 3 lines, a notch of the wheel, and
// count towards the player as positive.
EM_BOOL onWheel(int, const EmscriptenWheelEvent* w, void* userData) {
    // Dividing by the mode's step gives notches, and the minus sign turns the direction: 100
    // pixels down is -1, 6 lines up is 2. In page mode one page counts as a notch.
    double perNotch = w->deltaMode == DOM_DELTA_PIXEL ? 100 : w->deltaMode == DOM_DELTA_LINE ? 3 : 1;
    float notches = float(-w->deltaY / perNotch);
    if (notches == 0) return EM_FALSE;
    PlatformEvent e;
    e.type = PlatformEvent::Type::Scroll;
    e.scroll = notches;
    e.windowPos = Vec2(float(w->mouse.targetX), float(w->mouse.targetY));
    self(userData)->push(e);
    return EM_TRUE;
}

EM_BOOL onResize(int, const EmscriptenUiEvent*, void* userData) {
    WebPlatform* p = self(userData);
    if (p->layoutCanvas()) pushType(p, PlatformEvent::Type::Resized);
    return EM_FALSE;
}

void* loadGL(const char* name) {
    return emscripten_webgl1_get_proc_address(name);
}

}  // namespace

WebPlatform::WebPlatform() = default;

WebPlatform::~WebPlatform() {
    // The renderer goes first, while its context still exists; as a member it would otherwise
    // outlive the context destroyed below.
    renderer_.reset();
    if (context_) emscripten_webgl_destroy_context(context_);
}

// A 1000 x 800 page at pixel ratio 2 gives 370 x 800 CSS pixels (800 x 640 / 1385, rounded) and a
// 740 x 1600 buffer. Both sizes are compared, so a new pixel ratio alone counts as a change. The
// buffer's width and height are assigned only when different, because assigning them clears a
// canvas.
bool WebPlatform::layoutCanvas() {
    int v[4] = {0, 0, 0, 0};
    kelbo_layout_canvas(kPhoneAspect, v);
    const Size css{float(v[0]), float(v[1])};
    bool changed =
        css.width != cssSize_.width || css.height != cssSize_.height || v[2] != pixelsWide_ || v[3] != pixelsHigh_;
    cssSize_ = css;
    pixelsWide_ = v[2];
    pixelsHigh_ = v[3];
    // On the first call no renderer exists yet; createWindow() passes the sizes itself after
    // init().
    if (renderer_) renderer_->setDrawableSize(pixelsWide_, pixelsHigh_, cssSize_);
    return changed;
}

bool WebPlatform::createWindow(const std::string&, const Size&, const GLContextAttrs& attrs) {
    if (context_) return true;
    layoutCanvas();
    EmscriptenWebGLContextAttributes a;
    emscripten_webgl_init_context_attributes(&a);
    // An alpha channel, as WebGL copies a frame for screenshots only into a
    // texture of the framebuffer's format; frames are opaque all the same
    // (cleared opaque, blending keeps the alpha at one).
    a.alpha = attrs.alphaBits > 0;
    // WebGL takes these as yes or no, not as bit or sample counts, so 16 and 24 depth bits ask for
    // the same thing.
    a.depth = attrs.depthBits > 0;
    a.stencil = attrs.stencilBits > 0;
    a.antialias = attrs.multisamplingCount > 0;
    a.premultipliedAlpha = EM_TRUE;
    // The browser may clear the buffer once a frame is shown, so its pixels must be copied before
    // then.
    a.preserveDrawingBuffer = EM_FALSE;
    a.majorVersion = 1;
    a.minorVersion = 0;
    a.enableExtensionsByDefault = EM_TRUE;
    context_ = emscripten_webgl_create_context(kCanvas, &a);
    if (context_ <= 0) {
        error_ = "WebGL: no context";
        // Failure can be a negative code. Zero keeps the destructor from destroying a context that
        // was not made, and lets a later createWindow() try again.
        context_ = 0;
        return false;
    }
    emscripten_webgl_make_context_current(context_);
    renderer_ = std::make_unique<GLRenderer>();
    if (!renderer_->init(&loadGL, true)) {
        error_ = "renderer: " + renderer_->getError();
        renderer_.reset();
        return false;
    }
    renderer_->setDrawableSize(pixelsWide_, pixelsHigh_, cssSize_);
    // setFrameCapture() may have been called before the renderer existed; the stored choice takes
    // effect here.
    renderer_->setFrameCapture(frameCapture_);
    installCallbacks();
    return true;
}

void WebPlatform::installCallbacks() {
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, onMouse);
    // Releases and moves outside the canvas still end or move the touch.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, onMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, onMouse);
    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, onTouch);
    // Keys are heard on the window, since a canvas receives them only while it has focus.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, onVisibility);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onResize);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onFocus);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onFocus);
    emscripten_set_wheel_callback(kCanvas, this, EM_TRUE, onWheel);
}

// Maps the browser's identifiers, which can be any number, to small touch ids. With ids 0 and 2
// held, a new finger gets 1. Without allocate an unknown identifier gives -1 and the map stays
// unchanged.
int WebPlatform::touchSlot(long identifier, bool allocate) {
    auto it = touches_.find(identifier);
    if (it != touches_.end()) return it->second;
    if (!allocate) return -1;
    // The lowest id not in use, so a single finger is always touch 0 like the mouse.
    int id = 0;
    while (std::any_of(touches_.begin(), touches_.end(), [id](const auto& t) { return t.second == id; })) ++id;
    touches_[identifier] = id;
    return id;
}

// Appends behind what out already holds and empties the queue, so each event is delivered once.
void WebPlatform::pollEvents(std::vector<PlatformEvent>& out) {
    out.insert(out.end(), queue_.begin(), queue_.end());
    queue_.clear();
}

void WebPlatform::present() {
    kelbo_sync_save_if_changed();
}

std::unique_ptr<AudioBackend> WebPlatform::createAudioBackend() {
    return std::make_unique<WebAudioBackend>();
}

std::unique_ptr<FontBackend> WebPlatform::createFontBackend() {
    return std::make_unique<WebFontBackend>();
}

void WebPlatform::openURL(const std::string& url) {
    if (!url.empty()) kelbo_open_url(url.c_str());
}

}  // namespace engine
