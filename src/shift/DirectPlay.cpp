#include "shift/DirectPlay.h"

#include <cstdio>

#include "app/WelcomeScene.h"
#include "collections/AchievementData.h"
#include "collections/EncyclopediaTableView.h"
#include "core/ContentTables.h"
#include "core/GameData.h"
#include "shift/InGameScene.h"
#include "ui/ImageControl.h"

using namespace engine;

namespace {
// The picture sets the loading screen loads for every later screen.
constexpr int kLoadingSets[] = {1, 18, 24, 26, 30, 31, 32, 33, 39, 42, 44, 28, 43,
                                4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
}  // namespace

RefPtr<Scene> DirectPlay::createScene(int level, int stage) {
    if (level < 1 || level > ContentTables::kLevelCount || stage < 1 || stage > 3) return nullptr;
    // The welcome screen copies the save into the state record as it is built.
    WelcomeScene::create();
    for (int set : kLoadingSets) ImageControl::initImageResourse(set);
    AchievementData::getInstance()->aoAchievementInit();
    GameData* gd = GameData::getInstance();
    gd->initUpgradeList();
    if (gd->encyclopediaFinds.empty()) {
        EncyclopediaTableView::initAoEncyclopedia();
        for (int kind = 0; kind < 3; ++kind)
            for (const Encyclopedia& e : EncyclopediaTableView::listOfKind(kind)) gd->encyclopediaFinds.push_back(e);
    }
    // A stage the map would not let the player start is played, but its
    // result writes nothing to the save.
    gd->unrecordedShift = !gd->stageOpen(level, stage);
    if (gd->unrecordedShift)
        std::fprintf(stderr,
                     "kelbo: level %d stage %d is not open in this save; the shift records nothing (no coins, stars "
                     "or progress)\n",
                     level, stage);
    gd->currentLevel = level;
    gd->levelStage = stage;
    gd->drinkAndGuestList(level, stage);
    return InGameScene::createScene();
}
