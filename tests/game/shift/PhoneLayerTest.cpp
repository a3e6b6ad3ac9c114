// Phone restocking over a running shift: prices, ticking limits, normal and
// express delivery, what a purchase does to the shift's coins and stars, and
// taps on a leaving screen or on two screens at once.

#include "shift/FoodButton.h"
#include "shift/PhoneLayer.h"
#include "ShiftPopupFixture.h"

namespace {

using kelbotest::ShiftPopupTest;
using namespace engine;

// Runs the phone shop on top of a real shift and orders through taps on its cards and delivery
// buttons. Setup opens the shift first, because the phone's cards stand for that shift's food
// buttons. Tests write coins, phone lines and open deliveries straight into GameData, open the
// phone, tick cards and press a delivery button, then compare coins, lines and stock. Stock is
// read from the shift's food buttons, so a delivery counts only once it has reached the shift.
class PhoneLayerTest : public ShiftPopupTest {
protected:
    void SetUp() override {
        ShiftPopupTest::SetUp();
        shift_ = openShift(7, 2);
        ASSERT_NE(shift_, nullptr);
    }
    PhoneLayer* openPhone(InGameScene* s = nullptr) {
        auto phone = PhoneLayer::create();
        (s ? s : shift_)->addChild(phone, 50);
        kept_.push_back(phone);  // readable after it removed itself
        step(12);  // slid in
        return phone.get();
    }
    std::vector<int> ingredientIds() {
        // Id 100 always comes first, so tests can rely on ids[0] being the base item and on the
        // level's own ingredients following it.
        std::vector<int> ids{100};
        for (int id : GameData::getInstance()->levelIngredients) ids.push_back(id);
        return ids;
    }
    void tick(PhoneLayer* phone, int foodId) {
        AwayFood* card = phone->getCard(foodId);
        ASSERT_NE(card, nullptr) << foodId;
        tapNode(card);
    }
    // Taps the delivery button with that tag.
    void press(PhoneLayer* phone, int tag) {
        // The phone has more than one menu, so each is searched for the tag. The loop returns
        // right after the tap, so it never goes on through menus that the tap may have changed.
        for (auto* menu : findOfType<Menu>(phone))
            if (Node* item = menu->getChildByTag(tag)) {
                tapNode(item);
                return;
            }
        ADD_FAILURE() << "no button " << tag;
    }
    int stock(int foodId) { return PhoneLayer::foodButton(foodId)->getFontNum(); }
    bool open(PhoneLayer* phone) { return phone->getParent() != nullptr; }

