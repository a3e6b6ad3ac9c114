// Cooking: ingredients onto the workbench, the stations that turn them into
// a dish (or a failed one), drinks, the stage-3 conveyor, the rubbish bin
// and the recipe hint of an order bubble.

#include <algorithm>
#include <cmath>

#include "collections/AchievementData.h"
#include "core/ConfigXml.h"
#include "kitchen/NoodleIntroduceLayer.h"
#include "core/ContentTables.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/core/AudioEngine.h"
#include "shift/InGameScene.h"
#include "shift/InGameSceneInternal.h"
#include "ui/ActionUtil.h"

using namespace engine;
using namespace shiftui;

namespace {
constexpr size_t kBenchPlaces = 6;
// Two rows of three, filled from the left with the upper row first. The index is the number of
// items already on the bench, so foodOnTable must refuse the seventh before it reads this table.
constexpr float kBenchPos[kBenchPlaces][2] = {{259, 414}, {339, 414}, {419, 414}, {259, 336}, {339, 336}, {419, 336}};

// Cooking stations 301..306 (index 1..6).
struct Station {
    const char* animation;  // "%d": level of kitchenware 8
    float x, y;
    const char* sound;
};
// Read with stationIndex - 1. Only the second name holds a placeholder, and foodCallback formats
// the name for station 2 alone, so a %d in another row would reach the animation unreplaced.
constexpr Station kStations[6] = {
    {"Wo_sou_shi", 335, 347, "sound/buttondown.mp3"},
    {"Part/juanshousidhlv_%d", 343, 375, "sound/juan_shou_si.mp3"},
    {"jianguodonghua1SA", 335, 347, "sound/buttondown.mp3"},
    {"kaoludonghuaA", 344, 421, "sound/buttondown.mp3"},
    {"SoushidaodonghuaA", 358, 324, "sound/buttondown.mp3"},
    {"Part/kaoxiang", 344, 352, "sound/buttondown.mp3"},
};
constexpr int kStationAnimationTag = 10300;  // + station index
constexpr int kBarTopTag = 20000, kBarBottomTag = 20001, kBarClipTag = 20002;
constexpr float kPlatePos[2] = {338, 352};
constexpr float kDishPos[2] = {338, 324};
constexpr float kSmokePos[2] = {333, 435};
constexpr float kConveyorDishY = 721;
constexpr float kConveyorGap = 0.2031f;   // of the visible width
// Although it is a share of the height, it is compared with a horizontal distance: about 5 points
// at a height of 1136. A conveyorSpeed of more than twice the reach could carry a dish past a
// guest between two checks.
constexpr float kConveyorReach = 0.0044f;  // of the visible height
constexpr float kConveyorEnd = 1.5f;      // of the visible width

float stationTime(int index) {
    GameData* gd = GameData::getInstance();
    const float times[6] = {gd->ware7Time, gd->ware8Time, gd->ware10Time, gd->ware11Time, gd->ware12Time, gd->ware13Time};
    float t = index >= 1 && index <= 6 ? times[index - 1] : 1.0f;
    // delayAction divides by this value, so a time of 0 or less becomes 1 s, as does an index
    // outside 1 to 6.
    return t > 0 ? t : 1.0f;
}

int drinkPrice(int drink) {
    // The id is 2000 plus ten times the drink plus its level: 2023 gives drink 2, level 3 and
    // reads row 1, column 2 of the table. An unknown drink or a level of 0 costs nothing, and a
    // level beyond the table uses its last column.
    int k = (drink - 2000) / 10, level = (drink - 2000) % 10;
    if (k < 1 || k > 3 || level < 1) return 0;
    if (level > ContentTables::kKitchenwareEffectColumns) level = ContentTables::kKitchenwareEffectColumns;
    return int(ContentTables::kKitchenwareEffects[k - 1][level - 1]);
}
}  // namespace

