#pragma once
// The detail card of a discovered encyclopedia entry, over the whole screen:
// picture, name, the coin and heart bonus it brings to a shift (a zero bonus
// left out), rarity stars and description. A tap anywhere closes it, once
// its entry has finished.

#include <vector>

#include "core/Encyclopedia.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "ui/PopupLayer.h"

class CheckedEncyclopedia : public PopupLayer {
public:
    static constexpr int kTapAreaTag = 10;

    static engine::RefPtr<CheckedEncyclopedia> create();

    // Builds the card of the record with `id` in `entries` and starts it.
    void initSkin(const std::vector<Encyclopedia>& entries, int id);
    // The tap area: closes the card.
    void menuCallback(engine::Ref* sender);
    // Enables the tap area once the card is in place.
    void delayTouchEntable(float dt);
    void outAction() override;

    engine::Layer* getPanelLayer() const { return getTopLayer(); }
    engine::Menu* getTapArea() const { return tapArea_.get(); }
    int getEntryId() const { return entryId_; }
    const char* getDescription() const override { return "CheckedEncyclopedia"; }

private:
    CheckedEncyclopedia();
    // Built by initSkin, once the entry is known.
    void initSkin() override {}
    void inAction() override {}
    void entrySkin(const Encyclopedia& e);
    void bonuses(const Encyclopedia& e);
    void stars(const Encyclopedia& e);

    engine::RefPtr<engine::Menu> tapArea_;
    engine::RefPtr<engine::Sprite> smallBox_;
    int entryId_ = 0;
};