    InGameScene* shift_ = nullptr;
    std::vector<RefPtr<PhoneLayer>> kept_;
};

TEST_F(PhoneLayerTest, CardsShowTheShiftsItemsWithTheirPricesAndStocks) {
    PhoneLayer* phone = openPhone();
    auto* game = GameData::getInstance();
    size_t expected = 0;
    for (int id : ingredientIds()) {
        // An ingredient with no button in the shift gets no card, so it is left out of the
        // expected count too.
        if (!PhoneLayer::foodButton(id)) continue;
        ++expected;
        AwayFood* card = phone->getCard(id);
        ASSERT_NE(card, nullptr) << id;
        EXPECT_EQ(card->getPrice(), 20);
        EXPECT_EQ(card->getStock(), stock(id));
        EXPECT_FALSE(card->isTicked());
    }
    for (int drink : game->levelDrinks)
        if (drink > 0 && PhoneLayer::foodButton(drink)) {
            ++expected;
            ASSERT_NE(phone->getCard(drink), nullptr);
            // The drink's slot is worked out from its id, with integer division dropping the last
            // digit: 2011 gives 6 + 1 = 7, and 15 * 7 - 75 = 30.
            EXPECT_EQ(phone->getCard(drink)->getPrice(), 15 * (6 + (drink - 2000) / 10) - 75);
        }
    EXPECT_EQ(phone->getCards().size(), expected);
    EXPECT_EQ(phone->getCountLabel()->getString(), "0/" + std::to_string(game->phoneLines));
    // Every item's picture (the base item's wide tub too) stays inside its card.
    for (auto& card : phone->getCards()) {
        const Rect box = card->getBoundingBox();
        for (auto& child : card->getChildren()) {
            auto* picture = dynamic_cast<Sprite*>(child.get());
            if (!picture || child->getLocalZOrder() != 1) continue;
            // A child's box is in the card's own coordinates, so its edges are compared with 0 and
            // the card's content width, not with the card's place on the screen.
            Rect p = picture->getBoundingBox();
            EXPECT_LE(p.size.width, box.size.width) << card->getTag();
            EXPECT_GE(p.origin.x, 0) << card->getTag();
            EXPECT_LE(p.origin.x + p.size.width, card->getContentSize().width) << card->getTag();
        }
    }
    for (const auto& m : missing()) ADD_FAILURE() << m;
}

TEST_F(PhoneLayerTest, PricesReadAtAGlanceAndTheCloseButtonKeepsClearOfTheScreenEdge) {
    struct Screen {
        float w, h;
    };
    for (Screen screen :
         {Screen{540, 1168}, Screen{720, 1280}, Screen{1080, 2400}, Screen{1536, 2048}, Screen{1080, 2520}}) {
        SCOPED_TRACE(std::to_string(int(screen.w)) + "x" + std::to_string(int(screen.h)));
        view_->setFrameSize(screen.w, screen.h);
        // With the height fixed at 1385 units the visible width follows the screen's shape:
        // 1080x2520 shows about 594 units, less than the 640 of the design, while 1536x2048 shows
        // about 1039. The narrow screens are the ones that could push the close button off the
        // edge.
        view_->setDesignResolutionSize(640, 1385, ResolutionPolicy::FIXED_HEIGHT);
        // The shift and the phone are opened anew after the resize, so both are laid out for this
        // screen.
        InGameScene* s = openShift(6, 1);
        ASSERT_NE(s, nullptr);
        PhoneLayer* phone = openPhone(s);
        ASSERT_NE(phone->getCloseMenu(), nullptr);
        Node* close = phone->getCloseMenu()->getChildren().front().get();
        // The button's position is relative to its menu, so it is converted through the parent
        // before being compared with the visible area.
        const Vec2 c = close->getParent()->convertToWorldSpace(close->getPosition());
        const float right = c.x + close->getContentSize().width / 2;
        const Vec2 vo = Director::getInstance()->getVisibleOrigin();
        const Size vs = Director::getInstance()->getVisibleSize();
        EXPECT_LE(right, vo.x + vs.width - 10) << "the close button touches the screen's edge";
        ASSERT_FALSE(phone->getCards().empty());
        for (const auto& card : phone->getCards()) {
            Label* price = card->getPriceLabel();
            // Larger than the 22-unit digits of the bitmap font (a 30-unit line),
            // which read as small print on the card.
            EXPECT_GE(price->getBoundingBox().size.height, 36) << card->getTag();
            EXPECT_LE(price->getBoundingBox().getMaxX(), card->getContentSize().width) << "the price runs off its card";
        }
    }
}

TEST_F(PhoneLayerTest, DrinkPricesBySlot) {
    struct Case {
        int slot, drink, price;
    };
    // Slots 7 to 9 are drinks and cost 15 * slot - 75, so slot 8 costs 45. The slots on either
    // side, 0, 1 and 10, cost a flat 20.
    const Case cases[] = {{7, 2011, 30}, {8, 2021, 45}, {9, 2033, 60}, {1, 101, 20}, {0, 100, 20}, {10, 150, 20}};
    for (const Case& c : cases) EXPECT_EQ(PhoneLayer::priceForSlot(c.slot, c.drink), c.price) << c.slot;
}

TEST_F(PhoneLayerTest, TickingMoreThanTheLinesWarnsAndTicksNothing) {
    auto* game = GameData::getInstance();
    // Two lines allow two picks, so the third tick below is the first one over the limit.
    game->phoneLines = 2;
    PhoneLayer* phone = openPhone();
    const auto ids = ingredientIds();
    ASSERT_GE(ids.size(), 3u);
    tick(phone, ids[0]);
    tick(phone, ids[1]);
    // The sound is counted before the tap, so the check sees only the warning that this tick
    // causes.
    const int warnings = played("sound/stagelimitationwarning.mp3");
    tick(phone, ids[2]);
    EXPECT_FALSE(phone->getCard(ids[2])->isTicked());
    EXPECT_EQ(played("sound/stagelimitationwarning.mp3"), warnings + 1);
    EXPECT_EQ(phone->getPickCount(), 2);
    // Unticking frees a pick.
    tick(phone, ids[0]);
    EXPECT_EQ(phone->getPickCount(), 1);
    tick(phone, ids[2]);
    EXPECT_TRUE(phone->getCard(ids[2])->isTicked());
    // The pick count changes at once, but the label is read only after a short wait.
    stepSeconds(0.25);
    EXPECT_EQ(phone->getCountLabel()->getString(), "2/2");
}

// One express order: `coinsAfter` is `coins` less 20 per pick and the fee of 25 when `sent`, and
// unchanged otherwise.
struct ExpressCase {
    const char* name;
    int picks;
    int coins;
    bool sent;
    int coinsAfter;
};

TEST_F(PhoneLayerTest, ExpressCostsTheItemsPlus25AndStocksAtOnce) {
    // Three items cost 3 * 20 + 25 = 85, so 85 coins just pay and 84 are one short; one item costs
    // 45 and leaves 155 of 200.
    const ExpressCase cases[] = {
        {"3 items with exactly 85", 3, 85, true, 0},
        {"3 items with 84", 3, 84, false, 84},
        {"1 item with 200", 1, 200, true, 155},
    };
    for (const ExpressCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto* game = GameData::getInstance();
        game->phoneLines = 4;
        game->shiftCoins = c.coins;
        PhoneLayer* phone = openPhone();
        const auto ids = ingredientIds();
        std::vector<int> before;
        for (int i = 0; i < c.picks; ++i) {
            tick(phone, ids[size_t(i)]);
            before.push_back(stock(ids[size_t(i)]));
        }
        const int warnings = played("sound/stagelimitationwarning.mp3");
        press(phone, PhoneLayer::kExpressTag);
        EXPECT_EQ(game->shiftCoins, c.coinsAfter);
        // A sent order adds 10 to each ticked item in the same frame; a refused one leaves every
        // stock as it was.
        for (int i = 0; i < c.picks; ++i) EXPECT_EQ(stock(ids[size_t(i)]), before[size_t(i)] + (c.sent ? 10 : 0));
        EXPECT_EQ(game->deliveriesOpen, 0);  // express takes no line
        if (c.sent) {
            EXPECT_EQ(played("sound/phone_end.mp3"), 1);
            step(2);
            EXPECT_FALSE(open(phone));
        } else {
            EXPECT_EQ(played("sound/stagelimitationwarning.mp3"), warnings + 1);
            step(2);
            EXPECT_TRUE(open(phone));
            // A refused order leaves the phone open, so it is taken off by hand; otherwise the
            // next case's ticks would reach this screen as well.
            phone->removeFromParent();
        }
        // The check for exactly one end sound needs an empty log at the start of each case.
        audio()->clearPlayLog();
    }
}

TEST_F(PhoneLayerTest, NormalDeliveryTakesALinePerItemAndArrivesAfterTheDeliveryTime) {
    auto* game = GameData::getInstance();
    game->phoneLines = 2;
    game->shiftCoins = 100;
    PhoneLayer* phone = openPhone();
    const auto ids = ingredientIds();
    const int a = stock(ids[0]), b = stock(ids[1]);
    tick(phone, ids[0]);
    tick(phone, ids[1]);
    press(phone, PhoneLayer::kNormalTag);
    // Two items at 20 each are paid when the order is placed, while the stock below has not moved
    // yet.
    EXPECT_EQ(game->shiftCoins, 60);
    EXPECT_EQ(game->deliveriesOpen, 2);
    EXPECT_EQ(stock(ids[0]), a);
    // The extra 0.2 s carries the clock past the delivery time, so both items have arrived and
    // given back their lines.
    stepSeconds(game->deliveryTime + 0.2);
    EXPECT_EQ(stock(ids[0]), a + 10);
    EXPECT_EQ(stock(ids[1]), b + 10);
    EXPECT_EQ(game->deliveriesOpen, 0);
}

TEST_F(PhoneLayerTest, NormalDeliveryWithTooFewCoinsSendsNothingAndStaysOpen) {
    auto* game = GameData::getInstance();
    game->phoneLines = 2;
    // One coin less than the 40 that two items cost. The order is refused as a whole, and not cut
    // down to the one item that 39 coins would pay for.
    game->shiftCoins = 39;
    PhoneLayer* phone = openPhone();
    const auto ids = ingredientIds();
    tick(phone, ids[0]);
    tick(phone, ids[1]);
    press(phone, PhoneLayer::kNormalTag);
    EXPECT_EQ(game->shiftCoins, 39);
    EXPECT_EQ(game->deliveriesOpen, 0);
    // An idle button shows that no delivery was started before the order was refused.
    EXPECT_TRUE(PhoneLayer::foodButton(ids[0])->isIdle());
    EXPECT_EQ(played("sound/stagelimitationwarning.mp3"), 1);
    step(3);
    EXPECT_TRUE(open(phone));
}

TEST_F(PhoneLayerTest, ItemAlreadyOnItsWayIsSkippedAndNotPaidFor) {
    auto* game = GameData::getInstance();
    game->phoneLines = 4;
    game->shiftCoins = 100;
    const auto ids = ingredientIds();
    PhoneLayer::foodButton(ids[0])->createClip();  // a delivery already under way
    // Starting the clip by hand bypasses the phone, so the line it occupies is entered by hand as
    // well.
    game->deliveriesOpen = 1;
    PhoneLayer* phone = openPhone();
    tick(phone, ids[0]);
    tick(phone, ids[1]);
    press(phone, PhoneLayer::kNormalTag);
    // The earlier delivery keeps its line and the second item takes one more; the first item adds
    // nothing.
    EXPECT_EQ(game->deliveriesOpen, 2);
    EXPECT_EQ(game->shiftCoins, 80);  // only the item that left
}

TEST_F(PhoneLayerTest, EachDeliveryShowsWhatItWillChargeBeforeItIsOrdered) {
    struct Case {
        const char* name;
        int lines;
        bool firstOnItsWay;  // the first ticked item's delivery is already under way
        int coins, ticks;
        int normal, express;  // the charges shown
        int coinsAfterNormal;
    };
    // Normal delivery charges only for items that can leave, while express charges for every
    // ticked item plus 25, even one already on its way: 20 against 65. With two lines and one in
    // use, the skipped item needs no line and the other takes the free one. With nothing ticked,
    // express still shows its fee of 25.
    const Case cases[] = {
        {"two items", 2, false, 100, 2, 40, 65, 60},
        {"one of them on its way", 4, true, 100, 2, 20, 65, 80},
        {"enough for what leaves only", 4, true, 30, 2, 20, 65, 10},
        {"more items than free lines", 2, true, 100, 2, 20, 65, 80},
        {"too few coins", 2, false, 39, 2, 40, 65, 39},
        {"nothing ticked", 2, false, 100, 0, 0, 25, 100},
    };
    const Color3B brown(157, 89, 12), red(217, 50, 31);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh shift, so a delivery or an open phone from the case before cannot
        // change its charges. `shift_` has to be updated because the phone is added to it.
        shift_ = openShift(7, 2);
        auto* game = GameData::getInstance();
        game->phoneLines = c.lines;
        game->shiftCoins = c.coins;
        const auto ids = ingredientIds();
        if (c.firstOnItsWay) {
            PhoneLayer::foodButton(ids[0])->createClip();
            game->deliveriesOpen = 1;
        }
        PhoneLayer* phone = openPhone();
        for (int i = 0; i < c.ticks; ++i) tick(phone, ids[size_t(i)]);
        EXPECT_EQ(phone->normalCharge(), c.normal);
        EXPECT_EQ(phone->expressCharge(), c.express);
        EXPECT_EQ(phone->getNormalChargeLabel()->getString(), std::to_string(c.normal));
        EXPECT_EQ(phone->getExpressChargeLabel()->getString(), std::to_string(c.express));
        // Each label is judged on its own: with 30 coins a normal charge of 20 stays brown while
        // the express charge of 65 turns red.
        EXPECT_EQ(phone->getNormalChargeLabel()->getColor(), c.normal > c.coins ? red : brown);
        EXPECT_EQ(phone->getExpressChargeLabel()->getColor(), c.express > c.coins ? red : brown);
        // What is shown is what is taken.
        press(phone, PhoneLayer::kNormalTag);
        EXPECT_EQ(game->shiftCoins, c.coinsAfterNormal);
        game->deliveriesOpen = 0;
    }
}

