/*
 * Builds the pop-up for one level out of star counts and goals held in GameData, then lets the
 * player pick a stage and start it. initSkin fetches the panel and loads the glow armature before
 * middleSkin draws on them. middleSkin derives the open count from the stars, and initToggle turns
 * that into a preselected stage in GameData::levelStage, which the goal panel and dish list read
 * afterwards. Taps arrive in toggleCallback, which changes the stage, and uiCallback, which closes
 * the panel or runs the checks that lead to playGame.
 */
#include "map/CheckedLayer.h"

#include <cstdio>
#include <cstdlib>

#include "app/Routes.h"
#include "core/ContentTables.h"
#include "core/GameData.h"
#include "engine/actions/ActionInterval.h"
#include "engine/core/ArmatureDataManager.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/scene/Armature.h"
#include "engine/text/Label.h"
#include "kitchen/FoodMenuLayer.h"
#include "kitchen/NoodleTableView.h"
#include "map/LevelScene.h"
#include "shift/NewGuideLayer.h"
#include "shop/EstimateLayer.h"
#include "shop/TopUpHintsLayer.h"
#include "shift/InGameScene.h"
#include "ui/ActionUtil.h"
#include "ui/ImageControl.h"
#include "ui/TextFormat.h"
#include "ui/Utils.h"

using namespace engine;

namespace {
constexpr int kPanelAtlasSet = 47;
constexpr int kGlowTag = 1000;
// Tags on the panel let later code find a child again: toggleCallback looks up the glow by its tag
// to move it.
constexpr int kDishListTag = 50;
// Part of a coin goal that earns the first star; firstStarCoins applies it.
constexpr float kFirstStarShare = 0.3571f;
// A dish in this state stops the start of a stage and sends the player to the recipe menu, see
// checkUnStudy.
constexpr int kStateNew = 3;
// Guide steps at which delayCreateGuide puts a guide over this panel.
constexpr int kGuideSteps[] = {3, 10};
constexpr int kRatingOdds = 50;
constexpr int kRatingFromStage = 5;

// Small stars of stages 1, 2, 3.
constexpr float kSmallStars[3][3][2] = {
    {{133, 745}, {163, 738}, {193, 745}},
    {{290, 745}, {320, 738}, {350, 745}},
    {{447, 745}, {477, 738}, {507, 745}},
};
constexpr float kBigStars[3][2] = {{175, 931}, {320, 948}, {465, 931}};
constexpr float kBigStarDelay = 0.15f;
constexpr float kToggles[3][2] = {{163, 781}, {320, 781}, {477, 781}};
// Boxes stand at x 163, 320 and 477, the same columns as kToggles, so each box lines up with its
// stage's toggle.
constexpr float kGoalBoxX = 163, kGoalBoxStep = 157, kGoalBoxY = 647;
constexpr const Color3B kGoalColour{142, 77, 15};
constexpr float kArrows[2][2] = {{42, 385}, {598, 385}};
constexpr float kArrowBlink = 1.5f;
constexpr float kPlayX = 320, kPlayY = 531;
// kPowerIconX and kPlayOverlayY also give the end point of the energy flight in uiCallback, so
// moving the icon moves the target with it.
constexpr float kPlayTextX = 283, kPowerIconX = 356, kCostX = 394, kPlayOverlayY = 534;
constexpr float kEnergyBoxX = 542, kEnergyBoxY = 1340;
// These three must stay in rising order: the energy icon lands at 0.4 s, playGame removes the
// panel at 0.5 s, and changeChecked is due at 0.65 s. A flight longer than kStartDelay would be
// cut off.
constexpr float kEnergyFlight = 0.4f, kStartDelay = 0.5f, kStartUnblock = 0.65f;
constexpr float kGuideDelay = 0.3f, kRatingDelay = 0.3f;

// Puts the current language number into a frame name; the format needs exactly one %d.
std::string languageFrame(const char* format) { return formatText(format, GameData::getInstance()->language); }

RefPtr<Sprite> frameSprite(const std::string& name, bool pressed = false) {
    auto s = Sprite::createWithSpriteFrameName(name);
    if (pressed) s->setColor(Utils::kPressedTint);
    return s;
}

// A picture centred horizontally on `parent` at `yShare` of its height.
void addCentred(Sprite* parent, const std::string& frame, float yShare) {
    auto s = frameSprite(frame);
    s->setPosition(parent->getContentSize().width / 2, yShare * parent->getContentSize().height);
    parent->addChild(s);
}
}  // namespace

