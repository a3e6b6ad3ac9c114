// The pop-ups as the shift opens them: the lucky find's intro with its bonus
// and discovery mark, the pause and phone buttons, the extra-time offer
// made once per shift, and the level result over the shift's final figures.

#include "collections/GetNew.h"
#include "engine/ui/Menu.h"
#include "shift/AddTime.h"
#include "shift/ClosingLayer.h"
#include "shift/GamePauseLayer.h"
#include "shift/Money.h"
#include "shift/PhoneLayer.h"
#include "shift/ReadyLayer.h"
#include "ShiftPopupFixture.h"

namespace {

using kelbotest::ShiftPopupTest;
using namespace engine;

class ShiftPopupsInPlayTest : public ShiftPopupTest {
protected:
    // The lottery always finds `id` (a weight above 100 leaves no empty place).
    void certainFind(int id, int coins, int hearts, int stars) {
        Encyclopedia e;
        e.id = id;
        e.available = true;
        e.weight = 150;
        e.firstStage = 1;
        e.lastStage = 999;
        e.coinBonus = coins;
        e.heartBonus = hearts;
        e.stars = stars;
        GameData::getInstance()->encyclopediaFinds = {e};
    }
    void pressShiftButton(InGameScene* s, int tag) {
        Node* menu = s->getChildByTag(tag);
        ASSERT_NE(menu, nullptr) << tag;
        const Vec2 p = menu->getParent()->convertToWorldSpace(menu->getPosition());
        tap(p.x, p.y);
    }
    template <class T>
    size_t count() {
        return findOfType<T>(running()).size();
    }
    // Level 8 stage 1 opened with a lucky find worth more than the coin goal;
    // with `collectOne` a 1-coin pile is collected once play runs. The clock
    // is then run out, an extra-time offer declined, and the level result
    // shown; returns it (null when none opened).
    ClosingLayer* playToResultWithBigFind(bool collectOne) {
        GameData::getInstance()->cash = 0;
        certainFind(107, 100000, 0, 1);
        shift_ = openShift(8, 1);
        stepSeconds(3.0);
        tap(320, 700);  // closes the intro
        for (int i = 0; i < 600 && !shift_->isScheduled("clock"); ++i) step();
        if (collectOne) {
            auto pile = Money::create();
            pile->setMoney(1);
            pile->setPosition(Utils::getInstance()->setAbsolutePos(320, 560));
            shift_->addChild(pile, 10);
            shift_->coinPiles.push_back(pile);
            tapNode(pile.get());
            stepSeconds(0.5);
        }
        shift_->clockMinutes = 0;
        shift_->clockSeconds = 2;
        for (int i = 0; i < 240 * 4 && !shift_->shiftOver; ++i) {
            stepSeconds(0.25);
            for (AddTime* offer : findOfType<AddTime>(running()))
                for (auto* menu : findOfType<Menu>(offer))
                    if (Node* close = menu->getChildByTag(AddTime::kCloseTag)) tapNode(close);
        }
        auto results = findOfType<ClosingLayer>(running());
        return results.empty() ? nullptr : results[0];
    }
    InGameScene* shift_ = nullptr;
};

TEST_F(ShiftPopupsInPlayTest, LuckyFindOpensTheIntroCreditsItsBonusAndMarksTheEntry) {
    certainFind(107, 65, 5, 4);
    InGameScene* s = openShift(5, 2);
    stepSeconds(0.3);
    ASSERT_EQ(count<ReadyLayer>(), 1u);
    auto* game = GameData::getInstance();
    EXPECT_EQ(game->shiftCoins, 65);
    EXPECT_EQ(s->heartsTotal, 5);
    EXPECT_EQ(ConfigXml::getProp("gEncyclopedia", "encyclopedia_107"), 1);
    const std::string clockAtIntro = s->clockText();
    stepSeconds(3.0);
    EXPECT_EQ(s->clockText(), clockAtIntro);  // the clock waits for the intro
    EXPECT_EQ(count<GetNew>(), 1u);
    tap(320, 700);
    stepSeconds(0.7);
    EXPECT_EQ(count<ReadyLayer>(), 0u);
    stepSeconds(4.5);
    EXPECT_NE(s->clockText(), clockAtIntro);
    EXPECT_GE(game->shiftCoins, 65);
}

TEST_F(ShiftPopupsInPlayTest, NoFindBeforeStage2StartsWithoutTheIntro) {
    EncyclopediaTableView::initAoEncyclopedia();
    std::vector<Encyclopedia> all;
    for (int kind = 0; kind < 3; ++kind)
        for (const auto& e : EncyclopediaTableView::listOfKind(kind)) all.push_back(e);
    GameData::getInstance()->encyclopediaFinds = all;
    openShift(1, 1);  // overall stage 1: nothing can be found
    stepSeconds(0.5);
    EXPECT_EQ(count<ReadyLayer>(), 0u);
    EXPECT_EQ(GameData::getInstance()->shiftCoins, 0);
}

TEST_F(ShiftPopupsInPlayTest, PauseAndPhoneButtonsOpenTheirScreens) {
    InGameScene* s = openShift(6, 2);
    stepSeconds(3.0);
    pressShiftButton(s, InGameScene::kPhoneTag);
    step(2);
    EXPECT_EQ(count<PhoneLayer>(), 1u);
    tap(320, 700);
    for (auto* phone : findOfType<PhoneLayer>(running())) phone->removeFromParent();
    step(2);
    pressShiftButton(s, InGameScene::kPauseButtonTag);
    pressShiftButton(s, InGameScene::kPauseButtonTag);  // the second tap lands on the pause screen
    step(8);
    EXPECT_EQ(count<GamePauseLayer>(), 1u);
    EXPECT_NE(s->getChildByTag(GamePauseLayer::kTag), nullptr);
    EXPECT_TRUE(Director::getInstance()->isPaused());
}

TEST_F(ShiftPopupsInPlayTest, PopUpDueWhileThePauseSlidesInWaitsUntilThePauseIsClosed) {
    // The pause screen freezes the game only once it is in. A pop-up its
    // timer opens in the moment before would lie over it, frozen, and the
    // game could never go on; it must open after continue instead.
    struct Case {
        const char* name;
        bool find;                              // the lottery finds something
        std::function<void(InGameScene*)> due;  // sets the pop-up's timer going
        double delay;                           // seconds until it fires
        std::function<bool()> shown;
    };
    const Case cases[] = {
        {"lucky find's intro", true, [](InGameScene*) {}, 0.1, [&] { return count<ReadyLayer>() > 0; }},
        {"level result", false,
         [](InGameScene* s) {
             s->addTimeUsed = 1;  // no extra-time offer: the result is next
             s->timeOverCallback(0);
         },
         0.5, [&] { return count<ClosingLayer>() > 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameData::getInstance()->encyclopediaFinds.clear();
        if (c.find) certainFind(107, 30, 0, 2);
        InGameScene* s = openShift(5, 2);
        ASSERT_NE(s, nullptr);
        c.due(s);
        // Open the pause screen three frames before the pop-up is due.
        step(int(c.delay * 60) - 3);
        ASSERT_FALSE(c.shown());
        auto pause = GamePauseLayer::create();
        s->addChild(pause, 50, GamePauseLayer::kTag);
        step(8);
        ASSERT_TRUE(Director::getInstance()->isPaused());
        EXPECT_FALSE(c.shown()) << "opened over the frozen pause screen";
        for (auto* menu : findOfType<Menu>(pause.get()))
            if (Node* go = menu->getChildByTag(GamePauseLayer::kContinueTag)) tapNode(go);
        EXPECT_FALSE(Director::getInstance()->isPaused());
        stepSeconds(1.0);
        EXPECT_EQ(count<GamePauseLayer>(), 0u);
        EXPECT_TRUE(c.shown());
    }
}

TEST_F(ShiftPopupsInPlayTest, FailedShiftIsOfferedExtraTimeOnceAndCounts88Once) {
    auto* game = GameData::getInstance();
    AchievementData::getInstance()->aoAchievementInit();
    game->cash = 11;
    InGameScene* s = openShift(8, 1);
    stepSeconds(2.5);
    s->clockMinutes = 0;
    s->clockSeconds = 2;
    // Nobody is served: the counter clears once the guests have lost patience.
    int offers = 0;
    for (int i = 0; i < 240 * 4 && count<AddTime>() == 0; ++i) stepSeconds(0.25);
    ASSERT_EQ(count<AddTime>(), 1u);
    ++offers;
    AddTime* offer = findOfType<AddTime>(running())[0];
    for (auto* menu : findOfType<Menu>(offer))
        if (Node* buy = menu->getChildByTag(AddTime::kShortTag)) tapNode(buy);
    EXPECT_EQ(game->cash, 6);
    EXPECT_EQ(s->clockText(), "0:10");
    bool resultShown = false;
    for (int i = 0; i < 240 * 4 && !resultShown; ++i) {
        stepSeconds(0.25);
        if (count<AddTime>() > 0 && !findOfType<AddTime>(running())[0]->isLeaving()) ++offers;
        resultShown = s->shiftOver;
    }
    EXPECT_TRUE(resultShown);
    EXPECT_EQ(offers, 1);
    EXPECT_EQ(game->cash, 6);
    // No guest served, so every served guest was unhappy: one shift toward 88.
    ASSERT_EQ(s->guestsServed, 0);
    EXPECT_EQ(AchievementData::getInstance()->findAchievement(88)->progress, 1);
    EXPECT_EQ(ConfigXml::getProp("gAchievement", "achievement_88"), 1);
}

TEST_F(ShiftPopupsInPlayTest, ResultShowsExactlyTheStarsTheCoinBarLit) {
    // A lucky find's coins light stars only once a pile is collected; the
    // result then shows what the coin bar showed, never more.
    struct Case {
        bool collectOne;
        int stars;
    };
    for (Case c : {Case{false, 0}, Case{true, 3}}) {
        SCOPED_TRACE(c.collectOne ? "a pile collected" : "nothing collected");
        ClosingLayer* result = playToResultWithBigFind(c.collectOne);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(shift_->litStars(), c.stars);
        EXPECT_EQ(shift_->finalStars, c.stars);
        EXPECT_EQ(result->getStarIcons().size(), size_t(c.stars));
        stepSeconds(3);
        ASSERT_TRUE(result->isCountFinished());
        int shown = 0;
        for (const auto& icon : result->getStarIcons()) shown += icon->getOpacity() > 0 ? 1 : 0;
        EXPECT_EQ(shown, c.stars);
    }
}

TEST_F(ShiftPopupsInPlayTest, TopBarBehindTheResultKeepsTheShiftsFinalCoinsAndStars) {
    ClosingLayer* result = playToResultWithBigFind(true);
    ASSERT_NE(result, nullptr);
    const int coins = result->getCoinsEarned();
    ASSERT_EQ(coins, 100001);
    EXPECT_EQ(GameData::getInstance()->shiftCoins, 0);  // taken by the result
    stepSeconds(3);
    EXPECT_EQ(shift_->coinLabel->getString(), std::to_string(coins));
    EXPECT_EQ(shift_->litStars(), 3);
    EXPECT_FLOAT_EQ(shift_->coinFill(), 1);
}

TEST_F(ShiftPopupsInPlayTest, ExtraTimeWithoutEnoughCashPlaysTheWarningAndKeepsTheOffer) {
    auto* game = GameData::getInstance();
    game->cash = 0;
    InGameScene* s = openShift(8, 1);
    stepSeconds(2.5);
    s->clockMinutes = 0;
    s->clockSeconds = 2;
    for (int i = 0; i < 240 * 4 && count<AddTime>() == 0; ++i) stepSeconds(0.25);
    ASSERT_EQ(count<AddTime>(), 1u);
    stepSeconds(0.5);  // the offer has slid in
    AddTime* offer = findOfType<AddTime>(running())[0];
    auto press = [&](int tag) {
        for (auto* menu : findOfType<Menu>(offer))
            if (Node* buy = menu->getChildByTag(tag)) tapNode(buy);
    };
    struct Case {
        int cash, tag;
    };
    for (Case c : {Case{0, AddTime::kShortTag}, Case{0, AddTime::kLongTag}, Case{5, AddTime::kLongTag}}) {
        SCOPED_TRACE(testing::Message() << c.cash << " cash, option " << c.tag);
        game->cash = c.cash;
        audio()->clearPlayLog();
        press(c.tag);
        EXPECT_EQ(played("sound/stagelimitationwarning.mp3"), 1);
        EXPECT_EQ(game->cash, c.cash);
        stepSeconds(0.5);
        EXPECT_EQ(count<AddTime>(), 1u);
        EXPECT_FALSE(offer->isLeaving());
        EXPECT_EQ(s->clockText(), "0:00");
    }
}

}  // namespace