TEST_F(PhoneLayerTest, TapsOnALeavingScreenOrderOnlyOnce) {
    auto* game = GameData::getInstance();
    game->phoneLines = 4;
    game->shiftCoins = 300;
    PhoneLayer* phone = openPhone();
    const auto ids = ingredientIds();
    tick(phone, ids[0]);
    const int before = stock(ids[0]);
    // No frame passes between these taps, so the phone is still in the scene and its buttons can
    // still be hit. Only the first press may count, although 255 coins and four free lines would
    // allow more.
    press(phone, PhoneLayer::kExpressTag);
    press(phone, PhoneLayer::kExpressTag);  // same frame
    tick(phone, ids[1]);                    // ticking the leaving screen
    press(phone, PhoneLayer::kNormalTag);
    step(1);
    // One express order of a single item, 20 + 25; the second express press and the normal one
    // took nothing.
    EXPECT_EQ(game->shiftCoins, 300 - 45);
    EXPECT_EQ(stock(ids[0]), before + 10);
    EXPECT_EQ(game->deliveriesOpen, 0);
    step(10);
    EXPECT_FALSE(open(phone));
    // Its old places take no more orders once it is gone.
    tap(320, 377);
    tap(320, 700);
    EXPECT_EQ(game->shiftCoins, 255);
}