// Counts stages from the left until one without stars, which is itself still open. Stars 2 and 0
// give 2: stages 1 and 2 are open and stage 3 is locked. The full case returns 4 rather than 3,
// but comparisons such as s - 1 < openCount work for either value; selectedStage maps the 4 back
// to stage 3.
int CheckedLayer::openStageCount(int stars1, int stars2, int) {
    if (stars1 == 0) return 1;
    if (stars2 == 0) return 2;
    return kAllOpen;
}

// The cast drops the fraction after 1 is added. A goal of 100 gives 35.71 + 1 = 36.71, shown as
// 36.
int CheckedLayer::firstStarCoins(int coinGoal) {
    return int(kFirstStarShare * float(coinGoal) + 1);
}

CheckedLayer::CheckedLayer() : PopupLayer(PopupStyle().id(CheckedLayer::kPopupId).atlas({kPanelAtlasSet})) {}

RefPtr<CheckedLayer> CheckedLayer::create() {
    return make<CheckedLayer>();
}

// Both one-shot timers start only when the base has been set up. They run 0.3 s later, and each
// callback then decides for itself whether it has anything to show.
bool CheckedLayer::init() {
    if (!PopupLayer::init()) return false;
    scheduleOnce([this](float dt) { delayCreateGuide(dt); }, kGuideDelay, "delayCreateGuide");
    scheduleOnce([this](float dt) { estimateLayerCallback(dt); }, kRatingDelay, "estimateLayerCallback");
    return true;
}

// panel_ has to be set first because middleSkin and its helpers add their sprites to it. The
// armature file must be registered before initToggle creates the "shanguang" glow.
void CheckedLayer::initSkin() {
    GameData* g = GameData::getInstance();
    panel_ = getTopLayer();
    g->gameScore(g->currentLevel, g->levelStage);
    g->initNeedFood(g->currentLevel, g->levelStage);
    ArmatureDataManager::getInstance()->addArmatureFileInfo(
        "gl/Shanguangdonghua_1007.png", "gl/Shanguangdonghua_1007.plist", "gl/Shanguangdonghua_1007.xml");

    middleSkin();
}

