#pragma once
// A headless scene with the game's singletons fresh: a temporary save
// directory, the generated resources, a virtual wall clock, sound effects
// switched on (so the silent backend's log shows what was played) and every
// game singleton back at its first use.

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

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
#include "tests/support/EngineHarness.h"
#include "ui/ImageControl.h"
#include "ui/Utils.h"

namespace kelbotest {

// 2026-12-20 12:00 UTC.
constexpr int64_t kSceneTestEpoch = 1797768000;

class GameSceneTest : public EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        char templ[] = "/tmp/kelbo_popup_XXXXXX";
        ASSERT_NE(mkdtemp(templ), nullptr);
        dir_ = templ;
        engine::FileUtils::getInstance()->setWritablePath(dir_);
        engine::FileUtils::getInstance()->setSearchPaths({KELBO_RESOURCE_DIR, KELBO_SOURCE_DIR "/content"});
        engine::Clock::useVirtual(kSceneTestEpoch);
        resetGame();
        // The first read creates the save with its defaults; writes need it.
        ConfigXml::getProp("gEnd", "end");
        GameData::getInstance()->effectsOn = true;
        // The atlas sets loaded at start-up that the pop-ups draw from.
        for (int set : {24, 28, 29, 44, 47, 50, 51}) ImageControl::initImageResourse(set);
    }
    void TearDown() override {
        resetGame();
        EngineHarness::TearDown();
        engine::Clock::useSystem();
        std::filesystem::remove_all(dir_);
    }
    static void resetGame() {
        AchievementData::reset();
        EncyclopediaTableView::resetLists();
        ConfigXml::resetInstance();
        GameData::resetInstance();
        ReadJson::resetInstance();
        PlatfromBridge::resetInstance();
        Utils::reset();
        ImageControl::reset();
    }

    engine::SilentAudioBackend* audio() { return engine::AudioEngine::getInstance()->getSilentBackend(); }
    int played(const std::string& file) { return audio() ? audio()->countPlayed(file) : 0; }
    const std::vector<std::string>& missing() { return engine::FileUtils::getInstance()->getMissingResources(); }

    // Every node under `root` (root included) that `pred` accepts.
    static std::vector<engine::Node*> findAll(engine::Node* root, const std::function<bool(engine::Node*)>& pred) {
        std::vector<engine::Node*> out;
        std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
            if (pred(n)) out.push_back(n);
            for (const auto& c : n->getChildren()) walk(c.get());
        };
        walk(root);
        return out;
    }
    template <class T>
    static std::vector<T*> findOfType(engine::Node* root) {
        std::vector<T*> out;
        for (auto* n : findAll(root, [](engine::Node* n) { return dynamic_cast<T*>(n) != nullptr; }))
            out.push_back(static_cast<T*>(n));
        return out;
    }
    // Sprites under `root` showing `frame`.
    static std::vector<engine::Node*> withFrame(engine::Node* root, const std::string& frame) {
        return findAll(root, [&](engine::Node* n) { return n->getDumpFrame() == frame; });
    }
    // Taps the centre of a node, in world coordinates.
    void tapNode(engine::Node* n) {
        const engine::Rect r = n->getWorldBoundingBox();
        tap(r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2);
    }

    std::string dir_;
};

}  // namespace kelbotest
