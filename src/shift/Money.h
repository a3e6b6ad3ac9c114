#pragma once
// The pile of coins a served guest leaves on the counter. It counts toward
// the shift's coins only when tapped; it then flies to the coin box of the
// top bar (`cashRegister`).

#include "engine/scene/Sprite.h"

class Money : public engine::Sprite {
public:
    // The coin box of the shift's top bar; coin piles fly to it. Null once
    // the box is gone.
    static engine::WeakRef<engine::Sprite> cashRegister;

    static engine::RefPtr<Money> create();
    bool init() override;

    void setMoney(int m) { money = m; }
    int getMoney() const { return money; }
    void setTip(int t) { tip = t; }
    int getTip() const { return tip; }
    void setCatTip(int t) { catTip = t; }
    int getCatTip() const { return catTip; }
    // Total the pile is worth when collected.
    int getValue() const { return money + tip + catTip; }

    // Flies to `target` (world point), is removed and bounces the coin box.
    void moveAction(const engine::Vec2& target);
    const char* getDescription() const override { return "Money"; }

    int money = 0;
    int tip = 0;
    int catTip = 0;

private:
    static void moneyCallFunc();
};