// Draws the panel in an order that matters: the stars give openCount_, initToggle then stores the
// preselected stage in levelStage, and the goal panel and dish list use that stage.
void CheckedLayer::middleSkin() {
    GameData* g = GameData::getInstance();
    Utils* u = Utils::getInstance();
    // Levels count from 1 and rows from 0. A level without a row, or a row shorter than three,
    // leaves the remaining stars_ at 0, so those stages count as not yet won.
    if (g->currentLevel >= 1 && size_t(g->currentLevel) <= g->levelStars.size()) {
        const auto& row = g->levelStars[g->currentLevel - 1];
        for (size_t i = 0; i < 3 && i < row.size(); ++i) stars_[i] = row[i];
    }
    openCount_ = openStageCount(stars_[0], stars_[1], stars_[2]);
    initSmallStar_1(false, stars_[0]);
    // A stage counts as locked here when the one before it has no star, the same rule as
    // openStageCount.
    initSmallStar_2(stars_[0] == 0, stars_[1]);
    initSmallStar_3(stars_[1] == 0, stars_[2]);

    auto bg = frameSprite("checkedBox.png");
    bg->setPosition(u->setAbsolutePos(320, 711));
    panel_->addChild(bg, 0);
    auto close = MenuItemSprite::create(frameSprite("close_btn.png"), frameSprite("close_btn.png", true),
                                        [this](Ref* sender) { uiCallback(sender); });
    close->setTag(kCloseTag);
    auto closeMenu = Menu::createWithItem(close);
    closeMenu->setPosition(u->setAbsolutePos(583, 1035));
    panel_->addChild(closeMenu, 6);

    // Whole division: stage stars 3, 2 and 3 make 8, and 8 / 3 lights two big stars.
    const int lit = (stars_[0] + stars_[1] + stars_[2]) / 3;
    for (int i = 0; i < 3; ++i) {
        Vec2 p = u->setAbsolutePos(kBigStars[i][0], kBigStars[i][1]);
        auto back = frameSprite("checkedStarB.png");
        back->setPosition(p);
        panel_->addChild(back, 1);
        bigStars_[i] = frameSprite("checkedStarT.png");
        bigStars_[i]->setPosition(p);
        bigStars_[i]->setVisible(i < lit);
        panel_->addChild(bigStars_[i], 2);
        // The delays grow by 0.15 s per star (0.15, 0.3, 0.45), so the stars pop from left to
        // right. The action is also given to stars that are hidden.
        ActionUtil::goalPopAction(kBigStarDelay * (i + 1), bigStars_[i]);
    }

    initToggle(openCount_);
    initGoalPanel(openCount_);
    skinPlayBtn();

    for (int i = 0; i < 2; ++i) {
        auto arrow = frameSprite("arrowsBtn_1.png");
        arrow->setPosition(u->setAbsolutePos(kArrows[i][0], kArrows[i][1]));
        // One arrow picture serves both sides; the left one is mirrored.
        arrow->setFlippedX(i == 0);
        panel_->addChild(arrow, 3);
        arrowsAction(arrow);
    }

    auto title = frameSprite(languageFrame("play_level_%d.png"));
    title->setPosition(u->setAbsolutePos(287, 1080));
    panel_->addChild(title, 2);
    const std::string levelText = formatText("%d", g->currentLevel);
    auto number = Label::createWithTTF(levelText, "fonts/BRLNSDB.TTF", 55);
    number->setPosition(u->setAbsolutePos(320, 1085));
    panel_->addChild(number, 3);
    // Lays out title and number as a pair around the middle of the visible area. The shadow is
    // created afterwards because it copies the number's final position.
    u->twoCenter(title, number, Director::getInstance()->getVisibleOrigin().x +
                                    Director::getInstance()->getVisibleSize().width / 2, 0);
    auto shadow = Label::createWithTTF(levelText, "fonts/BRLNSDB.TTF", 55);
    shadow->setColor(Color3B(147, 30, 9));
    // Two units right and down, and one z step below the number, so it shows as a drop shadow.
    shadow->setPosition(number->getPositionX() + 2, number->getPositionY() - 2);
    panel_->addChild(shadow, 2);

    auto dishes = frameSprite(languageFrame("all_the_dishes_in_the_level_%d.png"));
    dishes->setPosition(u->setAbsolutePos(320, 451));
    panel_->addChild(dishes, 2);

    // Needs the levelStage chosen by initToggle, or the list would open with the dishes of another
    // stage.
    auto list = NoodleTableView::create();
    list->updateViewList(g->currentLevel, g->levelStage);
    list->createTableView();
    panel_->addChild(list, 6, kDishListTag);
    dishList_ = list;
}

// Draws the three small stars of one stage; positions must point to three x, y pairs. The lit star
// is a child of its dark backing, so hiding the backing for a locked stage hides both.
void CheckedLayer::placeSmallStars(const float (*positions)[2], bool locked, int stars) {
    Utils* u = Utils::getInstance();
    for (int i = 0; i < 3; ++i) {
        auto back = frameSprite("checkedSmallStarB.png");
        back->setPosition(u->setAbsolutePos(positions[i][0], positions[i][1]));
        auto top = frameSprite("checkedSmallStarT.png");
        top->setPosition(back->getContentSize().width / 2, back->getContentSize().height / 2);
        top->setVisible(i < stars);
        back->addChild(top);
        back->setVisible(!locked);
        panel_->addChild(back, 2);
    }
}

void CheckedLayer::initSmallStar_1(bool locked, int stars) { placeSmallStars(kSmallStars[0], locked, stars); }
void CheckedLayer::initSmallStar_2(bool locked, int stars) { placeSmallStars(kSmallStars[1], locked, stars); }
void CheckedLayer::initSmallStar_3(bool locked, int stars) { placeSmallStars(kSmallStars[2], locked, stars); }

