#pragma once
// AppDelegate: the game's application object. At launch it sets up the view
// (640 x 1385 design, full height visible, 60 frames a second) and runs the
// welcome scene; going to the background it stops the frames and keeps the
// energy time-keeping; coming back it credits the time away and resumes,
// except that a shift the player paused stays paused.

#include "engine/platform/Application.h"

class AppDelegate : public engine::Application {
public:
    // Installs the application's hooks: the desktop host as the bridge's
    // default (unless the Android glue installed its own) and the shop's
    // no-video notice.
    AppDelegate();
    // Process end: the energy data is saved.
    ~AppDelegate() override;

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    // Another window took the keyboard: a running shift pauses and its pause
    // screen stays open when the player comes back.
    void applicationDidLoseFocus() override;
    // A command from the host application, handed to the host bridge.
    void onHostCommand(const std::string& json) override;
    // The state record's fields, for the automation dump.
    void dumpState(rapidjson::Writer<rapidjson::StringBuffer>& w) override;

    // `--play LEVEL STAGE`: launch straight into that shift (0: the welcome screen).
    static int playLevel, playStage;
    // Set when the game ends itself to take up a new language: the desktop
    // executable then starts itself again with the same arguments.
    static bool restartRequested;

    // The window's icon, drawn by assets/icons/ like the installed ones.
    static constexpr const char* kWindowIcon = "icons/kelbo.png";
    static constexpr float kDesignWidth = 640;
    static constexpr float kDesignHeight = 1385;
    // Tags of the shift layer in its scene and of its pause layer.
    static constexpr int kShiftLayerTag = 2000;
    static constexpr int kPauseLayerTag = 777;
};
