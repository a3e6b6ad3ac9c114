// The free rewards: the video prompt, the reward pop-ups of the three kinds
// (draws by index, claims, the energy cap, one pop-up at a time) and the
// rating prompt.

#include <cstdlib>

#include "core/ContentTables.h"
#include "shop/EstimateLayer.h"
#include "shop/FreeLayer.h"
#include "shop/RewardHintLayer.h"
#include "tests/game/ui/ScreenHarness.h"
#include "ui/EffectUtil.h"

using namespace engine;

namespace {

// Each test starts from fixed balances (500 coins, 3 cash, energy 5 of 18), so the expectations
// below can use absolute totals: 4 cash after a cash reward, 6 energy after a video reward. A test
// that opens several reward pop-ups in a loop must allow for balances carried over from the
// previous round.
class FreeRewardTest : public kelbotest::ScreenHarness {
protected:
    void SetUp() override {
        ScreenHarness::SetUp();
        ConfigXml::getProp("gEnd", "end");  // the save exists
        data()->effectsOn = true;
        data()->language = 1;
        data()->money = 500;
        data()->cash = 3;
        data()->power = 5;
        data()->powerMax = 18;
    }
    // Stepping 0.3 s covers the 0.27 s entry that the pop-in test measures. FreeLayer::open
    // returns null while another pop-up stands, and this helper passes that on unchecked, so the
    // previous pop-up has to be gone before it is called.
    FreeLayer* openKind(int kind) {
        FreeLayer* f = FreeLayer::open(kind);
        stepSeconds(0.3);  // the pop-in is over
        return f;
    }
    // The index the pop-up will draw after srand(seed).
    static int expectedIndex(unsigned seed, int n) {
        // The seed is set twice. The first lets this helper take the draw itself, the second
        // rewinds the generator so the pop-up takes the same one. Nothing may call rand() between
        // this helper and the opening, or the two indices drift apart.
        std::srand(seed);
        // Dividing by 2 to the 31st gives a fraction below 1 for a 31-bit rand(), and int()
        // truncates, so the index stays in 0 to n - 1. With n = 8, a rand() of 1073741824 is one
        // half and gives index 4.
        int i = int(double(std::rand()) / 2147483648.0 * n);
        std::srand(seed);
        return i;
    }
    MenuItem* claimButton(FreeLayer* f) { return itemShowing(f, "free_claim_btn.png"); }
};

// The coin amounts are a base plus the highest level rounded down to a multiple of ten. Kind 1,
// draw 6 has a base of 300: level 57 adds 50 and gives 350, level 630 gives 930. Levels 9 and 10
// stand on either side of the first step, and cash stays at 1 whatever the level.
TEST_F(FreeRewardTest, RewardTablesByIndex) {
    const struct {
        int kind, index, maxLevel, amount;
        bool cash;
    } cases[] = {
        {1, 0, 1, 150, false},  {1, 2, 1, 150, false},  {1, 3, 57, 250, false}, {1, 5, 57, 250, false},
        {1, 6, 57, 350, false}, {1, 7, 57, 1, true},    {1, 6, 630, 930, false}, {2, 0, 9, 100, false},
        {2, 3, 9, 150, false},  {2, 6, 9, 200, false},  {2, 8, 9, 300, false},  {2, 9, 9, 1, true},
        {2, 8, 10, 310, false}, {2, 0, 59, 150, false},
    };
    for (const auto& c : cases) {
        FreeLayer::Reward r = FreeLayer::rewardFor(c.kind, c.index, c.maxLevel);
        EXPECT_EQ(r.amount, c.amount) << c.kind << " " << c.index << " " << c.maxLevel;
        EXPECT_EQ(r.isCash, c.cash) << c.kind << " " << c.index << " " << c.maxLevel;
    }
}

TEST_F(FreeRewardTest, RewardsAreTheContentTablesDrawsRowForRow) {
    // The pop-up keeps no table of its own: every row of the content table
    // is the reward of its draw, coins raised by the level bonus.
    for (const auto& row : ContentTables::kFreeRewards) {
        SCOPED_TRACE(testing::Message() << row[0] << "/" << row[1]);
        FreeLayer::Reward r = FreeLayer::rewardFor(row[0], row[1], 57);
        // An amount of 1 in a row marks it as cash, which takes no level bonus. Any other row is
        // coins, and level 57 adds 50 to it, so a row of 200 is expected to pay 250.
        EXPECT_EQ(r.amount, row[2] == 1 ? 1 : row[2] + 50);
        EXPECT_EQ(r.isCash, row[2] == 1);
    }
    // Draws beyond the table take its last one.
    EXPECT_TRUE(FreeLayer::rewardFor(1, 99, 57).isCash);
    // A negative draw is held at the start of the table: kind 2 at level 9 pays 100, the same as
    // draw 0 in the test above.
    EXPECT_EQ(FreeLayer::rewardFor(2, -3, 9).amount, 100);
}

// With 5000 draws over ten indices each one should come up about 500 times. The floor of 350
// leaves wide room for chance yet still catches an index that is starved or out of reach, and the
// fixed seed makes the counts repeatable.
TEST_F(FreeRewardTest, DrawIndexCoversTheRangeAndStaysBelowN) {
    std::srand(1);
    std::vector<int> seen(10, 0);
    for (int k = 0; k < 5000; ++k) {
        int i = FreeLayer::drawIndex(10);
        // The range checks are ASSERTs because the index is used on the vector right after them;
        // carrying on with a bad one would write outside it.
        ASSERT_GE(i, 0);
        ASSERT_LT(i, 10);
        ++seen[size_t(i)];
    }
    for (int i = 0; i < 10; ++i) EXPECT_GT(seen[size_t(i)], 350) << i;
}

TEST_F(FreeRewardTest, PopupsDrawFromTheSeededGenerator) {
    for (unsigned seed : {1u, 7u, 42u, 2024u, 99991u}) {
        for (int kind : {1, 2}) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << " kind " << kind);
            data()->maxLevel = 57;
            // Kind 1 draws among 8 rewards and kind 2 among 10, so the same seed can lead to
            // different indices. This call has to stay directly before the opening, because it
            // leaves the generator rewound for it.
            int index = expectedIndex(seed, kind == 1 ? 8 : 10);
            FreeLayer* f = FreeLayer::open(kind);
            ASSERT_NE(f, nullptr);
            FreeLayer::Reward want = FreeLayer::rewardFor(kind, index, 57);
            // The reward is settled inside open(), so it can be read without stepping a frame.
            EXPECT_EQ(f->getReward().amount, want.amount);
            EXPECT_EQ(f->getReward().isCash, want.isCash);
            const char* icon = want.isCash ? "free_cash.png" : "free_coin.png";
            EXPECT_EQ(spritesShowing(f, icon).size(), 1u);
            bool labelled = false;
            for (Label* l : findAllOf<Label>(f))
                labelled = labelled || l->getString() == "+" + std::to_string(want.amount);
            EXPECT_TRUE(labelled);
            // Without this removal the next round's open() would return null, as one pop-up blocks
            // the next.
            f->removeFromParent();
        }
    }
}

