#pragma once
// One card of the phone screen: an item of the shift with its delivery price,
// its stock when the screen opened and a tick when chosen. The card's tag is
// the item's food id.

#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"

class AwayFood : public engine::Sprite {
public:
    // A card on "pane.png" for `foodId` costing `price`, showing `stock`.
    static engine::RefPtr<AwayFood> create(int foodId, int price, int stock);

    int getPrice() const { return price; }
    int getStock() const { return stock; }
    bool isTicked() const { return tick && tick->getOpacity() == 255; }
    void setTicked(bool on);
    engine::Sprite* getTick() const { return tick.get(); }
    engine::Label* getPriceLabel() const { return priceLabel.get(); }
    engine::Label* getStockLabel() const { return stockLabel.get(); }
    const char* getDescription() const override { return "AwayFood"; }

private:
    void initCard(int foodId);

    int price = 0;
    int stock = 0;
    engine::RefPtr<engine::Sprite> tick;
    engine::RefPtr<engine::Label> priceLabel;
    engine::RefPtr<engine::Label> stockLabel;
};
