#pragma once
// The extra-time offer a failed shift makes once: 10 more seconds for 5 cash
// or 18 more seconds for 6 cash, or close to decline. Buying raises the
// shift's clock and restarts it; declining lets the shift end.

#include "engine/scene/Scene.h"
#include "engine/text/Label.h"

class AddTime : public engine::Layer {
public:
    enum ButtonTag { kCloseTag = 0, kShortTag = 1, kLongTag = 2 };

    static engine::RefPtr<AddTime> create();
    bool init() override;

    void initSkin();
    void menuSkin();
    void menuCallback(engine::Ref* sender);

    int getShortPrice() const { return shortPrice; }
    int getLongPrice() const { return longPrice; }
    bool isLeaving() const { return leaving; }
    const char* getDescription() const override { return "AddTime"; }

private:
    void leave();

    engine::RefPtr<engine::LayerColor> dimLayer;
    engine::RefPtr<engine::Layer> panelLayer;
    int shortPrice = 5;
    int longPrice = 6;
    // Set by the first choice: taps during the exit animation do nothing.
    bool leaving = false;
};
