#pragma once
// A fixture for the level-map screens: the headless engine of EngineHarness
// with the generated resources, a fresh save in a temporary directory, a
// virtual clock, the map's atlas sets as the loading scene leaves them, and
// every game singleton at its first use; and the level map opened in a
// chosen window shape.

#include <stdlib.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>

#include "collections/AchievementData.h"
#include "collections/EncyclopediaTableView.h"
#include "core/ConfigXml.h"
#include "core/GameData.h"
#include "core/PlatfromBridge.h"
#include "core/ReadJson.h"
#include "engine/core/AudioEngine.h"
#include "engine/core/Clock.h"
#include "engine/core/FileUtils.h"
#include "engine/core/SilentAudioBackend.h"
#include "map/LevelScene.h"
#include "map/SignInLayer.h"
#include "map/TopInformation.h"
#include "tests/support/EngineHarness.h"
#include "ui/ImageControl.h"
#include "ui/Utils.h"

namespace kelbotest {

// A window shape the map is opened in, in pixels.
struct WindowCase {
    float w, h;
};

// Local noon of a calendar day, as seconds since the epoch.
inline int64_t localNoon(int year, int month, int day) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = 12;
    t.tm_isdst = -1;
    return int64_t(std::mktime(&t));
}

inline void resetMapSingletons() {
    ConfigXml::resetInstance();
    GameData::resetInstance();
    ReadJson::resetInstance();
    PlatfromBridge::resetInstance();
    Utils::reset();
    ImageControl::reset();
    SignInLayer::resetStatics();
    AchievementData::reset();
    EncyclopediaTableView::resetLists();
    TopInformation::cash = TopInformation::money = TopInformation::power = nullptr;
}

class MapFixture : public EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        char templ[] = "/tmp/kelbo_map_XXXXXX";
        ASSERT_NE(mkdtemp(templ), nullptr);
        dir_ = templ;
        engine::FileUtils::getInstance()->setWritablePath(dir_);
        engine::FileUtils::getInstance()->setSearchPaths({KELBO_RESOURCE_DIR, KELBO_SOURCE_DIR "/content"});
        engine::Clock::useVirtual(localNoon(2026, 12, 20));
        resetMapSingletons();
        // The loading scene leaves the background sets loaded.
        for (int set = 4; set <= 17; ++set) ImageControl::initImageResourse(set);
        GameData* g = GameData::getInstance();
        g->effectsOn = true;
        g->maxLevel = 1;
        g->lockLevel = 31;
        g->power = 18;
        g->powerMax = 18;
        g->initAllStarVec(630);
    }
    void TearDown() override {
        resetMapSingletons();
        EngineHarness::TearDown();
        std::filesystem::remove_all(dir_);
    }

    // Gives levels 1 .. n - 1 their stars and makes n the frontier.
    void reachLevel(int n, int starsPerStage = 3) {
        GameData* g = GameData::getInstance();
        g->maxLevel = n;
        g->smallLevel = (n - 1) * 3;
        g->totalStars = 0;
        for (int level = 1; level < n; ++level)
            for (int stage = 0; stage < 3; ++stage) {
                g->levelStars[level - 1][stage] = starsPerStage;
                g->totalStars += starsPerStage;
            }
    }

    // The window shape of the next scenes, with the game's design resolution.
    void useWindow(const WindowCase& window) {
        view_->setFrameSize(window.w, window.h);
        view_->setDesignResolutionSize(640, 1385, engine::ResolutionPolicy::FIXED_HEIGHT);
    }
    // Builds the level map, makes it the running scene and returns its layer.
    LevelScene* openMap() {
        auto scene = LevelScene::createScene();
        engine::Director::getInstance()->replaceScene(scene);
        step();
        return dynamic_cast<LevelScene*>(scene->getChildByTag(LevelScene::kTag));
    }

    engine::SilentAudioBackend* audio() { return engine::AudioEngine::getInstance()->getSilentBackend(); }
    bool played(const std::string& file) { return audio() && audio()->wasPlayed(file); }

    // Depth-first search of the running scene.
    static engine::Node* findNode(engine::Node* root, const std::function<bool(engine::Node*)>& match) {
        if (!root) return nullptr;
        if (match(root)) return root;
        for (const auto& c : root->getChildren())
            if (engine::Node* n = findNode(c.get(), match)) return n;
        return nullptr;
    }
    static int countNodes(engine::Node* root, const std::function<bool(engine::Node*)>& match) {
        if (!root) return 0;
        int n = match(root) ? 1 : 0;
        for (const auto& c : root->getChildren()) n += countNodes(c.get(), match);
        return n;
    }
    static engine::Sprite* findFrame(engine::Node* root, const std::string& frame) {
        return static_cast<engine::Sprite*>(findNode(root, [&](engine::Node* n) {
            auto* s = dynamic_cast<engine::Sprite*>(n);
            return s && s->getResourceName() == frame;
        }));
    }
    // Whether the node and all its ancestors are visible.
    static bool shown(const engine::Node* n) {
        for (; n; n = n->getParent())
            if (!n->isVisible()) return false;
        return true;
    }
    // Taps the centre of a node.
    void tapNode(const engine::Node* n) {
        engine::Rect r = n->getWorldBoundingBox();
        tap(r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2);
    }

    std::string dir_;
};

}  // namespace kelbotest
