#pragma once
// The level panel: the chosen level's three stages with their stars and
// goals, the dishes of the selected stage and the play button. A stage opens
// when the one before it has a star; playing costs 3 energy and first makes
// sure every dish of the stage has been learned.

#include "core/GameData.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "ui/PopupLayer.h"

class CheckedLayer : public PopupLayer {
    friend class PopupLayer;  // make()

public:
    static constexpr int kPlayTag = 100;
    static constexpr int kCloseTag = 0;
    static constexpr int kEnergyCost = GameData::kPlayCost;
    // All three stages open.
    static constexpr int kAllOpen = 4;

    // 1 when stage 1 has no star, else 2 when stage 2 has none, else 4.
    static int openStageCount(int stars1, int stars2, int stars3);
    // The stage preselected for an open-stage count.
    static int selectedStage(int openCount) { return openCount == kAllOpen ? 3 : openCount; }
    // The first-star coin amount shown for a coin goal.
    static int firstStarCoins(int coinGoal);

    static constexpr int kPopupId = 70002;

    static engine::RefPtr<CheckedLayer> create();
    bool init() override;
    void initSkin() override;
    void middleSkin();
    void initSmallStar_1(bool locked, int stars);
    void initSmallStar_2(bool locked, int stars);
    void initSmallStar_3(bool locked, int stars);
    void initToggle(int openCount);
    void initGoalPanel(int openCount);
    void skinPlayBtn();
    void arrowsAction(engine::Node* arrow);
    void toggleCallback(engine::Ref* sender);
    void uiCallback(engine::Ref* sender);
    bool checkUnStudy();
    void playGame(float dt);
    void changeChecked(float dt);
    void delayCreateGuide(float dt);
    void estimateLayerCallback(float dt);

    int getOpenCount() const { return openCount_; }
    bool isPlayAllowed() const { return playAllowed_; }
    engine::MenuItemToggle* getToggle(int stage) const { return toggles_[stage - 1].get(); }
    engine::Menu* getToggleMenu(int stage) const { return toggleMenus_[stage - 1].get(); }
    engine::Sprite* getGoalBox(int stage) const { return goalBoxes_[stage - 1].get(); }
    engine::Sprite* getBigStar(int i) const { return bigStars_[i].get(); }
    engine::Menu* getPlayMenu() const { return playMenu_.get(); }
    engine::Node* getPanel() const { return getTopLayer(); }
    const char* getDescription() const override { return "CheckedLayer"; }

private:
    CheckedLayer();
    void placeSmallStars(const float (*positions)[2], bool locked, int stars);
    engine::RefPtr<engine::MenuItemSprite> toggleState(int stage, bool open, bool selected);

    int stars_[3] = {0, 0, 0};
    int openCount_ = kAllOpen;
    bool playAllowed_ = true;
    bool starting_ = false;
    bool dishesChecked_ = false;
    engine::Layer* panel_ = nullptr;  // the top panel of the base
    engine::RefPtr<engine::MenuItemToggle> toggles_[3];
    engine::RefPtr<engine::Menu> toggleMenus_[3];
    engine::RefPtr<engine::Sprite> goalBoxes_[3];
    engine::RefPtr<engine::Sprite> bigStars_[3];
    engine::RefPtr<engine::Menu> playMenu_;
    engine::RefPtr<engine::Node> dishList_;
    engine::RefPtr<engine::Node> guide_;
};
