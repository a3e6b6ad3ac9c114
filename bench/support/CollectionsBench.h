#pragma once
// The achievement screen as the benchmarks open it: the director and save of
// the map benchmarks, a player with every kind of card (claimed, ready to
// claim, under way, untouched), the screen opened over the level map as the
// side menu opens it (the list sorted first), and a scroller
// that drags its table from top to bottom and back.

#include "bench/support/MapBench.h"
#include "collections/AchievementData.h"
#include "collections/AchievementLayer.h"
#include "core/SaveKeys.h"

namespace collectionsbench {

// Design units the table moves each frame: a brisk drag.
constexpr float kScrollPerFrame = 40;

inline void setUpGame(engine::Renderer* renderer, const engine::Size& frame) {
    mapbench::setUpGame(renderer, frame);
    AchievementData::reset();
    for (int id = 1; id <= 104; ++id) {
        if (id % 4 == 0)
            storeSavedAt(save_keys::kAchievementType, 2, id);
        else if (id % 4 == 1)
            storeSavedAt(save_keys::kAchievementType, 1, id);
        else if (id % 4 == 2)
            storeSavedAt(save_keys::kAchievement, 1, id);
    }
    AchievementData::getInstance()->aoAchievementInit();
    mapbench::runMap();
}

inline void tearDownGame() {
    AchievementData::reset();
    mapbench::tearDownGame();
}

// Sorts the list and opens the screen on the running scene, as the side menu does.
inline AchievementLayer* openScreen() {
    AchievementData::getInstance()->sortByListOrder();
    auto screen = AchievementLayer::create();
    engine::Node* map = engine::Director::getInstance()->getRunningScene()->getChildByTag(LevelScene::kTag);
    map->addChild(screen, 10, AchievementLayer::kPopupId);
    return screen.get();
}

// Drags the table by kScrollPerFrame each frame, turning at either end.
class Scroller {
public:
    explicit Scroller(AchievementLayer* screen) : table_(screen->getTableView()->getTableView()) {}
    void step() {
        engine::Vec2 o = table_->getContentOffset();
        engine::Vec2 next(o.x, o.y + dir_ * kScrollPerFrame);
        table_->setContentOffset(next);
        if (table_->getContentOffset().y != next.y) dir_ = -dir_;
    }

private:
    engine::TableView* table_;
    float dir_ = 1;  // the table opens at its top: move the content up
};

}  // namespace collectionsbench
