// The extra-time offer: prices, the seconds it adds to the shift's clock,
// declining, and repeated taps while it leaves.

#include "engine/ui/Menu.h"
#include "shift/AddTime.h"
#include "ShiftPopupFixture.h"

namespace {

using kelbotest::ShiftPopupTest;
using namespace engine;

// Every test starts with a shift opened by SetUp and shown by the running scene; offer() puts the
// extra-time layer on it, button() finds what to tap and shown() tells whether the layer is still
// there.
class AddTimeTest : public ShiftPopupTest {
protected:
    void SetUp() override {
        ShiftPopupTest::SetUp();
        shift_ = openShift(9, 2);
        ASSERT_NE(shift_, nullptr);
    }
    // The local handle dies on return, so the returned pointer is good only while shift_ keeps the
    // layer as its child.
    AddTime* offer() {
        auto layer = AddTime::create();
        shift_->addChild(layer, 30);
        step(8);
        return layer.get();
    }
    Node* button(AddTime* layer, int tag) {
        for (auto* menu : findOfType<Menu>(layer))
            for (const auto& c : menu->getChildren())
                if (c->getTag() == tag) return c.get();
        return nullptr;
    }
    // Searches the running scene instead of using the pointer from offer(), so it can be asked
    // after the layer has gone.
    bool shown() { return !findOfType<AddTime>(running()).empty(); }

    InGameScene* shift_ = nullptr;
};

struct BuyCase {
    const char* name;
    int cash;
    int tag;
    bool bought;
    int cashAfter;
    // Null where the purchase is refused; that branch does not read it.
    const char* clock;
};

// The table implies the prices: 5 cash for 10 s (5 to 0) and 6 for 18 s (9 to 3), so the refused
// case is one cash short.
TEST_F(AddTimeTest, BuyingRaisesTheClockAndSpendsCashOnlyWhenThereIsEnough) {
    const BuyCase cases[] = {
        {"10 s with 5 cash", 5, AddTime::kShortTag, true, 0, "0:10"},
        {"18 s with 5 cash", 5, AddTime::kLongTag, false, 5, nullptr},
        {"18 s with 9 cash", 9, AddTime::kLongTag, true, 3, "0:18"},
    };
    for (const BuyCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto* game = GameData::getInstance();
        game->cash = c.cash;
        // From a zero clock, the text afterwards shows the bought seconds alone.
        shift_->clockMinutes = 0;
        shift_->clockSeconds = 0;
        audio()->clearPlayLog();
        AddTime* layer = offer();
        for (const auto& m : missing()) ADD_FAILURE() << m;
        tapNode(button(layer, c.tag));
        EXPECT_EQ(game->cash, c.cashAfter);
        if (c.bought) {
            EXPECT_EQ(ConfigXml::getProp("gCash", "cash"), c.cashAfter);
            EXPECT_EQ(shift_->clockText(), c.clock);
            step(10);
            EXPECT_FALSE(shown());
        } else {
            EXPECT_EQ(played("sound/stagelimitationwarning.mp3"), 1);
            step(10);
            EXPECT_TRUE(shown());
            // A refused offer stays open, so it is removed by hand before the next case looks for
            // one.
            layer->removeFromParent();
        }
    }
}

// The cash would cover all four taps (5 + 5 + 6 + 6 = 22 of 30), so only the leaving state can
// stop the later ones; 25 left means one purchase.
TEST_F(AddTimeTest, RepeatedTapsWhileLeavingBuyOnce) {
    auto* game = GameData::getInstance();
    game->cash = 30;
    shift_->clockMinutes = 0;
    shift_->clockSeconds = 0;
    AddTime* layer = offer();
    Node* shortButton = button(layer, AddTime::kShortTag);
    Node* longButton = button(layer, AddTime::kLongTag);
    tapNode(shortButton);
    tapNode(shortButton);
    tapNode(longButton);
    step(2);
    tapNode(longButton);
    EXPECT_EQ(game->cash, 25);
    EXPECT_EQ(shift_->clockText(), "0:10");
}

TEST_F(AddTimeTest, ClosingDeclinesWithoutSpending) {
    auto* game = GameData::getInstance();
    game->cash = 30;
    AddTime* layer = offer();
    tapNode(button(layer, AddTime::kCloseTag));
    EXPECT_EQ(game->cash, 30);
    EXPECT_EQ(played("sound/buttondown.mp3"), 1);
    step(10);
    EXPECT_FALSE(shown());
}

TEST_F(AddTimeTest, WithoutAShiftNothingHappens) {
    auto* game = GameData::getInstance();
    game->cash = 30;
    // Replaces the scene SetUp opened, so shift_ must not be used from here on.
    Director::getInstance()->replaceScene(Scene::create());
    step(2);
    auto layer = AddTime::create();
    running()->addChild(layer, 30);
    step(8);
    tapNode(button(layer, AddTime::kShortTag));
    EXPECT_EQ(game->cash, 30);
    EXPECT_FALSE(layer->isLeaving());
}

}  // namespace
