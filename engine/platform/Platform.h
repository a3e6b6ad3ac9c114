#pragma once
// The small interface behind which a platform (desktop window, headless
// runner, later a phone) supplies window, input, rendering, text, audio and
// the system's URL opener.

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/core/AudioBackend.h"
#include "engine/core/KeyCode.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/text/FontBackend.h"

namespace engine {

struct GLContextAttrs {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8;
    int depthBits = 24, stencilBits = 8;
    int multisamplingCount = 0;
};

struct PlatformEvent {
    enum class Type {
        TouchBegan, TouchMoved, TouchEnded, TouchCancelled,  // position in window pixels, y down
        KeyPressed, KeyReleased,
        Quit,
        EnterBackground, EnterForeground,
        FocusLost, FocusGained,  // another window took the keyboard, or gave it back
        Resized,
        Scroll,  // mouse wheel at windowPos, `scroll` notches (positive: turned away from the player)
    };
    Type type = Type::Quit;
    int touchId = 0;
    Vec2 windowPos;
    KeyCode key = KeyCode::KEY_NONE;
    float scroll = 0;
};

class Platform {
public:
    virtual ~Platform() = default;
    // Opens the window (or its headless stand-in) with the frame size in pixels.
    virtual bool createWindow(const std::string& title, const Size& frameSize, const GLContextAttrs& attrs) = 0;
    virtual Size getFrameSize() const = 0;
    virtual void pollEvents(std::vector<PlatformEvent>& out) = 0;
    virtual Renderer* getRenderer() = 0;
    // Shows the frame just drawn (swap buffers); no-op headless.
    virtual void present() = 0;
    // False while the window is hidden or minimised: nothing drawn would show.
    virtual bool isVisible() const { return true; }
    virtual std::unique_ptr<AudioBackend> createAudioBackend() = 0;
    virtual std::unique_ptr<FontBackend> createFontBackend() = 0;
    virtual void openURL(const std::string& url) { (void)url; }
    // The picture the window shows in the title bar and task switcher.
    virtual void setWindowIcon(const Image& icon) { (void)icon; }
    virtual bool isHeadless() const = 0;
    // False where the program cannot start threads (a browser page built
    // without shared memory): textures are then decoded on the main thread.
    virtual bool canRunWorkerThreads() const { return true; }
    // Why the last thing failed (the window, the GL context), for the user.
    virtual std::string getError() const { return {}; }
};

}  // namespace engine