// Sorts a tap by its tag: below the stations it is an ingredient for foodOnTable, above them it is
// ignored. A station decides its dish in initFinish at once, builds the bar and then lets
// delayAction run the time.
void InGameScene::foodCallback(Ref* button) {
    auto* node = dynamic_cast<Node*>(button);
    if (!node || shiftOver) return;
    int id = node->getTag();
    if (id < FOOD_TAG_WARE_7) {
        foodOnTable(id);
        return;
    }
    if (id > FOOD_TAG_WARE_13) return;
    GameData* gd = GameData::getInstance();
    // One station at a time: while one works, or while its dish lies on
    // the bench, a tap on any station does nothing at all.
    if (stationWorking || finishedDish) return;
    // A plate that is not fully transparent still counts as in use. FOOD_TAG_WARE_13 is exempt
    // from this check, but not from the one above.
    if (id != FOOD_TAG_WARE_13 && (!plate || plate->getOpacity() != 0)) return;
    if (!canWare(id)) return;
    // The tags run without a gap although the ware numbers skip 9, so 303 becomes index 3, which
    // stationTime reads as ware10Time.
    stationIndex = id - FOOD_TAG_WARE_7 + 1;
    const Station& st = kStations[stationIndex - 1];
    effect(st.sound);
    std::string name = stationIndex == 2 ? fmt(st.animation, std::max(wareLevels[1], 1)) : std::string(st.animation);
    stationAnimation = Armature::create(name);
    stationAnimation->setPosition(absPos(st.x, st.y));
    addChild(stationAnimation.get(), 25, kStationAnimationTag + stationIndex);
    if (stationAnimation->getAnimation()->getMovementCount() > 0) stationAnimation->getAnimation()->playWithIndex(0, -1, 1);
    // The order matters: delayAction gives up at once unless it finds both the dish made by
    // initFinish and the mask made by longProgressBar.
    initFinish(id);
    longProgressBar();
    delayPlayWare();
    if (id == FOOD_TAG_WARE_7 && gd->guideStep == 14) {
        if (guideLayer) guideLayer->removeFromParent();
        guideLayer.reset();
        // The overlay stays away while the station works. finishCallback shows step 15 when the
        // dish is done.
        gd->guideStep = 15;
    }
}

// Puts one ingredient on the next bench place and takes it from the stock. A full bench or an
// empty stock only gives the warning. tableItems and tableItemIds grow together here and have to
// stay in step until initFinish takes the ids.
void InGameScene::foodOnTable(int itemId) {
    GameData* gd = GameData::getInstance();
    if (finishedDish || stationWorking) return;
    if (tableItems.size() >= kBenchPlaces) {
        warning();
        return;
    }
    FoodButton* button = nullptr;
    for (auto& b : mFoodBtnList)
        if (b->getTag() == itemId && b->isIdle() && b->getParent() == this) button = b.get();
    if (!button) return;
    if (button->getFontNum() <= 0) {
        warning();
        return;
    }
    button->setFontNum(button->getFontNum() - 1);
    button->updateFontNum();
    // Using up the last portion brings up the phone tutorial, unless another step is already
    // running.
    if (gd->phoneGuidePending && button->getFontNum() == 0 && gd->guideStep == 0) startTutorialStep(20, {kPhoneTag});
    effect("sound/buttondown.mp3");
    size_t place = tableItems.size();
    RefPtr<Sprite> pic = Sprite::createWithSpriteFrameName(itemId == FOOD_TAG_BASE ? std::string("btn_food_0_100.png")
                                                                                   : fmt("btn_food_%d.png", itemId));
    pic->setPosition(absPos(kBenchPos[place][0], kBenchPos[place][1]));
    addChild(pic.get(), 7, itemId);
    ActionUtil::foodButtonAction(pic.get(), 0);
    tableItems.push_back(pic);
    tableItemIds.push_back(itemId);
    if (gd->guideStep == 12 || gd->guideStep == 13) {
        gd->guideStep += 1;
        // Step 12 becomes 13 and leaves the first ingredient usable; the next item turns 13 into
        // 14 and leaves the station.
        enableOnly({gd->guideStep == 13 ? FOOD_TAG_FIRST_INGREDIENT : FOOD_TAG_WARE_7});
        scheduleOnce([this](float dt) { guideStep(dt); }, 0.01f, "guide");
    }
}

bool InGameScene::canWare(int id) {
    // Something must lie on the bench, and the last item must not carry this station's own tag,
    // which initFinish gives to its marker.
    if (tableItems.empty() || tableItems.back()->getTag() == id) {
        warning();
        return false;
    }
    return true;
}