TEST_F(PhoneLayerTest, TwoScreensAtOnceNeverSpendMoreThanTheShiftHas) {
    auto* game = GameData::getInstance();
    game->phoneLines = 4;
    game->shiftCoins = 100;
    PhoneLayer* first = openPhone();
    PhoneLayer* second = openPhone();
    const auto ids = ingredientIds();
    // The same touches reach both screens' ticking.
    for (int i = 0; i < 3; ++i) tick(second, ids[size_t(i)]);
    EXPECT_EQ(first->getPickCount(), 3);
    EXPECT_EQ(second->getPickCount(), 3);
    press(second, PhoneLayer::kExpressTag);
    step(3);
    EXPECT_FALSE(open(second));
    // The first screen still holds its three picks from when there were 100 coins. It has to check
    // the coins again at the press, and 15 do not cover 85.
    press(first, PhoneLayer::kExpressTag);
    step(3);
    EXPECT_EQ(game->shiftCoins, 15);  // one express of 85, the other refused
    EXPECT_GE(game->shiftCoins, 0);
}

TEST_F(PhoneLayerTest, ReplacingTheShiftDropsTheTickingListener) {
    PhoneLayer* phone = openPhone();
    (void)phone;
    const size_t withPhone = dispatcher()->getListenerCount();
    // `kept_` still holds the phone after the swap, so its listener has to go when the phone
    // leaves the scene, not when it is destroyed.
    Director::getInstance()->replaceScene(Scene::create());
    step(2);
    EXPECT_LT(dispatcher()->getListenerCount(), withPhone);
    tap(320, 700);  // where the cards were: nothing left to reach (no crash under the sanitizers)
}

TEST_F(PhoneLayerTest, ExpressPurchasePutsALitStarOut) {
    auto* game = GameData::getInstance();
    game->phoneLines = 4;
    stepSeconds(3.0);  // the shift is under way
    // With a goal of 0 the first star's share would be 0 too, and the star could not go out again.
    ASSERT_GT(game->coinGoal, 0);
    // Just past the first star's share.
    game->shiftCoins = int(0.3571f * game->coinGoal) + 30;
    // The coins were written directly into GameData, so the shift is told to bring its coin bar
    // and stars up to date.
    shift_->coinMaskMove(0);
    stepSeconds(0.2);
    ASSERT_TRUE(shift_->isStarLit(0));
    PhoneLayer* phone = openPhone();
    tick(phone, ingredientIds()[0]);
    tick(phone, ingredientIds()[1]);
    press(phone, PhoneLayer::kExpressTag);  // 65 coins
    stepSeconds(0.3);
    // Share + 30 - 65 leaves the shift 35 coins below the first star's mark.
    EXPECT_EQ(game->shiftCoins, int(0.3571f * game->coinGoal) - 35);
    EXPECT_FALSE(shift_->isStarLit(0));
    EXPECT_EQ(shift_->litStars(), 0);
}

}  // namespace