// Makes one face of a stage toggle. A closed stage gets a padlock in place of its target picture,
// but keeps its number.
RefPtr<MenuItemSprite> CheckedLayer::toggleState(int stage, bool open, bool selected) {
    // Called twice below because a node can have only one parent: the normal and pressed images
    // need separate sprites, even though they look the same.
    auto picture = [&]() {
        auto bg = frameSprite(selected ? "checkedToggle_1.png" : open ? "checkedToggle_2.png" : "checkedToggle_3.png");
        if (open)
            addCentred(bg, formatText("checkedTarget_%d.png", stage), 0.5f);
        else
            addCentred(bg, "checkedLock.png", 0.45f);
        addCentred(bg, formatText(selected ? "checkedNumT_%d.png" : "checkedNumB_%d.png", stage), 0.8f);
        return bg;
    };
    return MenuItemSprite::create(picture(), picture());
}

// Creates one toggle per stage, each in its own menu so that a locked stage can be disabled alone.
// Index 0 is the unselected face and index 1 the selected one.
void CheckedLayer::initToggle(int openCount) {
    GameData* g = GameData::getInstance();
    Utils* u = Utils::getInstance();
    const int selected = selectedStage(openCount);
    for (int s = 1; s <= 3; ++s) {
        const bool open = s - 1 < openCount;
        auto off = toggleState(s, open, false);
        auto on = toggleState(s, open, true);
        toggles_[s - 1] = MenuItemToggle::createWithCallback([this](Ref* sender) { toggleCallback(sender); },
                                                             {off.get(), on.get()});
        // The tag is the stage number; toggleCallback reads it back to learn which stage was
        // tapped.
        toggles_[s - 1]->setTag(s);
        toggleMenus_[s - 1] = Menu::createWithItem(toggles_[s - 1]);
        toggleMenus_[s - 1]->setPosition(u->setAbsolutePos(kToggles[s - 1][0], kToggles[s - 1][1]));
        toggleMenus_[s - 1]->setEnabled(open);
        panel_->addChild(toggleMenus_[s - 1], 1);
        if (s == selected) {
            toggles_[s - 1]->setSelectedIndex(1);
            // Makes the preselected stage the current one for the rest of the panel. With stars 1
            // and 0 the open count is 2, so stage 2 becomes current.
            g->levelStage = s;
            auto glow = Armature::create("shanguang");
            glow->getAnimation()->playWithIndex(0, -1, 1);
            glow->setPosition(toggleMenus_[s - 1]->getPosition());
            panel_->addChild(glow, 3, kGlowTag);
        }
    }
    auto train = frameSprite(languageFrame("sushi_train_%d.png"));
    train->setPosition(u->setAbsolutePos(525, 700));
    panel_->addChild(train, 4);
}

// Builds a goal box per stage and hides those of locked stages. The goals are read from GameData
// after gameScore has loaded them for stage i, so the loop overwrites the shared values and the
// last call puts back those of levelStage.
void CheckedLayer::initGoalPanel(int openCount) {
    GameData* g = GameData::getInstance();
    Utils* u = Utils::getInstance();
    for (int i = 1; i <= 3; ++i) {
        auto box = frameSprite("checkedTargetBox.png");
        box->setPosition(u->setAbsolutePos(kGoalBoxX + kGoalBoxStep * (i - 1), kGoalBoxY));
        panel_->addChild(box, 1);
        goalBoxes_[i - 1] = box;
        const Size s = box->getContentSize();
        auto heading = frameSprite(languageFrame("checked_goal_%d.png"));
        heading->setPosition(0.3f * s.width, 0.8f * s.height);
        box->addChild(heading);

        g->gameScore(g->currentLevel, i);
        // Adds an icon with its amount to the right of it, at a height given as a share of the
        // box. The label is anchored at its left edge, so longer numbers grow away from the icon.
        auto addGoal = [&](const char* icon, int amount, float yShare) {
            auto sprite = frameSprite(icon);
            sprite->setPosition(0.2f * s.width, yShare * s.height);
            box->addChild(sprite);
            auto label = Label::createWithTTF(formatText("%d", amount), "fonts/BRLNSDB.TTF", 25);
            label->setColor(kGoalColour);
            label->setAnchorPoint(Vec2::ANCHOR_MIDDLE_LEFT);
            label->setPosition(sprite->getPositionX() + sprite->getContentSize().width / 1.5f, sprite->getPositionY());
            box->addChild(label);
        };
        if (g->coinGoal != 0) addGoal("gaal_coin.png", firstStarCoins(g->coinGoal), 0.5f);
        // The lower line has room for one goal: hearts win over guests, and with neither it stays
        // empty.
        if (g->heartGoal != 0)
            addGoal("gaal_heart.png", g->heartGoal, 0.18f);
        else if (g->guestGoal != 0)
            addGoal("gaal_people.png", g->guestGoal, 0.18f);
        box->setVisible(i - 1 < openCount);
    }
    // The goals of the stage that will be played stay in the state record.
    g->gameScore(g->currentLevel, g->levelStage);
}