// Settles the result before the cooking time starts. The station counts as one more ingredient,
// held by a hidden marker, and the dish is built invisible, to be revealed later by delayAction.
void InGameScene::initFinish(int id) {
    RefPtr<Sprite> marker = Sprite::createWithSpriteFrameName("topCoin.png");
    marker->setVisible(false);
    addChild(marker.get(), 10, id);
    tableItems.push_back(marker);
    tableItemIds.push_back(id);
    for (auto& p : tableItems) p->setOpacity(0);
    std::vector<int> sorted = tableItemIds;
    // Sorting makes the order of taps irrelevant: ingredients 12 and 7 at station 302 give 7, 12,
    // 302, just as 7 and 12 do.
    std::sort(sorted.begin(), sorted.end());
    finishedDish = FoodFinish::create();
    finishedDish->contrastType(sorted);
    finishedDish->createNoodle(finishedDish->getFinishType());
    finishedDish->setOpacity(0);
    Vec2 p = absPos(kDishPos[0], kDishPos[1]);
    finishedDish->setPosition(p.x, p.y + finishedDish->getContentSize().height / 2);
    addChild(finishedDish.get(), 10, finishedDish->getFinishType());
    dishPriceKept = finishedDish->getPrice();
    dishReady = false;
    // Only the ids are used up. The hidden pictures stay in tableItems until delayAction or
    // stopStation removes them.
    tableItemIds.clear();
}

void InGameScene::longProgressBar() {
    Vec2 at(plate ? plate->getPositionX() : absPos(kPlatePos[0], kPlatePos[1]).x, absPos(0, 291).y);
    RefPtr<Sprite> bottom = Sprite::createWithSpriteFrameName("long_progress_bar_buttom.png");
    bottom->setPosition(at);
    addChild(bottom.get(), 29, kBarBottomTag);
    RefPtr<Sprite> top = Sprite::createWithSpriteFrameName("long_progress_bar_top.png");
    top->setPosition(at);
    addChild(top.get(), 30, kBarTopTag);
    RefPtr<Sprite> stencil = Sprite::createWithSpriteFrameName("long_progress_bar_top.png");
    stencil->setPosition(at);
    RefPtr<ClippingNode> clip = ClippingNode::create(stencil.get());
    // Only the parts of the stencil that are more than half opaque let the mask through, so the
    // mask stays within the outline of the bar while delayAction slides it to the right.
    clip->setAlphaThreshold(0.5f);
    progressMask = Sprite::createWithSpriteFrameName("long_progress_bar_mask.png");
    progressMask->setPosition(at);
    clip->addChild(progressMask.get());
    addChild(clip.get(), 31, kBarClipTag);
    progressStartX = at.x;
    progressMoved = 0;
}

void InGameScene::delayPlayWare() {
    // Hidden first and then shown again for stations 1, 2 and 5. delayAction brings it back for 3,
    // 4 and 6 and stops the looping sounds of 3 to 5, so a change to these cases has to be made
    // there as well.
    tableTop->setVisible(false);
    tableTop->setScale(1);
    tableTop->setPositionY(absPos(0, 359).y);
    switch (stationIndex) {
    case 1:
    case 2: tableTop->setVisible(true); break;
    case 5:
        effect("sound/sound_wd.mp3", true);
        tableTop->setVisible(true);
        break;
    case 3:
    case 4: effect("sound/zdx_hgz.mp3", true); break;
    default: break;
    }
    stationWorking = true;
    schedule([this](float dt) { delayAction(dt); }, "station");
}

