// Random taps anywhere at any time through whole shifts: nothing crashes, no
// currency goes negative, the save parses, and at every moment the shift's
// coins are exactly the lucky find's bonus plus the piles the player was seen
// to collect minus what the phone was seen to charge for the deliveries that
// went out.

#include <sys/wait.h>
#include <tinyxml2.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <sstream>

#include "ShiftFixture.h"
#include "collections/EncyclopediaTableView.h"
#include "shift/ClosingLayer.h"
#include "shift/GamePauseLayer.h"
#include "shift/PhoneLayer.h"
#include "shift/ReadyLayer.h"

using namespace kelbotest;

namespace {

// Shifts to play: 200, or KELBO_SOAK_SHIFTS when set (a negative value plays
// as many as fit in a few seconds). Shift i is played from its own seed, and
// the shifts are dealt to kShares processes that play side by side.
constexpr int kShares = 8;
int shiftBudget() {
    if (const char* n = std::getenv("KELBO_SOAK_SHIFTS")) return std::atoi(n) == 0 ? 1 : std::atoi(n);
    return 200;
}

// What the phone asks per delivered item: 20 for the base item and the
// ingredients; a drink of station 1, 2 or 3 (id 2000 + 10 × station + level)
// costs 30, 45 or 60.
int deliveryPrice(int item) {
    static const int kDrinkPrice[] = {0, 30, 45, 60};
    if (item < 2000) return 20;
    const int station = (item - 2000) / 10;
    return station >= 1 && station <= 3 ? kDrinkPrice[station] : -1000;
}
constexpr int kExpressFee = 25;
constexpr int kUnitsPerDelivery = 10;
constexpr int kDeliveryBarTag = 10;  // the progress bar over a button while its delivery runs
constexpr int kPopupZ = 50;          // the phone screen and the lucky find's intro over the shift

// Nodes of type T in the subtree of `root`.
template <class T>
void collect(engine::Node* root, std::vector<T*>& out) {
    if (auto* t = dynamic_cast<T*>(root)) out.push_back(t);
    for (const auto& c : root->getChildren()) collect(c.get(), out);
}

// What the player can see of the shift's coins at one moment.
struct Sight {
    struct Stock {
        int item = 0;
        int shown = 0;            // the number on the button
        bool delivering = false;  // the delivery bar is over it
    };
    int coins = 0;
    std::map<const Money*, int> piles;  // coin piles on the counter and their worth
    std::map<const FoodButton*, Stock> stocks;
    int deliveries = 0;
    const PhoneLayer* phone = nullptr;
    const ReadyLayer* intro = nullptr;
    const ClosingLayer* result = nullptr;
};

// The pop-up of type T open over the shift, or null.
template <class T>
T* popup(InGameScene* s) {
    for (const auto& c : s->getChildren())
        if (c->getLocalZOrder() == kPopupZ)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

// The names of the pop-ups over the shift, for failure messages.
std::string popupsOver(InGameScene* s) {
    std::string names;
    for (const auto& c : s->getChildren())
        if (c->getLocalZOrder() >= 30) names += std::string(" ") + c->getDescription();
    return names;
}

Sight look(InGameScene* s) {
    Sight v;
    v.coins = GameData::getInstance()->shiftCoins;
    for (const auto& p : s->coinPiles) v.piles[p.get()] = p->getMoney() + p->getTip() + p->getCatTip();
    for (const auto& b : InGameScene::mFoodBtnList) {
        if (b->getParent() != s || !b->getStockLabel()) continue;
        Sight::Stock st;
        st.item = b->getTag();
        st.shown = std::atoi(b->getStockLabel()->getString().c_str());
        st.delivering = b->getChildByTag(kDeliveryBarTag) != nullptr;
        v.deliveries += st.delivering;
        v.stocks[b.get()] = st;
    }
    v.phone = popup<PhoneLayer>(s);
    v.intro = popup<ReadyLayer>(s);
    if (s->getScene())
        for (const auto& c : s->getScene()->getChildren())
            if (auto* r = dynamic_cast<ClosingLayer*>(c.get())) v.result = r;
    return v;
}

// The shift's coins as the test saw them come and go.
struct Ledger {
    int bonus = 0, collected = 0, spent = 0;
    int heartBonus = 0, piles = 0;
    int normalItems = 0, expressOrders = 0, arrivals = 0;
    int ordersWithAnItemOnItsWay = 0;  // orders ticking an item whose delivery ran
    int balance() const { return bonus + collected - spent; }
};

std::string describe(const Sight& a, const Sight& b) {
    std::ostringstream o;
    o << "coins " << a.coins << " -> " << b.coins << ", piles " << a.piles.size() << " -> " << b.piles.size()
      << ", phone " << (a.phone != nullptr) << " -> " << (b.phone != nullptr) << ", stocks";
    for (const auto& [button, was] : a.stocks) {
        auto it = b.stocks.find(button);
        if (it == b.stocks.end()) continue;
        if (it->second.shown != was.shown || it->second.delivering != was.delivering)
            o << " " << was.item << ":" << was.shown << (was.delivering ? "d" : "") << "->" << it->second.shown
              << (it->second.delivering ? "d" : "");
    }
    return o.str();
}

// Across one tap: piles that left were collected; a delivery bar that
// appeared is a normal order, a stock that rose by ten an express one; the
// coins must have moved by exactly the collected worth minus those prices.
void checkTap(const Sight& before, const Sight& after, Ledger& l) {
    int taken = 0;
    for (const auto& [pile, worth] : before.piles)
        if (!after.piles.count(pile)) taken += worth;
    int expected = 0;
    bool express = false, sent = false;
    for (const auto& [button, was] : before.stocks) {
        auto it = after.stocks.find(button);
        if (it == after.stocks.end()) {
            ADD_FAILURE() << "food button " << was.item << " went away on a tap";
            continue;
        }
        const Sight::Stock& now = it->second;
        const int rise = now.shown - was.shown;
        if (!was.delivering && now.delivering) {
            expected += deliveryPrice(was.item);
            l.normalItems += 1;
            sent = true;
            EXPECT_EQ(rise, 0) << "an ordered item " << was.item << " arrived at once";
        } else {
            EXPECT_EQ(now.delivering, was.delivering) << "a delivery of " << was.item << " ended on a tap";
        }
        if (rise == kUnitsPerDelivery) {
            expected += deliveryPrice(was.item);
            express = true;
        } else {
            EXPECT_TRUE(rise == 0 || rise == -1) << "stock of " << was.item << " moved by " << rise << " on a tap";
        }
    }
    if (express) {
        expected += kExpressFee;
        l.expressOrders += 1;
    }
    if ((sent || express) && before.phone)
        for (const auto& card : before.phone->getPicked()) {
            auto on = std::find_if(before.stocks.begin(), before.stocks.end(), [&](const auto& st) {
                return st.second.item == card->getTag() && st.second.delivering;
            });
            if (on != before.stocks.end()) {
                l.ordersWithAnItemOnItsWay += 1;
                break;
            }
        }
    const int charged = taken - (after.coins - before.coins);
    EXPECT_EQ(charged, expected) << "collected " << taken << "; " << describe(before, after);
    if (charged != 0) {
        EXPECT_NE(before.phone, nullptr) << "coins charged with no phone screen open";
    }
    l.collected += taken;
    l.spent += charged;
}

// Across one frame with no tap: no pile leaves, coins move only when the
// lucky find credits its bonus (as its encyclopedia entry says) or when the
// result takes them, and a delivery that arrives raises its stock by ten.
void checkStep(const Sight& before, const Sight& after, Ledger& l) {
    for (const auto& [pile, worth] : before.piles)
        EXPECT_TRUE(after.piles.count(pile)) << "a pile worth " << worth << " left the counter untapped";
    for (const auto& [pile, worth] : after.piles) l.piles += !before.piles.count(pile);
    const int moved = after.coins - before.coins;
    if (!before.intro && after.intro) {
        int entryBonus = -1;
        for (const Encyclopedia& e : GameData::getInstance()->encyclopediaFinds)
            if (e.id == after.intro->getEntryId()) entryBonus = e.coinBonus;
        EXPECT_EQ(moved, entryBonus) << "find " << after.intro->getEntryId();
        EXPECT_EQ(after.intro->getCoinBonus(), entryBonus);
        l.bonus += moved;
        l.heartBonus += after.intro->getHeartBonus();
    } else if (!before.result && after.result) {
        EXPECT_EQ(after.result->getCoinsEarned(), before.coins) << "the result counts other coins than the shift had";
        EXPECT_EQ(after.coins, 0);
    } else {
        EXPECT_EQ(moved, 0) << "coins moved with no tap; " << describe(before, after);
    }
    for (const auto& [button, was] : before.stocks) {
        auto it = after.stocks.find(button);
        if (it == after.stocks.end()) continue;
        const Sight::Stock& now = it->second;
        if (was.delivering && !now.delivering) {
            EXPECT_EQ(now.shown - was.shown, kUnitsPerDelivery) << "delivery of " << was.item;
            l.arrivals += 1;
        } else {
            EXPECT_EQ(now.delivering, was.delivering) << "a delivery of " << was.item << " started with no tap";
            EXPECT_EQ(now.shown, was.shown) << "stock of " << was.item << " moved with no tap";
        }
    }
}

// What some shifts of the soak added up to.
struct Totals {
    int played = 0, ended = 0, finds = 0, served = 0, coins = 0, spent = 0;
    int normal = 0, express = 0, arrivals = 0, onItsWay = 0;
    void add(const Totals& o) {
        played += o.played;
        ended += o.ended;
        finds += o.finds;
        served += o.served;
        coins += o.coins;
        spent += o.spent;
        normal += o.normal;
        express += o.express;
        arrivals += o.arrivals;
        onItsWay += o.onItsWay;
    }
};

class ShiftSoakTest : public ShiftTest {
protected:
    // Whether this shift's taps may leave it from the pause screen (replay
    // or map); most shifts are played to their end.
    bool mayLeave = false;
    bool leftInTap = false;
    Ledger ledger;

    // The shift has been replaced by a new one built in a tap (replay).
    bool replaced(InGameScene* s) const {
        for (const auto& b : InGameScene::mFoodBtnList)
            if (b->getParent() != s) return true;
        return false;
    }
    // A tap on a design-space point, with the coins checked across it.
    void observedTap(InGameScene* s, float x, float y) {
        if (leftInTap) return;
        if (!mayLeave)
            if (auto* pause = dynamic_cast<GamePauseLayer*>(s->getChildByTag(InGameScene::kPauseTag))) {
                std::vector<engine::MenuItem*> items;
                collect(pause, items);
                for (auto* item : items)
                    if ((item->getTag() == GamePauseLayer::kReplayTag || item->getTag() == GamePauseLayer::kMapTag) &&
                        item->getParent() && worldBox(item).containsPoint(engine::Vec2(x, y)))
                        return;
            }
        Sight before = look(s);
        tap(x, y);
        if (replaced(s)) {
            leftInTap = true;
            return;
        }
        checkTap(before, look(s), ledger);
    }
    static engine::Rect worldBox(engine::Node* n) {
        engine::Rect r = n->getBoundingBox();
        engine::Vec2 o = n->getParent()->convertToWorldSpace(r.origin);
        return engine::Rect(o.x, o.y, r.size.width, r.size.height);
    }
    void observedTapNode(InGameScene* s, engine::Node* n) {
        engine::Vec2 p = n->getParent()->convertToWorldSpace(n->getPosition());
        observedTap(s, p.x, p.y);
    }
    void observedTapItem(InGameScene* s, int item) {
        for (auto& m : s->buttonList)
            if (m->getTag() == item && !m->getChildren().empty()) {
                observedTapNode(s, m->getChildren().front().get());
                return;
            }
    }

    // Taps a point; a random one, or one on something that can act.
    void randomTap(InGameScene* s, std::mt19937& rng) {
        std::uniform_real_distribution<float> x(0, 640), y(0, 1385);
        int what = int(rng() % 10);
        engine::Node* target = nullptr;
        // Pop-ups: continue the pause, dispatch or close the phone, answer the
        // extra-time offer, close the lucky find's intro.
        static const float kPopupButtons[][2] = {{320, 613},  {185, 377}, {455, 377},
                                                 {564, 1032}, {192, 530}, {320, 700}};
        if (rng() % 4 == 0) {
            const float* p = kPopupButtons[rng() % 6];
            engine::Vec2 q = Utils::getInstance()->setAbsolutePos(p[0], p[1]);
            observedTap(s, q.x, q.y);
            return;
        }
        // On the phone screen, tick or untick a card now and then, often one
        // whose item is already on its way.
        if (PhoneLayer* phone = popup<PhoneLayer>(s))
            if (!phone->getCards().empty() && rng() % 2 == 0) {
                std::vector<AwayFood*> cards, coming;
                for (const auto& c : phone->getCards()) {
                    cards.push_back(c.get());
                    FoodButton* b = s->foodButtonFor(c->getTag());
                    if (b && b->getChildByTag(kDeliveryBarTag)) coming.push_back(c.get());
                }
                // Once such an item is ticked, send the order before it arrives.
                bool tickedComing = false;
                for (const auto& c : phone->getPicked())
                    tickedComing = tickedComing || std::find(coming.begin(), coming.end(), c.get()) != coming.end();
                if (tickedComing && rng() % 2) {
                    engine::Vec2 q = Utils::getInstance()->setAbsolutePos(rng() % 2 ? 185 : 455, 377);
                    observedTap(s, q.x, q.y);
                    return;
                }
                const auto& from = !coming.empty() && rng() % 2 ? coming : cards;
                observedTapNode(s, from[rng() % from.size()]);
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
            for (int id : items) observedTapItem(s, id);
            return;
        }
        // While a delivery runs, call the phone again for more.
        if (what == 6 && look(s).deliveries > 0)
            for (auto& m : s->buttonList)
                if (m->getTag() == InGameScene::kPhoneTag && !m->getChildren().empty())
                    target = m->getChildren().front().get();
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
        if (target && target->getParent())
            observedTapNode(s, target);
        else
            observedTap(s, x(rng), y(rng));
    }
    // The shift's own ledger agrees with the one the test kept.
    void checkLedger(InGameScene* s, const Sight& now) {
        GameData* gd = GameData::getInstance();
        if (!now.result) {
            EXPECT_EQ(gd->shiftCoins, ledger.balance());
        }
        EXPECT_EQ(s->coinsCollected, ledger.bonus + ledger.collected);
        EXPECT_EQ(s->coinsSpent, ledger.spent);
        EXPECT_EQ(gd->deliveriesOpen, now.deliveries) << "deliveries under way";
    }
    // A child process's own save folder, so that shares played side by side
    // do not write one file.
    void useOwnSaveFolder() {
        char templ[] = "/tmp/kelbo_soak_XXXXXX";
        if (mkdtemp(templ)) dir_ = templ;
        engine::FileUtils::getInstance()->setWritablePath(dir_);
    }
    // Plays shifts first, first + step, ... below the budget (or for a few
    // seconds when it is negative), each from its own seed, adding to `t`.
    void playShare(int first, int step, int budget, Totals& t) {
        const auto start = std::chrono::steady_clock::now();
        for (int shift = first;; shift += step, ++t.played) {
            if (budget > 0 && shift >= budget) break;
            if (budget < 0 && t.played >= 1 && std::chrono::steady_clock::now() - start > std::chrono::seconds(4))
                break;
            SCOPED_TRACE("shift " + std::to_string(shift));
            std::seed_seq seed{12345, shift};
            std::mt19937 rng(seed);
            playShift(rng, t);
            if (HasFailure()) break;
        }
    }
    // One shift of random taps, checked at every tap and frame.
    void playShift(std::mt19937& rng, Totals& t) {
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
        // Half the shifts may open with a lucky find and its coin bonus.
        if (rng() % 2) {
            EncyclopediaTableView::initAoEncyclopedia();
            for (int kind = 0; kind < 3; ++kind)
                for (const Encyclopedia& e : EncyclopediaTableView::listOfKind(kind))
                    gd->encyclopediaFinds.push_back(e);
        }
        for (int set : {1, 18, 24, 26, 30, 31, 32, 33, 39, 42, 44, 28, 43}) ImageControl::initImageResourse(set);
        for (int ware : {1, 2, 3, 4, 5, 6, 7, 9}) setKitchen(ware, int(rng() % 4));
        int level = 2 + int(rng() % 60), stage = 1 + int(rng() % 3);
        mayLeave = rng() % 8 == 0;
        leftInTap = false;
        ledger = Ledger();
        InGameScene* s = open(level, stage);
        SCOPED_TRACE("level " + std::to_string(level) + " stage " + std::to_string(stage));

        Sight seen = look(s);
        bool left = false;
        for (int frame = 0; frame < 60 * 320 && !s->shiftOver && !HasFailure(); ++frame) {
            // After the close, sweep the counter so the shift can end: only
            // collect and answer pop-ups, so no snack keeps a guest waiting.
            bool sweep = frame > 60 * 200;
            if (rng() % 6 == 0 && !sweep) randomTap(s, rng);
            if (sweep && !s->coinPiles.empty()) observedTapNode(s, s->coinPiles.front().get());
            if (sweep && frame % 30 == 0) {
                for (auto p : {engine::Vec2(320, 613), engine::Vec2(564, 1032), engine::Vec2(320, 700)}) {
                    engine::Vec2 q = Utils::getInstance()->setAbsolutePos(p.x, p.y);
                    observedTap(s, q.x, q.y);
                }
                // The snack refill dialog lies over the snack button: close it first.
                if (s->snackDialog) {
                    engine::Vec2 q = Utils::getInstance()->setAbsolutePos(611, 747);
                    observedTap(s, q.x, q.y);
                }
                if (s->guidePause)
                    for (auto& m : s->buttonList)
                        if (m->isEnabled() && !m->getChildren().empty())
                            observedTapNode(s, m->getChildren().front().get());
            }
            if (leftInTap) {
                left = true;
                break;
            }
            seen = look(s);
            step();
            // Replay or the level map from the pause screen leaves the shift.
            if (engine::Director::getInstance()->getRunningScene() != s->getParent()) {
                left = true;
                break;
            }
            Sight now = look(s);
            checkStep(seen, now, ledger);
            checkLedger(s, now);
            seen = now;
            ASSERT_GE(gd->shiftCoins, 0);
            ASSERT_GE(gd->cash, 0);
            ASSERT_GE(gd->money, 0);
            ASSERT_GE(gd->power, 0);
        }
        EXPECT_TRUE(s->shiftOver || left)
            << "clock " << s->clockText() << " guide " << gd->guideStep << " pause " << s->guidePause << " guests "
            << s->guests.size() << " piles " << s->coinPiles.size() << " overlay " << (s->guideLayer != nullptr)
            << " frozen " << engine::Director::getInstance()->isPaused() << " pop-ups" << popupsOver(s);
        EXPECT_TRUE(!left || mayLeave) << "the shift was left although its taps avoided the pause screen's exits";
        // Every order that went out arrived, or was still under way when the shift ended.
        EXPECT_EQ(ledger.normalItems, ledger.arrivals + seen.deliveries);
        EXPECT_EQ(s->guestsServed, ledger.piles) << "every guest served leaves one pile";
        EXPECT_LE(s->heartsTotal, 5 * s->guestsServed + ledger.heartBonus);
        EXPECT_GE(s->heartsTotal, 0);
        EXPECT_LE(s->guestsServed, s->guestsArrived);
        tinyxml2::XMLDocument doc;
        ASSERT_EQ(doc.LoadFile((dir_ + "/A_Kelbo_config.xml").c_str()), tinyxml2::XML_SUCCESS);
        ASSERT_NE(doc.FirstChildElement("config"), nullptr);
        t.ended += s->shiftOver;
        t.finds += ledger.bonus > 0;
        t.served += s->guestsServed;
        t.coins += ledger.collected;
        t.spent += ledger.spent;
        t.normal += ledger.normalItems;
        t.onItsWay += ledger.ordersWithAnItemOnItsWay;
        t.express += ledger.expressOrders;
        t.arrivals += ledger.arrivals;
    }
};

TEST_F(ShiftSoakTest, RandomTapsKeepTheShiftsCoinsExactlyCollectedMinusSpent) {
    const int budget = shiftBudget();
    // The shares are played side by side in child processes, each on its own
    // save folder; a child reports its totals through a pipe and fails by its
    // exit status (its failure messages are printed as they happen).
    struct Child {
        pid_t pid;
        int fd;
    };
    std::vector<Child> children;
    std::fflush(stdout);
    for (int share = 0; share < kShares; ++share) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            useOwnSaveFolder();
            Totals t;
            playShare(share, kShares, budget, t);
            const bool sent = write(fds[1], &t, sizeof t) == ssize_t(sizeof t);
            std::filesystem::remove_all(dir_);
            std::fflush(stdout);
            _exit(HasFailure() || !sent ? 1 : 0);
        }
        close(fds[1]);
        children.push_back({pid, fds[0]});
    }
    Totals all;
    for (size_t i = 0; i < children.size(); ++i) {
        Totals t;
        const bool got = read(children[i].fd, &t, sizeof t) == ssize_t(sizeof t);
        close(children[i].fd);
        int status = 0;
        waitpid(children[i].pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "share " << i << " failed (its messages are above)"
            << (WIFSIGNALED(status) ? ": killed by signal " + std::to_string(WTERMSIG(status)) : std::string());
        EXPECT_TRUE(got) << "share " << i << " sent no totals";
        all.add(t);
    }
    std::printf(
        "played %d shifts (%d to the result, %d with a find's coin bonus), %d guests served, %d coins collected, "
        "%d spent on %d items sent normally (%d arrived) and %d express orders, %d orders ticking an item "
        "already on its way\n",
        all.played, all.ended, all.finds, all.served, all.coins, all.spent, all.normal, all.arrivals, all.express,
        all.onItsWay);
    // The taps did play the game, and the phone's charges were checked.
    EXPECT_GT(all.served, 0);
    EXPECT_GT(all.normal, 0);
    EXPECT_GT(all.express, 0);
    // Orders that tick an item already on its way are rare; a full soak meets some.
    if (all.played >= 100) {
        EXPECT_GT(all.onItsWay, 0);
    }
    EXPECT_GT(all.ended, all.played / 2);
}

}  // namespace