void CheckedLayer::skinPlayBtn() {
    GameData* g = GameData::getInstance();
    Utils* u = Utils::getInstance();
    auto play = MenuItemSprite::create(frameSprite("checkedPlayBtn.png"), frameSprite("checkedPlayBtn.png"),
                                       [this](Ref* sender) { uiCallback(sender); });
    play->setTag(kPlayTag);
    playMenu_ = Menu::createWithItem(play);
    playMenu_->setPosition(u->setAbsolutePos(kPlayX, kPlayY));
    // Outside the guide (step 0) and at step 10 the button works; at other steps, such as 3, the
    // panel opens with play disabled.
    playMenu_->setEnabled(g->guideStep == 0 || g->guideStep == 10);
    panel_->addChild(playMenu_, 1);
    // Caption, energy icon and cost are separate sprites above the button, so they do not move or
    // tint with it.
    const std::pair<std::string, float> overlays[] = {
        {languageFrame("checked_play_%d.png"), kPlayTextX}, {"checked_power.png", kPowerIconX}, {"checked_3.png", kCostX}};
    for (const auto& o : overlays) {
        auto s = frameSprite(o.first);
        s->setPosition(u->setAbsolutePos(o.second, kPlayOverlayY));
        panel_->addChild(s, 2);
    }
}

void CheckedLayer::arrowsAction(Node* arrow) {
    arrow->runAction(
        RepeatForever::create(Sequence::create(FadeOut::create(kArrowBlink), FadeIn::create(kArrowBlink))));
}

// Switches the selection to the tapped stage and moves the dish list, glow and levelStage along
// with it.
void CheckedLayer::toggleCallback(Ref* sender) {
    GameData* g = GameData::getInstance();
    playButtonSound();
    const int s = static_cast<Node*>(sender)->getTag();
    // Sets the index of all three toggles, so exactly one stays lit even when the selected toggle
    // is tapped again.
    for (int i = 1; i <= 3; ++i) toggles_[i - 1]->setSelectedIndex(i == s ? 1 : 0);
    if (auto* list = dynamic_cast<NoodleTableView*>(dishList_.get())) list->updateViewList(g->currentLevel, s);
    if (Node* glow = panel_->getChildByTag(kGlowTag)) glow->setPosition(toggleMenus_[s - 1]->getPosition());
    playAllowed_ = openCount_ >= s;
    g->levelStage = s;
}