TEST_F(FreeRewardTest, VideoRewardShowsBothAmountsBesideTheirIcons) {
    data()->maxLevel = 57;
    std::srand(3);
    FreeLayer* f = openKind(1);
    auto power = spritesShowing(f, "free_power.png");
    ASSERT_EQ(power.size(), 1u);
    EXPECT_EQ(power[0]->getPosition(), Utils::getInstance()->setAbsolutePos(395, 729));
    // A cash reward is labelled +1 as well, so the energy label can be told apart by its text only
    // when coins were drawn. For a cash draw plusOne stays null and the label checks are skipped.
    Label* plusOne = nullptr;
    for (Label* l : findAllOf<Label>(f))
        if (l->getString() == "+1" && !f->getReward().isCash) plusOne = l;
    if (plusOne) {
        EXPECT_EQ(plusOne->getAnchorPoint(), Vec2::ANCHOR_MIDDLE_LEFT);
        // The label is anchored at its left middle, so its x is its left edge, which has to meet
        // the right edge of the energy icon: the icon's centre plus half its width.
        EXPECT_FLOAT_EQ(plusOne->getPositionX(), power[0]->getPositionX() + power[0]->getContentSize().width / 2);
        EXPECT_EQ(plusOne->getBMFontFilePath(), "numFont/free_num.fnt");
    }
    EXPECT_TRUE(FileUtils::getInstance()->getMissingResources().empty());
}