void InGameScene::delayAction(float dt) {
    GameData* gd = GameData::getInstance();
    if (!progressMask || !finishedDish) {
        unschedule("station");
        stationWorking = false;
        return;
    }
    float width = std::max(progressMask->getContentSize().width, 1.0f);
    // The mask travels its own width in the station's time: with a width of 200, a time of 4 s and
    // a frame of 0.02 s it moves 1 point. Reaching the full width ends the cooking.
    progressMoved += width * dt / stationTime(stationIndex);
    progressMask->setPositionX(progressStartX + progressMoved);
    if (progressMoved < width) return;
    unschedule("station");
    stationWorking = false;
    removeChildByTag(kBarTopTag);
    removeChildByTag(kBarBottomTag);
    removeChildByTag(kBarClipTag);
    progressMask.reset();
    if (stationAnimation) stationAnimation->removeFromParent();
    stationAnimation.reset();
    // This stops every effect, not just the station's loop, so it has to come before the sound of
    // success or failure below.
    if (stationIndex >= 3 && stationIndex <= 5) gd->stopAllEffect();
    if (stationIndex == 3 || stationIndex == 4 || stationIndex == 6) tableTop->setVisible(true);
    if (plate) plate->runAction(FadeIn::create(0.1f));
    for (auto& p : tableItems) p->removeFromParent();
    tableItems.clear();

    RefPtr<FoodFinish> dish = finishedDish;
    dish->setScale(1.2f);
    // The dish pops for about 0.27 s before finishCallback runs, and until then dishReady stays
    // false.
    dish->runAction(Sequence::create(FadeIn::create(0.1f).get(), ScaleTo::create(0.075f, 1.15f).get(),
                                     ScaleTo::create(0.056f, 0.85f).get(), ScaleTo::create(0.0375f, 1.0f).get(),
                                     CallFuncN::create([this](Node* n) { finishCallback(n); }).get(), nullptr));
    if (smoke) smoke->removeFromParent();
    smoke = Sprite::createWithSpriteFrameName("smog_1.png");
    smoke->setPosition(absPos(kSmokePos[0], kSmokePos[1]));
    addChild(smoke.get(), 21);
    smogAnimation(smoke.get());

    if (dish->getFinishType() == FoodFinish::kFailedDish) {
        effect("sound/destroy.mp3");
        AchievementData::getInstance()->countErrFood(1);
        if (failStreak != -1) failStreak += 1;
        if (gd->rubbishGuidePending && !isConveyorStage && gd->guideStep == 0) {
            startTutorialStep(22, {kRubbishTag});
            // Shows the overlay now instead of after the delay. If startTutorialStep dropped the
            // step, guideStep is 0 and this call returns without doing anything.
            guideStep(0);
        }
    } else {
        failStreak = -1;
        effect("sound/audio_task_complete.mp3");
    }
}

void InGameScene::finishCallback(Node* node) {
    GameData* gd = GameData::getInstance();
    effect("sound/csfzzzs_xxh.mp3");
    if (gd->guideStep == 15) scheduleOnce([this](float dt) { guideStep(dt); }, 0.01f, "guide");
    auto* dish = dynamic_cast<FoodFinish*>(node);
    if (!dish || dish != finishedDish.get()) return;  // thrown away meanwhile
    if (isConveyorStage) {
        if (plate) plate->setOpacity(0);
        if (smoke) smoke->removeFromParent();
        smoke.reset();
        // Holds the dish while finishedDish is cleared, which frees the bench for the next cooking
        // as the dish moves to the belt.
        RefPtr<FoodFinish> keep = finishedDish;
        finishedDish.reset();
        float w = visibleSize().width;
        keep->setScale(0.5f);
        keep->setLocalZOrder(3);
        keep->setPositionY(absPos(0, kConveyorDishY).y);
        float x = -0.5f * keep->getContentSize().width;
        // Keeps the gap to the dish before it. At a visible width of 640 the gap is about 130, so
        // with the last dish at 50 the new one starts at -80; once the last has passed 130, it
        // starts half its width left of 0.
        if (!conveyorDishes.empty() && conveyorDishes.back()->getPositionX() < kConveyorGap * w)
            x = conveyorDishes.back()->getPositionX() - kConveyorGap * w;
        keep->setPositionX(x);
        conveyorDishes.push_back(keep);
    } else {
        dishReady = true;
    }
}

void InGameScene::smogAnimation(Sprite* sprite) {
    // The faded sprite stays on as the timer for the waiting sound, some 11 s after the dish
    // appears. Removing the smoke therefore calls the sound off as well.
    sprite->runAction(Sequence::create(frameAnimate("smog_%d.png", 1, 12, 0.03f).get(), FadeOut::create(1.0f).get(),
                                       DelayTime::create(10.0f).get(),
                                       CallFuncN::create([this](Node* n) { ramenWaitLong(n); }).get(), nullptr));
}

void InGameScene::ramenWaitLong(Node*) { effect("sound/mian_deng_dai_ti_shi.mp3"); }

