#pragma once
// The application delegate: the game specialises it; the runner calls it at
// launch, on going to the background and on coming back.

#include <string>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/platform/Platform.h"

namespace engine {

class Application {
public:
    Application();
    virtual ~Application();
    static Application* getInstance();

    virtual void initGLContextAttrs() {}
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    // The window lost or regained the keyboard focus (desktop only).
    virtual void applicationDidLoseFocus() {}
    virtual void applicationDidGainFocus() {}
    // A command from the host application (automation `host JSON`).
    virtual void onHostCommand(const std::string& json) { (void)json; }
    // Writes the game's state record as members of the current JSON object.
    virtual void dumpState(rapidjson::Writer<rapidjson::StringBuffer>& w) { (void)w; }

    // Surface attributes asked for by initGLContextAttrs.
    static void setGLContextAttrs(const GLContextAttrs& a);
    static GLContextAttrs getGLContextAttrs();
    // Opens a URL with the platform's opener (no-op headless).
    void openURL(const std::string& url);
    // Gives the window the PNG picture `resourceName` as its icon; false when
    // it cannot be read (the window keeps the system's icon).
    bool setWindowIcon(const std::string& resourceName);
    void setPlatform(Platform* p) { platform_ = p; }
    Platform* getPlatform() const { return platform_; }

private:
    Platform* platform_ = nullptr;
};

}  // namespace engine
