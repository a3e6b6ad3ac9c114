#pragma once
// The level intro shown when the pre-shift lottery yields a lucky find: the
// found encyclopedia entry drops onto a plate with a puff of smoke, its
// rarity stars and its coin and heart bonus show beside today's goals, and a
// first discovery is marked in the save and announced. A tap flies the bonus
// icons to the shift's counters and starts the shift.

#include <vector>

#include "core/Encyclopedia.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "ui/PopupLayer.h"

class ReadyLayer : public PopupLayer {
    friend class PopupLayer;  // make()

public:
    static constexpr int kButtonTag = 100;

    static engine::RefPtr<ReadyLayer> create();
    bool init() override;

    // Builds the panel for entry `id`, records the discovery and starts the drop.
    void initSkin(int id, int coinBonus, int heartBonus, int stars);
    void initGoalSkin();
    void delayImageAction(engine::Sprite* item);
    void smokeAction();
    void delayEnabled();
    void newAction();
    void menuCallback(engine::Ref* sender);
    void coinAndHeartAction();

    int getEntryId() const { return entryId; }
    int getCoinBonus() const { return coinBonus; }
    int getHeartBonus() const { return heartBonus; }
    bool getIsNew() const { return isNew; }
    bool isClosing() const { return closing; }
    engine::Layer* getPanelLayer() const { return getTopLayer(); }
    const std::vector<engine::RefPtr<engine::Sprite>>& getStarIcons() const { return starIcons; }
    engine::MenuItem* getButton() const { return button.get(); }
    const char* getDescription() const override { return "ReadyLayer"; }

    ReadyLayer();

private:
    using PopupLayer::initSkin;
    // Hands over to the shift and removes the intro.
    void finish();

    engine::Layer* panelLayer = nullptr;  // the top panel of the base
    engine::RefPtr<engine::Menu> buttonMenu;
    engine::RefPtr<engine::MenuItem> button;
    int entryId = 0;
    int coinBonus = 0;
    int heartBonus = 0;
    std::vector<engine::RefPtr<engine::Sprite>> starIcons;
    bool isNew = false;
    bool closing = false;
    bool finished = false;
};