TEST_F(FreeRewardTest, VideoClaimGrantsWhenBothIconsHaveArrived) {
    data()->maxLevel = 57;
    int index = expectedIndex(11, 8);
    FreeLayer* f = openKind(1);
    // The pop-up takes itself off the scene after the second arrival. This reference keeps it
    // alive so that its arrival count and parent can still be read.
    RefPtr<FreeLayer> keep(f);
    FreeLayer::Reward r = FreeLayer::rewardFor(1, index, 57);
    audio()->clearPlayLog();
    tapNode(claimButton(f));
    EXPECT_TRUE(f->isClaimed());
    EXPECT_EQ(audio()->countPlayed("sound/buttondown.mp3"), 1);
    // In flight: nothing granted yet.
    stepSeconds(0.3);
    EXPECT_EQ(data()->money, 500);
    EXPECT_EQ(data()->power, 5);
    // Two arrivals are awaited, the energy icon and the reward icon. Both grants are still pending
    // here, 0.3 s after the tap.
    EXPECT_EQ(f->getArrivalsLeft(), 2);
    // This brings the time since the tap to 0.65 s, by which both icons have landed, each with its
    // own sound, and the pop-up has closed.
    stepSeconds(0.35);
    EXPECT_EQ(f->getArrivalsLeft(), 0);
    EXPECT_EQ(audio()->countPlayed("sound/shou_yin.mp3"), 2);
    if (r.isCash) {
        EXPECT_EQ(data()->cash, 4);
        EXPECT_EQ(ConfigXml::getProp("gCash", "cash"), 4);
        EXPECT_EQ(data()->money, 500);
    } else {
        // The balance in memory and the one in the save are compared separately, since a grant
        // that skipped saving would pass the first check alone.
        EXPECT_EQ(data()->money, 500 + r.amount);
        EXPECT_EQ(ConfigXml::getProp("gMoney", "money"), 500 + r.amount);
        EXPECT_EQ(data()->cash, 3);
    }
    EXPECT_EQ(data()->power, 6);
    EXPECT_EQ(ConfigXml::getProp("gPower", "power"), 6);
    EXPECT_EQ(f->getParent(), nullptr);
}

TEST_F(FreeRewardTest, IconsFlyToTheirCounters) {
    data()->aspectFactor = 50;
    data()->maxLevel = 1;
    FreeLayer* f = openKind(1);
    tapNode(claimButton(f));
    // Half a second lies between two moments: the copies have reached their counters, but the
    // pop-up has not closed yet. A much longer step would leave no sprites to measure and would
    // make f unusable.
    stepSeconds(0.5);
    Utils* u = Utils::getInstance();
    auto powers = spritesShowing(f, "free_power.png");
    ASSERT_EQ(powers.size(), 2u);  // the icon and its flying copy
    EXPECT_EQ(powers[1]->getPosition(), u->setAbsoluteRightPos(485, 1290));
    const char* icon = f->getReward().isCash ? "free_cash.png" : "free_coin.png";
    auto rewards = spritesShowing(f, icon);
    ASSERT_EQ(rewards.size(), 2u);
    // The target depends on the draw, which is not seeded here: cash flies to the counter on the
    // left, coins to the one at 244. Both outcomes have to hold.
    EXPECT_EQ(rewards[1]->getPosition(),
              f->getReward().isCash ? u->setAbsoluteLeftPos(43, 1290) : u->setAbsolutePos(244, 1290));
    EXPECT_EQ(rewards[1]->getLocalZOrder(), 5);
}

TEST_F(FreeRewardTest, ASecondClaimTapIsIgnored) {
    data()->maxLevel = 57;
    int index = expectedIndex(5, 8);
    // This runs between the seeding and the opening, so it relies on rewardFor taking no random
    // number of its own.
    FreeLayer::Reward r = FreeLayer::rewardFor(1, index, 57);
    FreeLayer* f = openKind(1);
    MenuItem* claim = claimButton(f);
    tapNode(claim);
    // At 0.1 s the icons are still in flight, so the button exists and can be tapped again. The
    // extra taps must neither grant a second time nor restart the flight.
    stepSeconds(0.1);
    tapNode(claim);
    tapNode(claim);
    stepSeconds(1.0);
    EXPECT_EQ(data()->power, 6);
    EXPECT_EQ(r.isCash ? data()->cash : data()->money, r.isCash ? 4 : 500 + r.amount);
    EXPECT_TRUE(findAllOf<FreeLayer>(scene()).empty());
}