// Handles the close and play buttons by tag. Play passes its checks in a fixed order: stage open,
// enough energy, not already starting, dishes learned. Energy is spent last, so a player sent to
// the top-up hint or recipe menu has paid nothing.
void CheckedLayer::uiCallback(Ref* sender) {
    GameData* g = GameData::getInstance();
    playButtonSound();
    const int tag = static_cast<Node*>(sender)->getTag();
    if (tag == kCloseTag) {
        close();
        return;
    }
    if (tag != kPlayTag || !playAllowed_) return;
    if (g->power < GameData::kPlayCost) {
        auto hint = TopUpHintsLayer::create();
        hint->initSkin(TopUpHintsLayer::kEnergyKind);
        addChild(hint, TopUpHintsLayer::kZOrder);
        return;
    }
    // When checkUnStudy returns false this panel has already left its parent, so nothing more may
    // be done with it here.
    if (starting_ || !checkUnStudy()) return;
    if (!g->spendPowerForPlay()) return;
    // Together with the disabled menu this stops a second tap from paying again during the 0.5 s
    // before playGame.
    starting_ = true;
    playMenu_->setEnabled(false);
    Utils* u = Utils::getInstance();
    auto energy = frameSprite("closing_sd.png");
    energy->setPosition(u->setAbsoluteRightPos(kEnergyBoxX, kEnergyBoxY - g->aspectFactor));
    panel_->addChild(energy, 10);
    energy->runAction(MoveTo::create(kEnergyFlight, u->setAbsolutePos(kPowerIconX, kPlayOverlayY)));
    scheduleOnce([this](float dt) { playGame(dt); }, kStartDelay, "playGame");
    scheduleOnce([this](float dt) { changeChecked(dt); }, kStartUnblock, "changeChecked");
}

// Returns true when the start may go on. At the first dish in state kStateNew it closes this
// panel, opens the recipe menu at that dish if the map is found, and returns false. The search
// runs once per panel; later calls return true at once.
bool CheckedLayer::checkUnStudy() {
    if (dishesChecked_) return true;
    dishesChecked_ = true;
    GameData* g = GameData::getInstance();
    for (const auto& dish : g->dishStudyStates) {
        if (dish.state != kStateNew) continue;
        const int row = dish.dishId - ContentTables::kFirstDish;
        // Column 3 of the dish's row is the menu tab to open. An id outside the table falls back
        // to tab 0 instead of reading past the array.
        const int tab = row >= 0 && row < ContentTables::kDishCount ? ContentTables::kDishTable[row][3] : 0;
        playButtonSound();
        auto* list = dynamic_cast<NoodleTableView*>(dishList_.get());
        if (list && list->hasBubble()) {
            g->playMyEffect("sound/cai_pu.mp3", false);
            list->closeBubble();
        }
        Scene* running = Director::getInstance()->getRunningScene();
        Node* map = running ? running->getChildByTag(LevelScene::kTag) : nullptr;
        // Removal from the parent may drop the last reference, so this one keeps the object alive
        // until the function returns.
        RefPtr<CheckedLayer> keep(this);
        if (map) {
            auto menu = FoodMenuLayer::create();
            menu->mulitplexSkin(tab, dish.dishId);
            // Goes on the map rather than on this panel, which is removed just below.
            map->addChild(menu, 10, FoodMenuLayer::kTag);
        }
        removeFromParent();
        return false;
    }
    return true;
}

// Prepares the drinks and guests of the chosen stage, then leaves the map. The local reference
// keeps the panel alive until startStage has returned.
void CheckedLayer::playGame(float) {
    GameData* g = GameData::getInstance();
    g->drinkAndGuestList(g->currentLevel, g->levelStage);
    RefPtr<CheckedLayer> keep(this);
    removeFromParent();
    routes::startStage();
}

// Lifts the block on starting set by uiCallback; the play menu itself stays disabled.
void CheckedLayer::changeChecked(float) { starting_ = false; }

// Puts the guide above the panel's content when the current step is one of kGuideSteps, otherwise
// does nothing.
void CheckedLayer::delayCreateGuide(float) {
    GameData* g = GameData::getInstance();
    bool due = false;
    for (int step : kGuideSteps) due = due || g->guideStep == step;
    if (!due) return;
    auto guide = NewGuideLayer::create();
    guide->initGuideSkin(g->guideStep);
    addChild(guide, 50);
    guide_ = guide;
}

void CheckedLayer::estimateLayerCallback(float) {
    GameData* g = GameData::getInstance();
    // Where rand() yields 31 bits the draw runs from 0 to 49, so 0 comes up about once in 50
    // times. The rating panel also needs smallLevel to be at least 6.
    int draw = int(std::rand() / 2147483648.0 * kRatingOdds);
    if (draw != 0 || g->smallLevel <= kRatingFromStage) return;
    panel_->addChild(EstimateLayer::create(), 10);
}
