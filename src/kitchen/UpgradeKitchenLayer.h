#pragma once
// The kitchen-upgrade screen: a pop-up over the level map listing the 13
// kitchenware items (UpgradeKitchenTableView) under the screen's header and
// title, with a close button. While it is open topLayerId is 70001, so the
// shop opened from its top-up hint brings it back. Closing stores the
// kitchen red-dot rule (GameData::upgradeRedPoint) in the map's flag and on
// the side menu's button.

#include "engine/ui/Menu.h"
#include "ui/PopupLayer.h"

class UpgradeKitchenTableView;

class UpgradeKitchenLayer : public PopupLayer {
public:
    static constexpr int kPopupId = 70001;
    static constexpr int kListTag = 100;
    static constexpr int kAtlasSet = 45;        // upgrade_kitchen
    static constexpr int kWarePictureSet = 39;  // kitchen_upgrade_public

    static engine::RefPtr<UpgradeKitchenLayer> create();

    void topSkin() override;
    void bottomSkin() override;
    void inAction() override;
    void outAction() override;
    void closed() override;
    void closeCallback(engine::Ref* sender);

    UpgradeKitchenTableView* getTableView() const { return list_.get(); }
    engine::Menu* getCloseMenu() const { return closeMenu_.get(); }
    const char* getDescription() const override { return "UpgradeKitchenLayer"; }

private:
    UpgradeKitchenLayer();

    engine::RefPtr<UpgradeKitchenTableView> list_;
    engine::RefPtr<engine::Menu> closeMenu_;
};