// Takes a drink in hand or puts it away. A second tap on the drink in hand discards it without
// giving the portion back, and a tap on a different one only warns.
void InGameScene::drinkCallback(Ref* button) {
    auto* node = dynamic_cast<Node*>(button);
    if (!node || shiftOver) return;
    GameData* gd = GameData::getInstance();
    int d = node->getTag();
    FoodButton* fb = foodButtonFor(d);
    if (!fb) return;
    int price = drinkPrice(d);
    bool heldHere = heldDrink && heldDrink->getTag() == d;
    auto discard = [this] {
        if (heldDrink) heldDrink->removeFromParent();
        heldDrink.reset();
        heldDrinkPrice = 0;
    };
    // Checked before the held cup, so with the stock at 0 a tap on the drink in hand both warns
    // and discards it.
    if (fb->getFontNum() <= 0) {
        warning();
        if (heldHere) discard();
        return;
    }
    if (heldDrink) {
        if (heldHere)
            discard();
        else
            warning();
        return;
    }
    fb->setFontNum(fb->getFontNum() - 1);
    fb->updateFontNum();
    effect("sound/dgz.mp3");
    if (gd->phoneGuidePending && fb->getFontNum() == 0 && gd->guideStep == 0) startTutorialStep(20, {kPhoneTag});
    RefPtr<Sprite> cup = Sprite::createWithSpriteFrameName(fmt("tickDrink_%d.png", d));
    Menu* menu = fb->getMenu();
    float h = fb->getMenuItem()->getContentSize().height;
    cup->setPosition(menu->getPositionX(), menu->getPositionY() + h / 2);
    addChild(cup.get(), 10, d);
    heldDrink = cup;
    heldDrinkPrice = float(price);
    if (guidePause && guideLayer && gd->guideStep == 18) {
        gd->guideStep = 19;
        enableAllButtons(false);
        scheduleOnce([this](float dt) { guideStep(dt); }, 0.01f, "guide");
    }
}

void InGameScene::tableCanPutOn(float) {
    if (plate) return;
    plate = Sprite::createWithSpriteFrameName("yezi.png");
    plate->setPosition(absPos(kPlatePos[0], kPlatePos[1]));
    // The plate starts out invisible, which foodCallback reads as a free bench. delayAction fades
    // it in under a finished dish.
    plate->setOpacity(0);
    addChild(plate.get(), 9);
}

void InGameScene::closeHint() {
    if (recipeHint) recipeHint->removeFromParent();
    recipeHint.reset();
    // A negative value means that no hint is open. Otherwise the x position of the box tells whose
    // hint it is.
    hintBoxX = -1;
}

void InGameScene::touchBox(const Vec2& point) {
    GameData* gd = GameData::getInstance();
    GuestMessageBox* box = nullptr;
    // Searched from the back, so the box added later wins where two overlap. Boxes whose dish is
    // already served have getNoodleRight() at 0 and are passed over.
    for (auto it = orderBoxes.rbegin(); it != orderBoxes.rend(); ++it)
        if ((*it)->isVisible() && (*it)->getNoodleRight() != 0 && (*it)->getBoundingBox().containsPoint(point)) {
            box = it->get();
            break;
        }
    if (!box) return;
    if (finishedDish && dishReady && finishedDish->getFinishType() == box->getBoxNoodleType()) return;
    bool hadHint = hintBoxX >= 0;
    // Both answers are needed before closeHint resets hintBoxX. They make a second tap on the same
    // box close its hint instead of opening it again.
    bool wasThis = hadHint && hintBoxX == box->getPositionX();
    closeHint();
    if (gd->guideStep == 16 && guideLayer) {
        gd->guideStep = 17;
        scheduleOnce([this](float dt) { guideStep(dt); }, 0.01f, "guide");
    }
    effect("sound/cai_pu.mp3");
    if (!wasThis) showHintForBox(box);
    if (gd->guideStep == 11 && guideLayer) {
        gd->guideStep = 12;
        guideLayer->removeFromParent();
        guideLayer.reset();
        scheduleOnce([this](float dt) { guideStep(dt); }, 0.01f, "guide");
        enableOnly({FOOD_TAG_BASE});
    }
}