// One energy is added and the result is held at the cap of 18: 17 becomes 18 and 18 stays. A value
// already above the cap is brought down, so 25 also ends at 18, unlike in the shop, where a
// purchase above the cap is refused and leaves the energy as it was.
TEST_F(FreeRewardTest, EnergyAtItsCapStaysAtTheCap) {
    const struct {
        int power, after;
    } cases[] = {{18, 18}, {17, 18}, {25, 18}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.power);
        data()->power = c.power;
        FreeLayer* f = openKind(1);
        tapNode(claimButton(f));
        // Each round has to run until the pop-up closes, both for the grant to happen and for the
        // next open() to succeed.
        stepSeconds(0.7);
        EXPECT_EQ(data()->power, c.after);
        EXPECT_EQ(ConfigXml::getProp("gPower", "power"), c.after);
    }
}

TEST_F(FreeRewardTest, RewardWithoutEnergyIsGrantedOnTheClaimTap) {
    data()->maxLevel = 9;
    int index = expectedIndex(8, 10);
    // The expected reward is worked out beforehand because the pop-up is gone as soon as the claim
    // is tapped.
    FreeLayer::Reward r = FreeLayer::rewardFor(2, index, 9);
    FreeLayer* f = openKind(2);
    EXPECT_TRUE(spritesShowing(f, "free_power.png").empty());
    MenuItem* claim = claimButton(f);
    ASSERT_NE(claim, nullptr);
    EXPECT_EQ(claim->getTag(), 777);
    // No time is stepped after this tap. With no energy icon to wait for, the grant, the save and
    // the closing all happen within the tap itself.
    tapNode(claim);
    if (r.isCash) {
        EXPECT_EQ(data()->cash, 4);
        EXPECT_EQ(ConfigXml::getProp("gCash", "cash"), 4);
    } else {
        // At level 9 the level bonus is zero, so a coin reward of this kind lies between its plain
        // table amounts of 100 and 300.
        EXPECT_GE(r.amount, 100);
        EXPECT_LE(r.amount, 300);
        EXPECT_EQ(data()->money, 500 + r.amount);
        EXPECT_EQ(ConfigXml::getProp("gMoney", "money"), 500 + r.amount);
    }
    EXPECT_EQ(data()->power, 5);
    EXPECT_TRUE(findAllOf<FreeLayer>(scene()).empty());
}

TEST_F(FreeRewardTest, RewardWithoutEnergyCentresIconAndAmountTogether) {
    data()->maxLevel = 9;
    FreeLayer* f = openKind(2);
    const char* icon = f->getReward().isCash ? "free_cash.png" : "free_coin.png";
    auto icons = spritesShowing(f, icon);
    ASSERT_EQ(icons.size(), 1u);
    Label* amount = findFirst<Label>(f);
    ASSERT_NE(amount, nullptr);
    // The icon and the amount are centred as one group: the midpoint between the icon's left edge
    // and the label's right edge must be the middle of the screen, however wide the number is.
    float left = icons[0]->getBoundingBox().getMinX(), right = amount->getBoundingBox().getMaxX();
    EXPECT_NEAR((left + right) / 2, Director::getInstance()->getVisibleSize().width / 2, 0.01);
    EXPECT_LT(icons[0]->getPositionX(), amount->getPositionX());
}

TEST_F(FreeRewardTest, NoVideoNoticeClosesWithoutAReward) {
    FreeLayer* f = openKind(0);
    EXPECT_EQ(spritesShowing(f, "no_video_1.png").size(), 1u);
    EXPECT_EQ(spritesShowing(f, "free_ok_1.png").size(), 1u);
    // The notice uses the same button picture as the reward pop-ups, with an OK caption on it, so
    // claimButton finds it too. Here the tap closes the pop-up and must leave all three balances
    // alone.
    tapNode(claimButton(f));
    EXPECT_EQ(data()->money, 500);
    EXPECT_EQ(data()->cash, 3);
    EXPECT_EQ(data()->power, 5);
    EXPECT_TRUE(findAllOf<FreeLayer>(scene()).empty());
}

TEST_F(FreeRewardTest, OnlyOnePopupAtATime) {
    FreeLayer* first = FreeLayer::open(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getTag(), 12345);
    EXPECT_EQ(first->getLocalZOrder(), 100);
    // The refusal does not depend on the kind: a standing video reward blocks both the notice and
    // the other reward, and removing it makes opening possible again.
    EXPECT_EQ(FreeLayer::open(0), nullptr);
    EXPECT_EQ(FreeLayer::open(2), nullptr);
    EXPECT_EQ(findAllOf<FreeLayer>(scene()).size(), 1u);
    first->removeFromParent();
    EXPECT_NE(FreeLayer::open(0), nullptr);
}

