#pragma once
// The achievement screen: a pop-up over the level map with the table of all
// 104 achievements (AchievementTableView) in the list's current order. The
// side menu sorts the list just before opening it; the shop reopens it as it
// stands. While open, topLayerId is 70006; closing refreshes the map's
// achievement red point.

#include "collections/AchievementTableView.h"
#include "engine/ui/Menu.h"
#include "ui/PopupLayer.h"

class AchievementLayer : public PopupLayer {
public:
    static constexpr int kPopupId = 70006;
    static constexpr int kTableTag = 100;
    static constexpr int kCloseTag = 1;

    static engine::RefPtr<AchievementLayer> create();

    void topSkin() override;
    void bottomSkin() override;
    void inAction() override;
    void outAction() override;
    void closed() override;
    // The close button.
    void menuCallback(engine::Ref* sender);

    AchievementTableView* getTableView() const { return table_.get(); }
    engine::Menu* getCloseMenu() const { return closeMenu_.get(); }
    const char* getDescription() const override { return "AchievementLayer"; }

private:
    AchievementLayer();

    engine::RefPtr<AchievementTableView> table_;
    engine::RefPtr<engine::Menu> closeMenu_;
};
