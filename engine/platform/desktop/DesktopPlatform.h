#pragma once
// The desktop platform on SDL2: a phone-shaped portrait window with an
// OpenGL ES 2.0 context (desktop OpenGL 2.1 when the driver offers no ES
// context), the GL renderer, SDL_ttf text and SDL_mixer audio.
//
// Input arrives in window units, y down (the space GLView::windowToDesign
// expects, and the units of getFrameSize): the mouse's left button and touch
// fingers become touches, Escape and Backspace key events, closing the window
// Quit, minimising or hiding it EnterBackground and bringing it back
// EnterForeground, losing and regaining the keyboard FocusLost and
// FocusGained, the mouse wheel Scroll at the pointer. F11 and Alt+Enter
// toggle fullscreen inside the platform.
//
// A hidden window (setHiddenWindow, or KELBO_HIDDEN_WINDOW=1 in the
// environment) serves automation under a virtual X server. KELBO_GL=desktop
// skips the ES context and asks for desktop OpenGL 2.1 straight away.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/render/gl/GLRenderer.h"

union SDL_Event;
struct SDL_Window;

namespace engine {

class DesktopPlatform : public Platform {
public:
    DesktopPlatform();
    ~DesktopPlatform() override;

    // Set before createWindow.
    void setHiddenWindow(bool hidden) { hidden_ = hidden; }
    // Waits for the display's refresh on present (on by default).
    void setVSync(bool on);
    // Keeps a copy of every frame for screenshots (on by default; see
    // GLRenderer::setFrameCapture). A session that takes no screenshots
    // turns it off and saves a full-window copy per frame.
    void setFrameCapture(bool on);

    bool createWindow(const std::string& title, const Size& frameSize, const GLContextAttrs& attrs) override;
    Size getFrameSize() const override;
    void pollEvents(std::vector<PlatformEvent>& out) override;
    Renderer* getRenderer() override { return renderer_.get(); }
    void present() override;
    bool isVisible() const override;
    std::unique_ptr<AudioBackend> createAudioBackend() override;
    std::unique_ptr<FontBackend> createFontBackend() override;
    void openURL(const std::string& url) override;
    void setWindowIcon(const Image& icon) override;
    bool isHeadless() const override { return false; }

    // Turns one SDL event into platform events (public so tests can feed
    // synthetic events).
    void translateEvent(const SDL_Event& e, std::vector<PlatformEvent>& out);

    GLRenderer* getGLRenderer() { return renderer_.get(); }
    SDL_Window* getWindow() const { return window_; }
    bool isGLES() const { return gles_; }
    bool isFullscreen() const { return fullscreen_; }
    void toggleFullscreen();
    void setWindowSize(int w, int h);
    // Makes this window's GL context the current one (when several exist).
    void makeCurrent();
    // Drawable size in pixels (larger than the frame size on high-density screens).
    void getDrawableSize(int& w, int& h) const;
    std::string getError() const override { return error_; }
    // What the context turned out to be ("OpenGL ES 2.0 Mesa ..." and so on).
    const std::string& getGLDescription() const { return glDescription_; }

private:
    static void setContextAttributes(const GLContextAttrs& attrs, bool gles);
    void updateDrawableSize();
    int touchSlot(int64_t fingerId, bool allocate);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::unique_ptr<GLRenderer> renderer_;
    bool hidden_ = false;
    bool vsync_ = true;
    bool frameCapture_ = true;
    bool gles_ = false;
    bool fullscreen_ = false;
    bool background_ = false;
    bool mouseDown_ = false;
    bool videoInit_ = false;
    std::map<int64_t, int> fingers_;  // SDL finger id -> touch id
    std::string error_;
    std::string glDescription_;
};

}  // namespace engine
