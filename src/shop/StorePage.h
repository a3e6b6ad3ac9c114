#pragma once
// StorePage: one page of the shop, a grid of packs bought with cash. It
// builds the pack buttons from the shop-pack table (faces, titles, prices,
// corner labels) and takes the taps: a tap reads the price back from the
// tapped pack's price label, and one purchase disarms the page for 0.5 s so
// that a quick second tap buys nothing. CoinLayr and EnergyLayer say what a
// purchase gives.

#include <string>
#include <vector>

#include "core/ContentTables.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"

class StorePage : public engine::Layer {
public:
    // Seconds a purchase keeps the page's taps disarmed.
    static constexpr float kRearmDelay = 0.5f;

    // Builds the pack buttons and corner labels of the page.
    void initSkin();
    // One pack face: the cell, the pack picture, the title and the buy button
    // with the cash icon and the price; the pressed face is tinted grey.
    engine::RefPtr<engine::Sprite> boxBtn(int slot, bool pressed);
    // The corner label of a discounted pack: the tag picture with the
    // localised "discount" and the percentage, turned.
    void labelBox(int slot);
    // A pack tapped: buys it when the page is armed and the shop stays open.
    void menuCallback(engine::Ref* sender);
    // Re-arms the page's taps.
    void canPayCallback(float dt);
    // A page that leaves the screen while disarmed (the other tab shown)
    // loses its timers; it re-arms a full delay after it is shown again.
    void onEnter() override;

    int getKind() const { return kind_; }
    bool isArmed() const { return armed_; }
    // The button tag of the pack at `slot`.
    int buttonTag(int slot) const { return tagBase_ + slot; }
    // The price read from the label carrying `tag`; -1 when none reads as one.
    int priceShown(int tag) const;
    // The pack's menu item, or null.
    engine::MenuItem* getPackItem(int slot) const;
    const std::vector<ContentTables::ShopPack>& getPacks() const { return packs_; }

protected:
    // `kind` picks the table rows; buttons are tagged tagBase + slot; the
    // pack picture is `imageFormat` with the slot and the title is the text
    // `titleKey` with the pack's amount.
    StorePage(int kind, int tagBase, const char* imageFormat, const char* titleKey);
    // Pays `price` cash for `pack` and gives what it holds; false when the
    // purchase is refused (nothing changes). Plays no sound.
    virtual bool buy(const ContentTables::ShopPack& pack, int price) = 0;

private:
    const ContentTables::ShopPack* packAt(int slot) const;
    bool shopLeaving() const;
    engine::RefPtr<engine::Label> priceLabel(const ContentTables::ShopPack& pack) const;

    int kind_;
    int tagBase_;
    const char* imageFormat_;
    const char* titleKey_;
    bool armed_ = true;
    std::vector<ContentTables::ShopPack> packs_;
    std::vector<engine::RefPtr<engine::Label>> priceLabels_;
    std::vector<engine::RefPtr<engine::MenuItem>> items_;
};
