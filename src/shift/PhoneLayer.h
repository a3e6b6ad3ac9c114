#pragma once
// Phone restocking over a running shift: one card per stocked item with its
// price and stock; the player ticks up to phoneLines cards and orders a
// normal delivery (each item arrives after the delivery time, one line per
// item) or an express one (25 coins more, every ticked item gets 10 units at
// once). Prices are paid from the shift's coins (shiftCoins); above each
// delivery button the screen shows what that delivery would charge for the
// cards ticked now.

#include <vector>

#include "engine/core/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "shift/AwayFood.h"
#include "ui/PopupLayer.h"

class FoodButton;

class PhoneLayer : public PopupLayer {
    friend class PopupLayer;  // make()

public:
    enum ButtonTag { kCloseTag = 1, kNormalTag = 2, kExpressTag = 3 };
    enum DeliveryMode { kNothingSent = 0, kNormalSent = 1, kExpressSent = 2 };
    static constexpr int kIngredientPrice = 20;
    static constexpr int kUnitsPerDelivery = 10;

    static engine::RefPtr<PhoneLayer> create();
    bool init() override;
    void onExit() override;
    ~PhoneLayer() override;

    // The phone box with its buttons and the cards.
    void initSkin() override;
    void awayFoodSkin();
    void addEvents();
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void menuCallback(engine::Ref* sender);
    void updataTickNumCount(float dt);
    // One card for `foodId` in grid slot `slot`, when the shift has its button.
    AwayFood* createAwayFood(int foodId, int slot);
    void destory();

    // Delivery price of the item in grid slot `slot`: drinks of stations 1..3
    // sit in slots 7..9, every other slot holds an ingredient.
    static int priceForSlot(int slot, int foodId);
    // The shift's food button for `foodId`, or null.
    static FoodButton* foodButton(int foodId);

    // What a delivery ordered now would take from the shift's coins. A
    // normal one charges only the ticked items that would leave (their
    // button has no delivery running and a line is free): nobody pays for
    // an item already on its way. An express one charges every ticked item
    // and its fee.
    int normalCharge() const;
    int expressCharge() const;

    const std::vector<engine::RefPtr<AwayFood>>& getCards() const { return cards; }
    engine::Menu* getCloseMenu() const { return closeMenu.get(); }
    const std::vector<engine::RefPtr<AwayFood>>& getPicked() const { return picked; }
    AwayFood* getCard(int foodId) const;
    int getPicksLeft() const { return picksLeft; }
    int getPickCount() const { return pickCount; }
    int getDeliveryMode() const { return deliveryMode; }
    int getExpressFee() const { return expressFee; }
    engine::Sprite* getPhoneBox() const { return phoneBox.get(); }
    engine::Label* getCoinLabel() const { return coinLabel.get(); }
    engine::Label* getCountLabel() const { return countLabel.get(); }
    engine::Label* getNormalChargeLabel() const { return normalChargeLabel.get(); }
    engine::Label* getExpressChargeLabel() const { return expressChargeLabel.get(); }
    const char* getDescription() const override { return "PhoneLayer"; }

    PhoneLayer();

private:
    void keepCloseOnScreen(const engine::Size& box);
    void refreshCoinLabel();
    // Takes `coins` from the shift's coins for an order that went out.
    void charge(int coins);
    // The ticked cards a normal delivery would send, in ticking order.
    std::vector<AwayFood*> cardsLeavingNormally() const;
    void dispatchNormal();
    void dispatchExpress();
    // The charge of each delivery, above its button.
    void chargeSkin();
    void refreshCharges();
    void leaveAfterDispatch();
    void removeTickListener();

    engine::Layer* panelLayer = nullptr;  // the top panel of the base
    engine::RefPtr<engine::Sprite> phoneBox;
    std::vector<engine::RefPtr<AwayFood>> cards;
    engine::RefPtr<engine::Menu> closeMenu;
    std::vector<engine::RefPtr<AwayFood>> picked;
    int picksLeft = 0;
    int picksMax = 0;
    int pickCount = 0;
    int deliveryMode = kNothingSent;
    int expressFee = 25;
    engine::RefPtr<engine::Label> coinLabel;
    engine::RefPtr<engine::Label> countLabel;
    engine::RefPtr<engine::Label> normalChargeLabel, expressChargeLabel;
    engine::RefPtr<engine::Sprite> normalChargeIcon, expressChargeIcon;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener;
    bool listenerRemoved = false;
    // Set once an order went out or the screen was closed: later taps on the
    // leaving screen neither tick nor order again.
    bool finished = false;
};
