#pragma once
// The web platform (Emscripten): the page's canvas with a WebGL 1 context
// for the GL renderer, canvas 2D text, Web Audio and the page's link opener.
// The browser owns the loop: the page's animation frames call the run's
// frame step (see app/web/main.cpp), so nothing here blocks or waits.
//
// The canvas fills the page's height and at most the width of a phone held
// upright (640 x 1385), centred; its drawing buffer has the device pixel
// ratio's pixels per CSS pixel. Frame sizes and touch positions are in CSS
// pixels, y down, the units GLView::windowToDesign expects. The left mouse
// button and touch points become touches (the first finger down is touch 0,
// like the mouse); the wheel over the canvas is Scroll; Escape and
// Backspace are key events (back); the page being hidden is EnterBackground
// and shown again EnterForeground, the window losing and regaining the
// keyboard FocusLost and FocusGained; a change of the page's size or pixel
// ratio is Resized.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/render/gl/GLRenderer.h"

namespace engine {

class WebPlatform : public Platform {
public:
    // The portrait shape of the design: the canvas is at most this wide
    // for its height.
    static constexpr float kPhoneAspect = 640.0f / 1385.0f;

    WebPlatform();
    ~WebPlatform() override;

    bool createWindow(const std::string& title, const Size& frameSize, const GLContextAttrs& attrs) override;
    Size getFrameSize() const override { return cssSize_; }
    void pollEvents(std::vector<PlatformEvent>& out) override;
    Renderer* getRenderer() override { return renderer_.get(); }
    // The browser shows the frame when the animation frame returns; here the
    // save is handed to browser storage when a write changed it.
    void present() override;
    std::unique_ptr<AudioBackend> createAudioBackend() override;
    std::unique_ptr<FontBackend> createFontBackend() override;
    // Opens the link in a new tab (web links only).
    void openURL(const std::string& url) override;
    bool isHeadless() const override { return false; }
    // The page is built without threads.
    bool canRunWorkerThreads() const override { return false; }

    // Keeps a copy of every frame for screenshots (see
    // GLRenderer::setFrameCapture); automated runs want it, play does not.
    void setFrameCapture(bool on) {
        frameCapture_ = on;
        if (renderer_) renderer_->setFrameCapture(on);
    }
    std::string getError() const override { return error_; }
    // Event queue fed by the browser's callbacks (public for them).
    void push(const PlatformEvent& e) { queue_.push_back(e); }
    // Lays the canvas out for the page's size now; true when it changed.
    bool layoutCanvas();
    bool isMouseDown() const { return mouseDown_; }
    void setMouseDown(bool down) { mouseDown_ = down; }
    bool isBackground() const { return background_; }
    void setBackground(bool bg) { background_ = bg; }
    // Called when the page is hidden or shown, after the event is queued:
    // a hidden page gets no animation frames, so the run delivers it at once.
    void setLifecycleHandler(std::function<void()> handler) { lifecycle_ = std::move(handler); }
    void lifecycleChanged() {
        if (lifecycle_) lifecycle_();
    }
    // Touch id for a browser touch identifier (allocating the lowest free one).
    int touchSlot(long identifier, bool allocate);
    void releaseTouch(long identifier) { touches_.erase(identifier); }

private:
    void installCallbacks();

    int context_ = 0;  // EMSCRIPTEN_WEBGL_CONTEXT_HANDLE
    std::unique_ptr<GLRenderer> renderer_;
    Size cssSize_;
    int pixelsWide_ = 0, pixelsHigh_ = 0;
    bool frameCapture_ = true;
    bool mouseDown_ = false;
    bool background_ = false;
    std::map<long, int> touches_;
    std::vector<PlatformEvent> queue_;
    std::function<void()> lifecycle_;
    std::string error_;
};

}  // namespace engine
