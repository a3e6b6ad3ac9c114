#pragma once
// A headless director with the generated resources, a fresh save in a
// temporary directory, the preloaded picture sets and every game singleton
// at its first use: the ground for tests of the screens between shifts.

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "collections/AchievementData.h"
#include "core/ConfigXml.h"
#include "core/GameData.h"
#include "core/PlatfromBridge.h"
#include "core/ReadJson.h"
#include "engine/core/AudioEngine.h"
#include "engine/core/Clock.h"
#include "engine/core/FileUtils.h"
#include "engine/core/SilentAudioBackend.h"
#include "engine/text/Label.h"
#include "tests/support/EngineHarness.h"
#include "ui/ImageControl.h"
#include "ui/Utils.h"

namespace kelbotest {

class ScreenTest : public EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        char templ[] = "/tmp/kelbo_screen_XXXXXX";
        ASSERT_NE(mkdtemp(templ), nullptr);
        dir_ = templ;
        engine::FileUtils::getInstance()->setWritablePath(dir_);
        engine::FileUtils::getInstance()->setSearchPaths({KELBO_RESOURCE_DIR, KELBO_SOURCE_DIR "/content"});
        engine::Clock::useVirtual(1797768000);
        resetGame();
        ConfigInit();  // the save file with its first-run values
        ReadJson::getInstance()->loadJsonResource("language_.json");
        // The sets the loading scene keeps loaded: dish, ingredient and
        // kitchenware pictures, the shared UI.
        for (int set : {24, 30, 31, 32, 33, 39, 42, 44}) ImageControl::initImageResourse(set);
    }
    void TearDown() override {
        resetGame();
        EngineHarness::TearDown();
        std::filesystem::remove_all(dir_);
    }
    static void resetGame() {
        ConfigXml::resetInstance();
        GameData::resetInstance();
        ReadJson::resetInstance();
        PlatfromBridge::resetInstance();
        AchievementData::reset();
        Utils::reset();
        ImageControl::reset();
    }
    GameData* gd() { return GameData::getInstance(); }
    engine::SilentAudioBackend* audio() {
        return dynamic_cast<engine::SilentAudioBackend*>(engine::AudioEngine::getInstance()->getBackend());
    }
    int soundCount(const std::string& file) {
        auto* a = audio();
        return a ? a->countPlayed(file) : -1;
    }
    // A design point of the visible area, as the screens place it.
    engine::Vec2 at(float x, float y) { return Utils::getInstance()->setAbsolutePos(x, y); }
    void tapAt(const engine::Vec2& p) { tap(p.x, p.y); }

    std::string dir_;
};

}  // namespace kelbotest