TEST_F(FreeRewardTest, ContentPopsInFromHalfOverAndBackOverAStandingBackdrop) {
    for (int kind : {0, 1, 2}) {
        SCOPED_TRACE(kind);
        FreeLayer* f = FreeLayer::open(kind);
        ASSERT_NE(f, nullptr);
        Node* content = f->getTopLayer();
        LayerColor* backdrop = f->getBackdrop();
        // The backdrop of every pop-up: black at 153, the whole screen, never scaled.
        ASSERT_NE(backdrop, nullptr);
        EXPECT_EQ(backdrop->getOpacity(), 153);
        EXPECT_EQ(backdrop->getColor(), Color3B(0, 0, 0));
        EXPECT_FLOAT_EQ(f->getScale(), 1.0f);
        EXPECT_FLOAT_EQ(content->getScale(), 0.5f);
        // The entry has two legs: 0.2 s from half size up to 1.1, then 0.07 s back to 1.0.
        // Stepping exactly one leg at a time catches the scale at each turning point.
        step(1, 0.2f);
        EXPECT_NEAR(content->getScale(), 1.1f, 1e-4);
        step(1, 0.07f);
        EXPECT_NEAR(content->getScale(), 1.0f, 1e-4);
        EXPECT_FLOAT_EQ(backdrop->getScale(), 1.0f);
        // The scaling has to stay on the content layer. Applied to the pop-up itself it would
        // shrink everything below that node, the backdrop included.
        EXPECT_FLOAT_EQ(f->getScale(), 1.0f);
        // Everything on the pop-up is content that pops in.
        EXPECT_EQ(spritesShowing(content, "free_box.png").size(), 1u);
        f->removeFromParent();
    }
}

TEST_F(FreeRewardTest, ClaimedCoinsFlyToTheCounterOverThePopupAndAreGoneAfterwards) {
    // The claim of either kind sends a burst to the reward's counter on the
    // scene holding the pop-up, above it; the burst leaves nothing behind and
    // the amount granted is the claim's as before.
    for (int kind : {1, 2}) {
        SCOPED_TRACE(kind);
        data()->money = 500;
        data()->cash = 3;
        data()->maxLevel = 1;
        std::srand(2);  // a coin reward of either kind
        FreeLayer* f = openKind(kind);
        RefPtr<FreeLayer> keep(f);
        // The rest of the test counts flying coins, so a draw that turned out to be cash has to
        // stop it here.
        ASSERT_FALSE(f->getReward().isCash);
        const int amount = f->getReward().amount;
        // Effects that were already running are counted first, so that the check at the end
        // concerns what this burst adds.
        const int before = EffectUtil::countEffects(scene());
        tapNode(claimButton(f));
        stepSeconds(0.1);
        int coinsFlying = 0;
        for (Sprite* s : findAllOf<Sprite>(scene()))
            if (EffectUtil::isEffect(s) && s->getDumpFrame() == EffectUtil::kCoinFrame) {
                ++coinsFlying;
                EXPECT_EQ(s->getParent(), scene());
                EXPECT_GT(s->getLocalZOrder(), FreeLayer::kZOrder);
            }
        EXPECT_GE(coinsFlying, EffectUtil::kMinCoins);
        // This wait also covers the flight of kind 1, whose coins are granted on arrival; kind 2
        // was paid on the tap.
        stepSeconds(EffectUtil::kLongestEffect);
        EXPECT_EQ(EffectUtil::countEffects(scene()), before);
        EXPECT_EQ(data()->money, 500 + amount);
    }
}

