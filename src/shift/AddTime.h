#pragma once
// The extra-time offer a failed shift makes once: 10 more seconds for 5 cash
// or 18 more seconds for 6 cash, or close to decline. Buying raises the
// shift's clock and restarts it; declining lets the shift end.

#include "engine/scene/Scene.h"
#include "engine/text/Label.h"
#include "ui/PopupLayer.h"

class AddTime : public PopupLayer {
    friend class PopupLayer;  // make()

public:
    enum ButtonTag { kCloseTag = 0, kShortTag = 1, kLongTag = 2 };

    static engine::RefPtr<AddTime> create();

    // The panel and the offers, then the buttons.
    void topSkin() override;
    void menuSkin();
    void menuCallback(engine::Ref* sender);

    int getShortPrice() const { return shortPrice; }
    int getLongPrice() const { return longPrice; }
    const char* getDescription() const override { return "AddTime"; }

    AddTime();

private:
    void leave();

    engine::Layer* panelLayer = nullptr;  // the top panel of the base
    int shortPrice = 5;
    int longPrice = 6;
};