// The recipe bubble of the ordered dish; only learned dishes show one.
void InGameScene::showHintForBox(GuestMessageBox* box) {
    // A dish that is not in the list counts as state 3 and so shows no hint; it takes 4 or more.
    int state = 3;
    for (const New& n : GameData::getInstance()->dishStudyStates)
        if (n.dishId == box->getBoxNoodleType()) state = n.state;
    if (state <= 3) return;
    RefPtr<NoodleIntroduceLayer> hint = NoodleIntroduceLayer::create();
    hint->initSkin(box->getBoxNoodleType(), Vec2(visibleOrigin().x + visibleSize().width / 2, box->getPositionY() + 145),
                   box->getPositionX(), false);
    addChild(hint.get(), 10);
    recipeHint = hint;
    hintBoxX = box->getPositionX();
}

void InGameScene::moveRoatation(float) {
    float w = visibleSize().width, h = visibleSize().height;
    // Goes from the back, so erasing a dish does not shift the ones still to be visited. Each call
    // moves a dish by conveyorSpeed whatever time has passed, so the pace depends on how often
    // this runs.
    for (size_t i = conveyorDishes.size(); i-- > 0;) {
        if (i >= conveyorDishes.size()) continue;
        RefPtr<FoodFinish> dish = conveyorDishes[i];
        dish->setPositionX(dish->getPositionX() + conveyorSpeed);
        if (dish->getPositionX() > kConveyorEnd * w) {
            dish->removeFromParent();
            conveyorDishes.erase(conveyorDishes.begin() + long(i));
            continue;
        }
        for (size_t g = guests.size(); g-- > 0;) {
            Guest* guest = guests[g].get();
            GuestMessageBox* box = boxFor(guest);
            if (!box || guest->dishState != 0) continue;
            if (std::fabs(guest->getPositionX() - dish->getPositionX()) >= kConveyorReach * h) continue;
            if (guest->getNeedType() != dish->getFinishType()) continue;
            takeFromConveyor(i, guest, box);
            // Needed because takeFromConveyor has erased entry i. Going on would offer the same
            // dish to a second guest and erase a wrong entry.
            break;
        }
    }
}

void InGameScene::takeFromConveyor(size_t dishIndex, Guest* guest, GuestMessageBox* box) {
    RefPtr<FoodFinish> dish = conveyorDishes[dishIndex];
    conveyorDishes.erase(conveyorDishes.begin() + long(dishIndex));
    // With no drink ordered, none will be served later to move this state on, so it is set along
    // with the dish.
    if (box->getBoxDrinkType() == 0) guest->drinkState = 2;
    dish->runAction(Sequence::create(
        MoveTo::create(0.05f, Vec2(guest->getPositionX(), guest->getPositionY() - guest->getContentSize().height / 2)).get(),
        RemoveSelf::create().get(), nullptr));
    guest->dishState = 1;
    guest->setNoodleIsOk(true);
    // Taken from the dish itself, because several can be on the belt while dishPriceKept holds the
    // price of the one cooked last.
    guest->dishPrice = dish->getPrice();
    box->setNoodleRight(0);
    markDishCooked(guest->getNeedType());
    if (hintBoxX == box->getPositionX()) closeHint();
    if (smoke) smoke->removeFromParent();
    smoke.reset();
    guestPleased(guest);
    eatNoodleLater(guest);
}

// The rubbish bin empties the workbench, a dish being made included.
void InGameScene::stopStation() {
    for (auto& p : tableItems) p->removeFromParent();
    tableItems.clear();
    tableItemIds.clear();
    // Stops a fade-in that is still running, which would otherwise bring back the plate that
    // btnCallback has just hidden.
    if (plate) plate->stopAllActions();
    if (finishedDish) finishedDish->removeFromParent();
    finishedDish.reset();
    dishReady = false;
    if (smoke) smoke->removeFromParent();
    smoke.reset();
    if (stationAnimation) {
        stationAnimation->removeFromParent();
        // Silences the station's loop. btnCallback plays the sound of the bin after this method
        // returns, so that one is not cut off.
        GameData::getInstance()->stopAllEffect();
    }
    stationAnimation.reset();
    // Stations 3, 4 and 6 hide the table top while they work and delayAction will not get to show
    // it again, so it is restored here.
    tableTop->setVisible(true);
    unschedule("station");
    stationWorking = false;
    removeChildByTag(kBarTopTag);
    removeChildByTag(kBarBottomTag);
    removeChildByTag(kBarClipTag);
    progressMask.reset();
}