TEST_F(FreeRewardTest, ClosingRestoresTheBackgroundMusic) {
    // Three situations on closing: music enabled but silent is started once, music that is playing
    // but paused is resumed without a new start, and disabled music stays silent.
    const struct {
        bool musicOn, playing, paused;
        bool playingAfter;
        int starts;
    } cases[] = {{true, false, false, true, 1}, {true, true, true, true, 0}, {false, false, false, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.musicOn << c.playing << c.paused);
        AudioEngine::getInstance()->stopBackgroundMusic();
        if (c.playing) audio()->playMusic("sound/backgroundMusic.mp3", true);
        if (c.paused) audio()->pauseMusic();
        // Clearing the log after the set-up keeps the playMusic call above out of the count, so
        // starts covers what happens from the opening to the closing.
        audio()->clearPlayLog();
        data()->musicOn = c.musicOn;
        FreeLayer* f = openKind(0);
        tapNode(claimButton(f));
        EXPECT_EQ(audio()->isMusicPlaying(), c.playingAfter);
        EXPECT_FALSE(audio()->isMusicPaused());
        EXPECT_EQ(audio()->countPlayed("sound/backgroundMusic.mp3"), c.starts);
        if (c.starts) {
            EXPECT_TRUE(audio()->isMusicLooping());
            EXPECT_FLOAT_EQ(audio()->getMusicVolume(), 0.8f);
        }
    }
}

TEST_F(FreeRewardTest, PopupSwallowsTouchesBelow) {
    int below = 0;
    auto under = EventListenerTouchOneByOne::create();
    // This listener sits on the scene beneath the pop-up and accepts whatever reaches it, so a
    // single touch let through would raise the counter.
    under->onTouchBegan = [&](Touch*, Event*) {
        ++below;
        return true;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(under, scene());
    openKind(1);
    tap(20, 20);
    EXPECT_EQ(below, 0);
}

// ---- the video prompt

TEST_F(FreeRewardTest, DecliningTheVideoPromptContactsNobody) {
    auto hint = RewardHintLayer::create();
    scene()->addChild(hint, 15);
    EXPECT_TRUE(ImageControl::isLoaded(67));
    EXPECT_EQ(spritesShowing(hint, "djggts_1.png").size(), 1u);
    tapNode(itemShowing(hint, "djgg_no_1.png"));
    // Declining must close the prompt without a single call to the host.
    EXPECT_TRUE(hostCalls_.empty());
    EXPECT_EQ(hint->getParent(), nullptr);
    EXPECT_TRUE(audio()->wasPlayed("sound/buttondown.mp3"));
}

TEST_F(FreeRewardTest, WatchingAsksTheHostForAVideo) {
    auto hint = RewardHintLayer::create();
    scene()->addChild(hint, 15);
    MenuItem* watch = itemShowing(hint, "djgg_ok_1.png");
    ASSERT_NE(watch, nullptr);
    EXPECT_EQ(watch->getTag(), 1);
    tapNode(watch);
    ASSERT_EQ(hostCalls_.size(), 1u);
    EXPECT_EQ(hostCalls_[0].method, "sShowVideo");
    // In JNI notation this is a method that takes no arguments and returns nothing. The prompt
    // just sends the request and closes; no reward is involved at this point.
    EXPECT_EQ(hostCalls_[0].signature, "()V");
    EXPECT_EQ(hint->getParent(), nullptr);
    EXPECT_TRUE(FileUtils::getInstance()->getMissingResources().empty());
}

// ---- the rating prompt

TEST_F(FreeRewardTest, RatingPromptAnswers) {
    const struct {
        const char* caption;
        int tag;
        size_t hostCalls;
    } cases[] = {{"estimate_no_thanks_1.png", 2, 0}, {"estimate_to_evaluate_1.png", 3, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        // The recorded calls carry over from round to round, so they are cleared to make the
        // expected count apply to one answer.
        hostCalls_.clear();
        auto prompt = EstimateLayer::create();
        scene()->addChild(prompt, 10);
        stepSeconds(0.3);
        ASSERT_EQ(spritesShowing(prompt, c.caption).size(), 1u);
        MenuItem* button = itemTagged(prompt, c.tag);
        ASSERT_NE(button, nullptr);
        // The caption is a sprite of its own, found separately from the button. Matching centres
        // prove that the button with this tag is the one under this caption.
        EXPECT_EQ(worldCentre(button), worldCentre(spritesShowing(prompt, c.caption)[0]));
        tapNode(button);
        // An ASSERT, because the checks below index the first recorded call.
        ASSERT_EQ(hostCalls_.size(), c.hostCalls);
        if (c.hostCalls) {
            EXPECT_EQ(hostCalls_[0].method, "openUrl");
            EXPECT_EQ(hostCalls_[0].signature, "(I)V");
            EXPECT_EQ(hostCalls_[0].argument, 0);
        }
        EXPECT_EQ(prompt->getParent(), nullptr);
    }
    EXPECT_TRUE(FileUtils::getInstance()->getMissingResources().empty());
}

}  // namespace
