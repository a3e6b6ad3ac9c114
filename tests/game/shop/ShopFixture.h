#pragma once
// A fixture for the shop and the top-up hint: the map fixture's engine,
// resources and fresh save, the achievements loaded, and a bare map layer
// (tag 1000) with the top bar on it, where the shop and the pop-ups it
// brings back live.

#include <functional>
#include <string>
#include <vector>

#include "collections/AchievementData.h"
#include "core/ConfigXml.h"
#include "core/GameData.h"
#include "map/LevelScene.h"
#include "map/TopInformation.h"
#include "shop/StoreLayer.h"
#include "shop/TopUpHintsLayer.h"
#include "tests/game/map/MapFixture.h"
#include "ui/PopupLayer.h"

namespace kelbotest {

class ShopFixture : public MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        AchievementData::getInstance()->aoAchievementInit();
        map_ = engine::Layer::create();
        scene()->addChild(map_, 0, LevelScene::kTag);
        bar_ = TopInformation::create();
        map_->addChild(bar_, 15);
        stepSeconds(0.5);  // the bar has dropped in
    }
    void TearDown() override {
        PopupLayer::clearReopeners();
        MapFixture::TearDown();
    }

    // Balances in the record and in the save.
    static void setBalances(int cash, int money, int power, int powerMax) {
        GameData* g = GameData::getInstance();
        g->cash = cash;
        g->money = money;
        g->power = power;
        g->powerMax = powerMax;
        g->saveData(GAME_DATA_ALL);
        TopInformation::updataData();  // as the map does twice a second
    }

    // A shop on the map layer, its entry over.
    StoreLayer* openShop(int kind) {
        StoreLayer* store = StoreLayer::openOn(map_, kind);
        EXPECT_NE(store, nullptr);
        stepSeconds(0.3);
        return store;
    }
    StoreLayer* shop() const { return dynamic_cast<StoreLayer*>(map_->getChildByTag(StoreLayer::kTag)); }
    int shopCount() const {
        return countNodes(map_, [](engine::Node* n) { return dynamic_cast<StoreLayer*>(n) != nullptr; });
    }
    void tapPack(StoreLayer* store, int kind, int slot) {
        ASSERT_NE(store, nullptr);
        ASSERT_NE(store->getPage(kind), nullptr);
        engine::MenuItem* item = store->getPage(kind)->getPackItem(slot);
        ASSERT_NE(item, nullptr) << "no pack " << kind << "/" << slot;
        tapNode(item);
    }
    // Taps the shop's close button and lets the exit run.
    void closeShop(StoreLayer* store) {
        ASSERT_NE(store, nullptr);
        tapNode(store->getCloseMenu()->getChildren().front().get());
        stepSeconds(0.2);
    }
    // Sprites below `root` showing `frame`, in tree order.
    static std::vector<engine::Sprite*> spritesShowing(engine::Node* root, const std::string& frame) {
        std::vector<engine::Sprite*> out;
        std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
            auto* s = dynamic_cast<engine::Sprite*>(n);
            if (s && s->getResourceName() == frame) out.push_back(s);
            for (const auto& c : n->getChildren()) walk(c.get());
        };
        if (root) walk(root);
        return out;
    }
    static int achievementProgress(int id) {
        Achievement* a = AchievementData::getInstance()->findAchievement(id);
        return a ? a->progress : -1;
    }

    engine::RefPtr<engine::Layer> map_;
    engine::RefPtr<TopInformation> bar_;
};

}  // namespace kelbotest
