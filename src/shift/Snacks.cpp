/*
 * A snack copies the shelf level from GameData in init, which picks its picture, and scales its
 * step per axis with the visible height.
 */
#include "shift/Snacks.h"

#include "core/GameData.h"
#include "engine/core/Director.h"
#include "ui/TextFormat.h"

using namespace engine;

namespace {
constexpr int kBonusByLevel[3] = {24, 36, 48};
}

RefPtr<Snacks> Snacks::create() {
    RefPtr<Snacks> s = makeRef<Snacks>();
    s->init();
    return s;
}

bool Snacks::init() {
    Sprite::init();
    level = GameData::getInstance()->snackShelfLevel;
    float h = Director::getInstance()->getVisibleSize().height;
    stepX = stepY = 0.022f * h;
    setSpriteFrame(formatText("upgrade_5_%d.png", level));
    return true;
}

// Levels below 1 give 0 and levels above 3 count as 3, so level 5 gives 48.
int Snacks::bonusForLevel(int level) {
    if (level < 1) return 0;
    return kBonusByLevel[level > 3 ? 2 : level - 1];
}
