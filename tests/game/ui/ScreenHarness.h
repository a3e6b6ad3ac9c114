#pragma once
// A fixture for screen tests: the headless director of EngineHarness, the
// generated resources as search path, a temporary writable directory for the
// save, a virtual clock, every game singleton at its first use, and a host
// that records what the game asked of it. Helpers find nodes in the tree and
// tap them where they are drawn.

#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "collections/AchievementData.h"
#include "core/BridgeHost.h"
#include "core/ConfigXml.h"
#include "core/GameData.h"
#include "core/PlatfromBridge.h"
#include "core/ReadJson.h"
#include "engine/core/Clock.h"
#include "engine/core/SilentAudioBackend.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItem.h"
#include "tests/support/EngineHarness.h"
#include "ui/ImageControl.h"
#include "ui/Utils.h"

namespace kelbotest {

// Records the host methods the bridge calls.
class RecordingHost : public BridgeHost {
public:
    struct Call {
        std::string method, signature;
        bool hasArgument;
        int argument;
    };
    explicit RecordingHost(std::vector<Call>* log) : log_(log) {}
    void callStaticVoid(const char* method, const char* signature) override {
        log_->push_back({method, signature, false, 0});
    }
    void callStaticVoidInt(const char* method, const char* signature, int argument) override {
        log_->push_back({method, signature, true, argument});
    }

private:
    std::vector<Call>* log_;
};

// 2026-01-01 10:00 UTC.
constexpr int64_t kScreenEpoch = 1767261600;

inline void resetAllGameSingletons() {
    ConfigXml::resetInstance();
    GameData::resetInstance();
    ReadJson::resetInstance();
    PlatfromBridge::resetInstance();
    AchievementData::reset();
    Utils::reset();
    ImageControl::reset();
}

class ScreenHarness : public EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        char templ[] = "/tmp/kelbo_screen_XXXXXX";
        ASSERT_NE(mkdtemp(templ), nullptr);
        dir_ = templ;
        engine::FileUtils::getInstance()->setWritablePath(dir_);
        engine::FileUtils::getInstance()->setSearchPaths({KELBO_RESOURCE_DIR});
        engine::Clock::useVirtual(kScreenEpoch);
        freshSingletons();
    }
    // Every game singleton back at its first use, the recording host in place.
    void freshSingletons() {
        resetAllGameSingletons();
        PlatfromBridge::getInstance()->setHost(std::make_unique<RecordingHost>(&hostCalls_));
    }
    void TearDown() override {
        resetAllGameSingletons();
        engine::Clock::useSystem();
        EngineHarness::TearDown();
        std::filesystem::remove_all(dir_);
    }

    engine::SilentAudioBackend* audio() { return engine::AudioEngine::getInstance()->getSilentBackend(); }
    GameData* data() { return GameData::getInstance(); }
    std::string savePath() const { return dir_ + "/A_Kelbo_config.xml"; }

    // Every node below `root` (root included) that `pred` accepts, in tree order.
    static std::vector<engine::Node*> findAll(engine::Node* root, const std::function<bool(engine::Node*)>& pred) {
        std::vector<engine::Node*> out;
        std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
            if (pred(n)) out.push_back(n);
            for (const auto& c : n->getChildren()) walk(c.get());
        };
        if (root) walk(root);
        return out;
    }
    template <class T>
    static std::vector<T*> findAllOf(engine::Node* root) {
        std::vector<T*> out;
        for (engine::Node* n : findAll(root, [](engine::Node* n) { return dynamic_cast<T*>(n) != nullptr; }))
            out.push_back(dynamic_cast<T*>(n));
        return out;
    }
    template <class T>
    static T* findFirst(engine::Node* root) {
        auto all = findAllOf<T>(root);
        return all.empty() ? nullptr : all.front();
    }
    // Sprites showing `frame`.
    static std::vector<engine::Sprite*> spritesShowing(engine::Node* root, const std::string& frame) {
        std::vector<engine::Sprite*> out;
        for (engine::Sprite* s : findAllOf<engine::Sprite>(root))
            if (s->getResourceName() == frame) out.push_back(s);
        return out;
    }
    // The visible menu item whose normal image (or a child of it) shows `frame`.
    static engine::MenuItem* itemShowing(engine::Node* root, const std::string& frame) {
        for (engine::MenuItem* item : findAllOf<engine::MenuItem>(root)) {
            auto* sprite = dynamic_cast<engine::MenuItemSprite*>(item);
            if (!sprite || !sprite->getNormalImage()) continue;
            if (!spritesShowing(sprite->getNormalImage(), frame).empty()) return item;
        }
        return nullptr;
    }
    static engine::MenuItem* itemTagged(engine::Node* root, int tag) {
        for (engine::MenuItem* item : findAllOf<engine::MenuItem>(root))
            if (item->getTag() == tag && !dynamic_cast<engine::MenuItemToggle*>(item->getParent())) return item;
        return nullptr;
    }
    // Where `node`'s centre is drawn.
    static engine::Vec2 worldCentre(engine::Node* node) {
        engine::Size s = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2));
    }
    void tapNode(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        engine::Vec2 p = worldCentre(node);
        tap(p.x, p.y);
    }
    std::vector<std::string> hostMethods() const {
        std::vector<std::string> out;
        for (const auto& c : hostCalls_) out.push_back(c.method);
        return out;
    }

    std::string dir_;
    std::vector<RecordingHost::Call> hostCalls_;
};

}  // namespace kelbotest
