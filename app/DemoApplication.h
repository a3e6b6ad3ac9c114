#pragma once
// A small scene that shows the engine at work (sprites, actions, a progress
// bar, a clipping mask); the executable runs it until the game's own
// application delegate takes over.

#include "engine/platform/Application.h"

class DemoApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void dumpState(rapidjson::Writer<rapidjson::StringBuffer>& w) override;
};
