#pragma once
// The result pop-up that ends a shift. It judges the stage (pass rule and
// whether progress may be recorded), records best stars, the stage index
// and the highest level, counts the shift's coins into the balance with a
// rolling counter while the earned stars pop in, grants the one-time star
// awards (cash and energy, at most once per stage over the save's life) and
// offers the way on: next stage, replay, the level map and, after a failed
// stage, shortcuts to the two upgrade screens.
//
// The shift creates it, adds it at z-order 30 and calls initSkin once.

#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "ui/PopupLayer.h"

class ClosingLayer : public PopupLayer {
    friend class PopupLayer;  // make()

public:
    static constexpr int kZOrder = 30;
    // Button tags.
    enum { kNextTag = 0, kReplayTag = 1, kMapTag = 2, kKitchenUpgradeTag = 3, kIngredientUpgradeTag = 4 };
    // Tag of the tip label shown after a failed stage.
    static constexpr int kTipTag = 50;

    static engine::RefPtr<ClosingLayer> create();

    // Judges and records the shift, builds the screen, starts the entry.
    void initSkin(int stars, int hearts, int served, int lost);
    void onEnterTransitionDidFinish() override;
    void delayUpdate(float dt);
    void updateLabel(float dt);
    void awardSkin();
    void menuCallback(engine::Ref* sender);

    bool getMayAdvance() const { return mayAdvance; }
    bool getPassed() const { return passed; }
    // The shift's coins this result counts into the balance.
    int getCoinsEarned() const { return earnedTarget; }
    int getCoinStep() const { return coinStep; }
    int getHeartStep() const { return heartStep; }
    int getCashGiven() const { return cashGiven; }
    int getPowerGiven() const { return powerGiven; }
    bool isCountFinished() const { return countFinished; }
    engine::Label* getEarnedLabel() const { return earnedLabel.get(); }
    engine::Label* getBalanceLabel() const { return balanceLabel.get(); }
    engine::Label* getHeartsLabel() const { return heartsLabel.get(); }
    engine::Layer* getPanelLayer() const { return getTopLayer(); }
    engine::Layer* getMenuLayer() const { return getBottomLayer(); }
    const std::vector<engine::RefPtr<engine::Sprite>>& getStarIcons() const { return starIcons; }
    const std::vector<engine::RefPtr<engine::Menu>>& getButtons() const { return buttons; }
    // The button's menu with that tag, or null (buttons 3 and 4 exist only
    // after a failed stage).
    engine::Menu* getButton(int tag) const;
    // The heading: the level caption with its number, and the title.
    engine::Sprite* getLevelCaption() const { return levelCaption.get(); }
    engine::Label* getLevelNumber() const { return levelNumber.get(); }
    engine::Sprite* getTitle() const { return title.get(); }
    const char* getDescription() const override { return "ClosingLayer"; }

private:
    ClosingLayer();
    using PopupLayer::initSkin;
    void recordProgress(int stars);
    void initBackground(int hearts, int served, int lost);
    void labelSkin();
    void initMenu();
    // Saves the currencies, then slides the panels in.
    void inAction() override;
    void showAwards();
    void revealStar(size_t index);
    void pollVideo(float dt);
    void setButtonsEnabled(bool enabled);
    engine::Menu* addButton(const char* frame, int tag, const engine::Vec2& designPos, engine::Node* parent);
    void goToMap();

    engine::Layer* panelLayer = nullptr;  // the base's top panel
    engine::Layer* menuLayer = nullptr;   // the base's bottom panel
    std::vector<engine::RefPtr<engine::Sprite>> starIcons;
    engine::RefPtr<engine::Sprite> levelCaption, title;
    engine::RefPtr<engine::Label> levelNumber;
    std::vector<bool> starShown;
    // Seconds of count-up so far, and when the last star's pop starts: stars
    // earned in one tick still pop one after another.
    float countClock = 0;
    float lastStarPop = -1;
    std::vector<engine::RefPtr<engine::Menu>> buttons;
    bool mayAdvance = false;
    bool passed = false;
    int shownEarned = 0;
    int shownBalance = 0;
    int shownHearts = 0;
    int earnedTarget = 0;
    int balanceTarget = 0;
    int heartTarget = 0;
    int starCount = 0;
    engine::RefPtr<engine::Label> earnedLabel, balanceLabel, heartsLabel;
    int coinStep = 1;
    int heartStep = 0;
    bool nextPressed = false;

    bool skinned = false;
    bool countFinished = false;
    bool balanceArrived = false;
    bool leaving = false;
    bool recorded = true;  // false after a shift of a stage that is not open
    int cashGiven = 0;
    int powerGiven = 0;
    int level = 1;
    int stage = 1;
};
