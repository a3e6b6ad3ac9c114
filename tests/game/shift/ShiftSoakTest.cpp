// Random taps anywhere at any time through whole shifts: nothing crashes,
// no coin is counted twice, no currency goes negative and the save parses.

#include <tinyxml2.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <random>

#include "ShiftFixture.h"
#include "shift/PhoneLayer.h"

using namespace kelbotest;

namespace {

// Shifts to play: 200, or KELBO_SOAK_SHIFTS when set (a negative value plays
// as many as fit in a few seconds, at least a handful).
int shiftBudget() {
    if (const char* n = std::getenv("KELBO_SOAK_SHIFTS")) return std::atoi(n) == 0 ? 1 : std::atoi(n);
    return 200;
}

class ShiftSoakTest : public ShiftTest {
protected:
    // Taps a point; a random one, or one on something that can act.
    void randomTap(InGameScene* s, std::mt19937& rng) {
        std::uniform_real_distribution<float> x(0, 640), y(0, 1385);
        int what = int(rng() % 10);
        engine::Node* target = nullptr;
        // Pop-ups: continue the pause, dispatch or close the phone, answer the extra-time offer.
        static const float kPopupButtons[][2] = {{320, 613}, {185, 377}, {455, 377}, {564, 1032}, {192, 530}};
        if (rng() % 4 == 0) {
            const float* p = kPopupButtons[rng() % 5];
            engine::Vec2 q = Utils::getInstance()->setAbsolutePos(p[0], p[1]);
            tap(q.x, q.y);
            return;
        }
        // A tutorial step waits for its one enabled button.
        if (s->guidePause && rng() % 3 == 0)
            for (auto& m : s->buttonList)
                if (m->isEnabled() && !m->getChildren().empty()) target = m->getChildren().front().get();
        // Now and then play sensibly: the ordered dish's items in a random order.
        if (what == 4 && !s->guests.empty() && s->tableItems.empty()) {
            Guest* g = s->guests[rng() % s->guests.size()].get();
            std::vector<int> items = GameData::getInstance()->recipes[size_t(g->getNeedType() - 1001)];
            std::shuffle(items.begin(), items.end() - 1, rng);
            for (int id : items) tapItemIf(id);
            return;
        }
        if (what == 0 && !s->coinPiles.empty()) target = s->coinPiles[rng() % s->coinPiles.size()].get();
        if (what == 1 && !s->guests.empty()) target = s->guests[rng() % s->guests.size()].get();
        if (what == 2 && !s->buttonList.empty()) {
            engine::Menu* m = s->buttonList[rng() % s->buttonList.size()].get();
            if (!m->getChildren().empty()) target = m->getChildren().front().get();
        }
        if (what == 3 && !s->orderBoxes.empty()) target = s->orderBoxes[rng() % s->orderBoxes.size()].get();
        if (what == 5 && s->dishReady && s->finishedDish)
            for (auto& g : s->guests)
                if (g->getNeedType() == s->finishedDish->getFinishType()) target = g.get();
        if (target && target->getParent()) {
            engine::Vec2 p = target->getParent()->convertToWorldSpace(target->getPosition());
            tap(p.x, p.y);
        } else {
            tap(x(rng), y(rng));
        }
    }
};

TEST_F(ShiftSoakTest, RandomTapsNeverDoubleCountCoinsOrHearts) {
    const int budget = shiftBudget();
    const auto start = std::chrono::steady_clock::now();
    std::mt19937 rng(12345);
    int played = 0, servedAll = 0, coinsAll = 0;
    for (;; ++played) {
        if (budget > 0 && played >= budget) break;
        if (budget < 0 && played >= 5 &&
            std::chrono::steady_clock::now() - start > std::chrono::seconds(4))
            break;
        SCOPED_TRACE("shift " + std::to_string(played));
        resetGame();
        ConfigXml::getProp("gEnd", "end");
        GameData* gd = GameData::getInstance();
        gd->effectsOn = true;
        gd->maxLevel = 630;
        gd->totalStars = 1;
        gd->cash = int(rng() % 30);
        gd->snackGuidePending = rng() % 2;
        gd->phoneGuidePending = rng() % 2;
        gd->rubbishGuidePending = rng() % 2;
        for (int set : {1, 18, 24, 26, 30, 31, 32, 33, 39, 42, 44, 28, 43}) ImageControl::initImageResourse(set);
        for (int ware : {1, 2, 3, 4, 5, 6, 7, 9}) setKitchen(ware, int(rng() % 4));
        int level = 2 + int(rng() % 60), stage = 1 + int(rng() % 3);
        InGameScene* s = open(level, stage);

        // Coins the piles were worth when they left the counter.
        std::map<const Money*, int> onCounter;
        int collected = 0, piles = 0;
        bool phoneUsed = false, left = false;
        for (int frame = 0; frame < 60 * 320 && !s->shiftOver; ++frame) {
            for (auto& p : s->coinPiles)
                if (!onCounter.count(p.get())) {
                    onCounter[p.get()] = p->getValue();
                    ++piles;
                }
            // After the close, sweep the counter so the shift can end.
            bool sweep = frame > 60 * 200;
            if (rng() % 6 == 0 && !sweep) randomTap(s, rng);
            // The sweep only collects and answers pop-ups, so no snack keeps a guest waiting.
            if (sweep && !s->coinPiles.empty()) tapNode(s->coinPiles.front().get());
            if (sweep && frame % 30 == 0) {
                for (float p : {613.0f, 1032.0f}) {
                    engine::Vec2 q = Utils::getInstance()->setAbsolutePos(p == 613.0f ? 320 : 564, p);
                    tap(q.x, q.y);
                }
                if (s->guidePause)
                    for (auto& m : s->buttonList)
                        if (m->isEnabled() && !m->getChildren().empty()) tapNode(m->getChildren().front().get());
            }
            for (auto it = onCounter.begin(); it != onCounter.end();) {
                bool still = false;
                for (auto& p : s->coinPiles) still = still || p.get() == it->first;
                if (!still) {
                    collected += it->second;
                    it = onCounter.erase(it);
                } else {
                    ++it;
                }
            }
            step();
            for (auto& c : s->getChildren()) phoneUsed = phoneUsed || dynamic_cast<PhoneLayer*>(c.get());
            // Replay or the level map from the pause screen leaves the shift.
            if (engine::Director::getInstance()->getRunningScene() != s->getParent()) {
                left = true;
                break;
            }
            ASSERT_GE(gd->shiftCoins, 0);
            ASSERT_GE(gd->cash, 0);
            ASSERT_GE(gd->money, 0);
            ASSERT_GE(gd->power, 0);
        }
        EXPECT_TRUE(s->shiftOver || left) << "level " << level << " stage " << stage << " clock " << s->clockText()
                                  << " guide " << gd->guideStep << " pause " << s->guidePause << " guests "
                                  << s->guests.size() << " piles " << s->coinPiles.size() << " timeOver "
                                  << s->isScheduled("timeOver") << " closing " << s->isScheduled("closing") << " patience " << s->isScheduled("patience") << " running " << s->isRunning() << " dpaused " << engine::Director::getInstance()->isPaused() << " scene " << (engine::Director::getInstance()->getRunningScene() == s->getParent()) << " clk " << s->isScheduled("clock") << " bonus " << gd->fullHeartActive << " locked "
                                  << gd->heartMeterLocked << " boxes " << s->orderBoxes.size()
                                  << (s->guests.empty() ? std::string()
                                                        : " dish " + std::to_string(s->guests[0]->dishState) + " drink " +
                                                              std::to_string(s->guests[0]->drinkState) + " tag " +
                                                              std::to_string(s->guests[0]->getTag()))
                                  << (s->orderBoxes.empty() ? std::string()
                                                            : " wait " + std::to_string(s->orderBoxes[0]->getWaitingTime()) +
                                                                  " eat " + std::to_string(s->orderBoxes[0]->getIsEat()) +
                                                                  " btag " + std::to_string(s->orderBoxes[0]->getTag()));
        // Coins go only to phone orders; without one every collected coin is there.
        if (phoneUsed) {
            EXPECT_GE(collected, gd->shiftCoins);
        } else if (!left) {
            EXPECT_EQ(gd->shiftCoins, collected) << "level " << level << " stage " << stage;
        }
        EXPECT_EQ(s->coinsCollected, collected);
        EXPECT_EQ(s->guestsServed, piles);
        EXPECT_LE(s->heartsTotal, 5 * s->guestsServed);
        EXPECT_GE(s->heartsTotal, 0);
        EXPECT_LE(s->guestsServed, s->guestsArrived);
        tinyxml2::XMLDocument doc;
        ASSERT_EQ(doc.LoadFile((dir_ + "/A_Kelbo_config.xml").c_str()), tinyxml2::XML_SUCCESS);
        ASSERT_NE(doc.FirstChildElement("config"), nullptr);
        servedAll += s->guestsServed;
        coinsAll += collected;
        if (HasFailure()) break;
    }
    std::printf("played %d shifts, %d guests served, %d coins collected\n", played, servedAll, coinsAll);
    EXPECT_GT(servedAll, 0);  // the taps did play the game
}

}  // namespace
