// A seeded monkey plays the whole game: random taps (on buttons it can see
// and anywhere), drags, the back key, trips to the background and back with
// time away, and waits. It starts from prepared saves and screens so that it
// reaches every screen the game has, and after every event it checks what
// must always hold: no balance below zero, energy not above its cap, no
// resource asked for and missing; now and then, and at the end of each
// start, the save parses and a restart of the game reads every durable value
// back as it was in play. It reports how many events each screen received.
//
// A new screen joins in two rows: one in kScreens (how to tell it is on top)
// and one in the starts of runStarts (a save and a way to open it). The
// shop gets its rows as it lands.

#include <tinyxml2.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/LoadingScene.h"
#include "app/WelcomeScene.h"
#include "collections/AchievementLayer.h"
#include "collections/CheckedEncyclopedia.h"
#include "collections/EncyclopediaLayer.h"
#include "core/SavedValue.h"
#include "engine/core/KeyCode.h"
#include "engine/ui/MenuItem.h"
#include "kitchen/FoodMenuLayer.h"
#include "kitchen/NoodleIntroduceLayer.h"
#include "kitchen/StudyChecked.h"
#include "kitchen/Studyed.h"
#include "kitchen/UpgradeFoodLayer.h"
#include "kitchen/UpgradeKitchenLayer.h"
#include "map/CheckedLayer.h"
#include "map/LockLayer.h"
#include "map/LockPopupLayer.h"
#include "map/SettingSoundLayer.h"
#include "shift/AddTime.h"
#include "shift/ClosingLayer.h"
#include "shift/GamePauseLayer.h"
#include "shift/InGameScene.h"
#include "shift/Money.h"
#include "shift/NewGuideLayer.h"
#include "shift/PhoneLayer.h"
#include "shift/ReadyLayer.h"
#include "shop/EstimateLayer.h"
#include "shop/FreeLayer.h"
#include "shop/RewardHintLayer.h"
#include "tests/game/map/MapFixture.h"

namespace {

using namespace engine;

// ---------------------------------------------------------------- screens

// What is on the screen: the layers of the running scene (every screen and
// pop-up is one).
struct Sight {
    Scene* scene = nullptr;
    std::vector<Layer*> layers;
    template <class T>
    T* get() const {
        for (Layer* l : layers)
            if (auto* t = dynamic_cast<T*>(l)) return t;
        return nullptr;
    }
};

template <class T>
bool has(const Sight& s) {
    return s.get<T>() != nullptr;
}

struct ScreenKind {
    const char* name;
    std::function<bool(const Sight&)> showing;
};

// Topmost first: the first row that matches names the screen.
const ScreenKind kScreens[] = {
    {"sign-in", has<SignInLayer>},
    {"settings", has<SettingSoundLayer>},
    {"free reward", [](const Sight& s) { return has<FreeLayer>(s) || has<RewardHintLayer>(s); }},
    {"rating prompt", has<EstimateLayer>},
    {"recipe learning",
     [](const Sight& s) { return has<Studyed>(s) || has<StudyChecked>(s) || has<NoodleIntroduceLayer>(s); }},
    {"recipe menu", has<FoodMenuLayer>},
    {"chapter lock", has<LockPopupLayer>},
    {"encyclopedia card", has<CheckedEncyclopedia>},
    {"encyclopedia", has<EncyclopediaLayer>},
    {"achievements", has<AchievementLayer>},
    {"kitchen upgrades", has<UpgradeKitchenLayer>},
    {"ingredient upgrades", has<UpgradeFoodLayer>},
    {"level panel", has<CheckedLayer>},
    {"tutorial", has<NewGuideLayer>},
    {"result pass", [](const Sight& s) { return s.get<ClosingLayer>() && s.get<ClosingLayer>()->getPassed(); }},
    {"result fail", [](const Sight& s) { return s.get<ClosingLayer>() && !s.get<ClosingLayer>()->getPassed(); }},
    {"extra time", has<AddTime>},
    {"phone", has<PhoneLayer>},
    {"pause", has<GamePauseLayer>},
    {"lucky find", has<ReadyLayer>},
    {"shift stage 1", [](const Sight& s) { return has<InGameScene>(s) && GameData::getInstance()->levelStage == 1; }},
    {"shift stage 2", [](const Sight& s) { return has<InGameScene>(s) && GameData::getInstance()->levelStage == 2; }},
    {"shift stage 3", [](const Sight& s) { return has<InGameScene>(s) && GameData::getInstance()->levelStage == 3; }},
    {"map", has<LevelScene>},
    {"loading", has<LoadingScene>},
    {"welcome", has<WelcomeScene>},
};

// The screens that exist today; each must receive events.
const char* const kMustReach[] = {
    "map",         "level panel",     "chapter lock",  "sign-in",       "settings",
    "recipe menu", "recipe learning", "shift stage 1", "shift stage 2", "shift stage 3",
    "pause",       "extra time",      "phone",         "result pass",   "result fail",
};

// ---------------------------------------------------------------- the fixture

// Under the sanitizers a launch costs over a second: fewer events, and the
// save is compared with the game at the end of each start instead of
// restarting (the back key's restarts still read everything back).
#if defined(__SANITIZE_ADDRESS__)
constexpr int kEventsPerStart = 15;
constexpr bool kRestartAfterEachStart = false;
#else
constexpr int kEventsPerStart = 200;
constexpr bool kRestartAfterEachStart = true;
#endif

struct Saved {
    const char* group;
    std::string key, value;
};

class MonkeyTest : public kelbotest::MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        AppDelegate::playLevel = AppDelegate::playStage = 0;
    }
    void TearDown() override {
        AppDelegate::playLevel = AppDelegate::playStage = 0;
        clearShiftStatics();
        MapFixture::TearDown();
    }
    static void clearShiftStatics() {
        InGameScene::mFoodBtnList.clear();
        InGameScene::backToMap = nullptr;
        Money::cashRegister = nullptr;
    }

    // ---- the game as a process sees it

    // A fresh process on the same save: engine and game state from nothing,
    // then the application's launch.
    void launch() {
        clearShiftStatics();
        kelbotest::resetMapSingletons();
        resetEngine();
        FileUtils::getInstance()->setWritablePath(dir_);
        FileUtils::getInstance()->setSearchPaths({KELBO_RESOURCE_DIR, KELBO_SOURCE_DIR "/content"});
        Director::getInstance()->setRenderer(&renderer_);
        ASSERT_TRUE(app_.applicationDidFinishLaunching());
        AppDelegate::playLevel = AppDelegate::playStage = 0;
        step();
    }
    void launchShift(int level, int stage) {
        AppDelegate::playLevel = level;
        AppDelegate::playStage = stage;
        launch();
        stepSeconds(3);  // the lucky find and the ready banner
    }
    // From the welcome screen through the loading screen onto the map.
    void launchMap() {
        launch();
        stepSeconds(0.5);
        tap(320, 300);
        for (int i = 0; i < 60 * 6 && !map(); ++i) step();
        step();
    }

    // The first-run save with `values` written over it; the day's sign-in is
    // already claimed unless `signInDue`.
    void save(const std::vector<Saved>& values, bool signInDue = false) {
        ConfigXml::getProp("gEnd", "end");
        ConfigXml::setProp("gOther_1", "isSetLanguageSelf", "1", false);
        if (!signInDue) {
            const int today = SignInLayer::dateNumber(Clock::localTime(Clock::now()));
            ConfigXml::setProp("gDate", "date", std::to_string(today).c_str(), false);
        }
        for (const Saved& v : values) ConfigXml::setProp(v.group, v.key.c_str(), v.value.c_str(), false);
    }
    // A save that has played every stage of levels 1 .. level - 1 with `stars`.
    static std::vector<Saved> progress(int level, int stars, int money = 5000, int cash = 40) {
        std::vector<Saved> v = {{"gLevel", "level", std::to_string(level)},
                                {"gLevel", "smallLevel", std::to_string((level - 1) * 3)},
                                {"gMoney", "money", std::to_string(money)},
                                {"gCash", "cash", std::to_string(cash)},
                                {"gOther_1", "language", "0"},
                                {"gOther_1", "isSetLanguage", "1"}};
        for (int l = 1; l < level; ++l)
            for (int s = 1; s <= 3; ++s)
                v.push_back(
                    {"gLevelStar", "levelStar_" + std::to_string(l) + "_" + std::to_string(s), std::to_string(stars)});
        return v;
    }

    LevelScene* map() {
        Scene* s = Director::getInstance()->getRunningScene();
        return s ? dynamic_cast<LevelScene*>(s->getChildByTag(LevelScene::kTag)) : nullptr;
    }
    InGameScene* shift() {
        Scene* s = Director::getInstance()->getRunningScene();
        return s ? dynamic_cast<InGameScene*>(s->getChildByTag(InGameScene::kLayerTag)) : nullptr;
    }

    // ---- looking

    Sight look() {
        Sight s;
        s.scene = Director::getInstance()->getRunningScene();
        std::function<void(Node*)> walk = [&](Node* n) {
            if (auto* l = dynamic_cast<Layer*>(n)) s.layers.push_back(l);
            for (const auto& c : n->getChildren()) walk(c.get());
        };
        if (s.scene) walk(s.scene);
        return s;
    }
    static const char* screenOf(const Sight& s) {
        for (const ScreenKind& k : kScreens)
            if (k.showing(s)) return k.name;
        return "other";
    }
    // The centres of the buttons a player could press now.
    static std::vector<Vec2> pressable(Node* root) {
        std::vector<Vec2> out;
        std::function<void(Node*, bool)> walk = [&](Node* n, bool usable) {
            if (!n->isVisible()) return;
            if (auto* m = dynamic_cast<Menu*>(n)) usable = usable && m->isEnabled();
            if (auto* item = dynamic_cast<MenuItem*>(n)) {
                if (usable && item->isEnabled()) {
                    Rect r = item->getWorldBoundingBox();
                    out.emplace_back(r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2);
                }
            }
            for (const auto& c : n->getChildren()) walk(c.get(), usable);
        };
        if (root) walk(root, true);
        return out;
    }

    // ---- what must hold

    struct Durable {
        int money, cash, power, powerMax, maxLevel, smallLevel, lockLevel, usedStars, language;
        bool musicOn, effectsOn;
    };
    static Durable durable() {
        GameData* g = GameData::getInstance();
        return {g->money,     g->cash,      g->power,    g->powerMax, g->maxLevel, g->smallLevel,
                g->lockLevel, g->usedStars, g->language, g->musicOn,  g->effectsOn};
    }

    void checkEveryStep(const char* screen) {
        GameData* g = GameData::getInstance();
        const bool ok = g->money >= 0 && g->cash >= 0 && g->power >= 0 && g->power <= g->powerMax &&
                        FileUtils::getInstance()->getMissingResources().empty();
        if (!ok) {
            ++breaks_;
            ADD_FAILURE() << "invariant broken on " << screen << " at event " << events_ << ": money " << g->money
                          << " cash " << g->cash << " power " << g->power << "/" << g->powerMax << " missing "
                          << ::testing::PrintToString(FileUtils::getInstance()->getMissingResources());
        }
    }
    // The save parses and holds the durable values that are in play.
    void checkSave(const char* when) {
        tinyxml2::XMLDocument doc;
        if (doc.LoadFile((dir_ + "/A_Kelbo_config.xml").c_str()) != tinyxml2::XML_SUCCESS) {
            ++breaks_;
            ADD_FAILURE() << "the save does not parse " << when;
            return;
        }
        const Durable d = durable();
        ConfigXml::resetInstance();  // read the file, not the copy in memory
        const int savedMoney = SavedValue::read("gMoney", "money"), savedCash = SavedValue::read("gCash", "cash");
        // The refill saves the energy it adds before it cuts energy above the
        // cap back (and does not save that cut): the save may stand above
        // the cap until the next write, and a restart cuts it at its first tick.
        const int savedPower = std::min(SavedValue::read("gPower", "power"), d.powerMax);
        const int savedLevel = SavedValue::read("gLevel", "level", 1, GameData::kLastMaxLevel);
        if (savedMoney != d.money || savedCash != d.cash || savedPower != d.power || savedLevel != d.maxLevel) {
            ++breaks_;
            ADD_FAILURE() << "the save lags behind the game " << when << ": money " << savedMoney << "/" << d.money
                          << " cash " << savedCash << "/" << d.cash << " power " << savedPower << "/" << d.power
                          << " level " << savedLevel << "/" << d.maxLevel;
        }
    }
    // A restart of the game reads back every durable value that was in play.
    void restartAndCompare(const char* when) {
        checkSave(when);
        Durable before = durable();
        // A language chosen in the settings takes effect at the restart.
        before.language = GameData::knownLanguage(SavedValue::read("gOther_1", "language"));
        launch();
        const Durable after = durable();
        const bool same = before.money == after.money && before.cash == after.cash && before.power == after.power &&
                          before.powerMax == after.powerMax && before.maxLevel == after.maxLevel &&
                          before.smallLevel == after.smallLevel && before.lockLevel == after.lockLevel &&
                          before.usedStars == after.usedStars && before.language == after.language &&
                          before.musicOn == after.musicOn && before.effectsOn == after.effectsOn;
        ++restarts_;
        if (!same) {
            ++breaks_;
            ADD_FAILURE() << "a restart " << when << " read back other values: money " << before.money << "->"
                          << after.money << " cash " << before.cash << "->" << after.cash << " power " << before.power
                          << "->" << after.power << "/" << before.powerMax << "->" << after.powerMax << " level "
                          << before.maxLevel << "->" << after.maxLevel << " stage " << before.smallLevel << "->"
                          << after.smallLevel << " lock " << before.lockLevel << "->" << after.lockLevel
                          << " used stars " << before.usedStars << "->" << after.usedStars << " language "
                          << before.language << "->" << after.language << " music " << before.musicOn << "->"
                          << after.musicOn << " effects " << before.effectsOn << "->" << after.effectsOn;
        }
    }

    // ---- the monkey

    void event(std::mt19937& rng, const Sight& sight) {
        auto roll = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng)); };
        auto frac = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
        const int kind = roll(100);
        if (kind < 45) {  // a button it can see
            std::vector<Vec2> buttons = pressable(sight.scene);
            if (!buttons.empty()) {
                const Vec2 p = buttons[size_t(roll(int(buttons.size())))];
                tap(p.x, p.y);
                step(roll(3) + 1);
                return;
            }
        }
        if (kind < 65) {  // anywhere
            tap(float(frac(0, 640)), float(frac(0, 1385)));
            step(roll(3) + 1);
        } else if (kind < 75) {  // a drag, as a scroll or a swipe
            const Vec2 a(float(frac(0, 640)), float(frac(0, 1385))), b(float(frac(0, 640)), float(frac(0, 1385)));
            const int frames = 2 + roll(30);
            touchBegan(a.x, a.y);
            for (int i = 1; i <= frames; ++i) {
                step();
                const float t = float(i) / float(frames);
                touchMoved(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
            }
            touchEnded(b.x, b.y);
            step();
        } else if (kind < 91) {  // a short wait
            stepSeconds(frac(0.1, 3));
        } else if (kind < 94) {  // a long wait
            stepSeconds(frac(5, 20));
        } else if (kind < 97) {  // the back key
            dispatcher()->dispatchKey(KeyCode::KEY_ESCAPE, true);
            dispatcher()->dispatchKey(KeyCode::KEY_ESCAPE, false);
            step();
        } else {  // away and back
            app_.applicationDidEnterBackground();
            Clock::advance(frac(1, 900));
            app_.applicationWillEnterForeground();
            step();
        }
    }

    // Plays `events` random events from the screen the start opened.
    void play(const char* start, int events, unsigned seed) {
        std::mt19937 rng(seed);
        for (int e = 0; e < events; ++e) {
            const Sight sight = look();
            const char* screen = screenOf(sight);
            ++perScreen_[screen];
            ++events_;
            event(rng, sight);
            if (Director::getInstance()->isEnded()) {  // the back key closed the game
                restartAndCompare(start);
                continue;
            }
            checkEveryStep(screen);
            if (e % 50 == 49) checkSave(start);
            if (::testing::Test::HasFatalFailure() || breaks_ > 5) return;
        }
        if (kRestartAfterEachStart)
            restartAndCompare(start);
        else
            checkSave(start);
    }

    AppDelegate app_;
    std::map<std::string, int> perScreen_;
    int events_ = 0, breaks_ = 0, restarts_ = 0;
};

// ---------------------------------------------------------------- the starts

struct Start {
    const char* name;
    std::function<void(MonkeyTest&)> open;
};

class Monkey : public MonkeyTest {
public:
    // Each start: a prepared save and the screen the monkey begins on.
    void startFirstRun() { launch(); }
    void startMidGame() {
        save(progress(12, 2), /*signInDue=*/true);
        launchMap();
    }
    void startSettings() {
        save(progress(12, 2));
        launchMap();
        ImageControl::initImageResourse(25);
        map()->addChild(SettingSoundLayer::create(), 16);
        step();
    }
    void startChapterLock() {
        save(progress(31, 3));
        launchMap();
        if (LockLayer* lock = map() ? map()->getLock() : nullptr) lock->createPopup(GameData::getInstance()->lockLevel);
        step();
    }
    void startPanel() {
        save(progress(9, 1));
        launchMap();
        openPanel(9);
    }
    void startRecipeMenu() {
        save(progress(12, 2));
        launchMap();
        auto menu = FoodMenuLayer::create();
        menu->mulitplexSkin(0, 0);
        map()->addChild(menu, 10, FoodMenuLayer::kTag);
        step();
    }
    // The side menu's screens open on the map layer as the side menu opens them.
    void startAchievements() {
        save(progress(20, 3));
        launchMap();
        AchievementData::getInstance()->sortByListOrder();
        map()->addChild(AchievementLayer::create(), kSideScreenZ, AchievementLayer::kPopupId);
        step();
    }
    void startEncyclopedia() {
        save(progress(20, 3));
        launchMap();
        EncyclopediaTableView::initAoEncyclopedia();
        map()->addChild(EncyclopediaLayer::create(), kSideScreenZ, EncyclopediaLayer::kPopupId);
        step();
    }
    void startKitchenUpgrades() {
        save(progress(20, 3, 90000, 300));
        launchMap();
        map()->addChild(UpgradeKitchenLayer::create(), kSideScreenZ, UpgradeKitchenLayer::kPopupId);
        step();
    }
    void startIngredientUpgrades() {
        save(progress(20, 3));
        launchMap();
        map()->addChild(UpgradeFoodLayer::create(), kSideScreenZ, UpgradeFoodLayer::kPopupId);
        step();
    }
    static constexpr int kSideScreenZ = 10;

    // Level 12's first stage brings a dish not yet learned: Play opens the
    // recipe menu on it, and learning it opens the learning screens.
    void startRecipeLearning() {
        save(progress(12, 3));
        launchMap();
        openPanel(12);
        if (map())
            if (auto* panel = dynamic_cast<CheckedLayer*>(map()->getChildByTag(LevelScene::kPanelTag))) {
                std::vector<Vec2> buttons = pressable(panel);
                for (const Vec2& p : buttons) tap(p.x, p.y);  // the stage toggles, the play button
            }
        stepSeconds(1);
    }
    // A shift in play: past the lucky find's intro (if one came) and the
    // ready banner.
    void startShift(int level, int stage) {
        save(progress(level + 1, 3));
        launchShift(level, stage);
        for (int i = 0; i < 60 * 10 && shift() && !shift()->isScheduled("clock"); ++i) {
            if (ReadyLayer* intro = look().get<ReadyLayer>())
                for (const Vec2& p : pressable(intro)) tap(p.x, p.y);
            step();
        }
    }
    void startPopupOverShift(int level, int stage, const std::function<void(InGameScene*)>& open) {
        startShift(level, stage);
        if (InGameScene* s = shift()) open(s);
        step();
    }
    void startResult(int level, int stage, int stars) {
        startShift(level, stage);
        GameData::getInstance()->shiftCoins = 250 * stars;
        if (InGameScene* s = shift()) {
            auto result = ClosingLayer::create();
            s->getScene()->addChild(result, ClosingLayer::kZOrder);
            result->initSkin(stars, stars * 30, stars * 8, 2);
        }
        step();
    }
    void openPanel(int level) {
        if (!map()) return;
        RefPtr<Node> button = Node::create();
        button->setTag(level);
        map()->levelCallback(button.get());
        stepSeconds(0.5);
    }

    void runStarts() {
        const Start starts[] = {
            {"first start", [](MonkeyTest& m) { static_cast<Monkey&>(m).startFirstRun(); }},
            {"mid game with the sign-in due", [](MonkeyTest& m) { static_cast<Monkey&>(m).startMidGame(); }},
            {"settings", [](MonkeyTest& m) { static_cast<Monkey&>(m).startSettings(); }},
            {"chapter lock", [](MonkeyTest& m) { static_cast<Monkey&>(m).startChapterLock(); }},
            {"level panel", [](MonkeyTest& m) { static_cast<Monkey&>(m).startPanel(); }},
            {"recipe menu", [](MonkeyTest& m) { static_cast<Monkey&>(m).startRecipeMenu(); }},
            {"recipe learning", [](MonkeyTest& m) { static_cast<Monkey&>(m).startRecipeLearning(); }},
            {"achievements", [](MonkeyTest& m) { static_cast<Monkey&>(m).startAchievements(); }},
            {"encyclopedia", [](MonkeyTest& m) { static_cast<Monkey&>(m).startEncyclopedia(); }},
            {"kitchen upgrades", [](MonkeyTest& m) { static_cast<Monkey&>(m).startKitchenUpgrades(); }},
            {"ingredient upgrades", [](MonkeyTest& m) { static_cast<Monkey&>(m).startIngredientUpgrades(); }},
            {"tutorial shift 1-1", [](MonkeyTest& m) { static_cast<Monkey&>(m).startShift(1, 1); }},
            {"shift 4-2", [](MonkeyTest& m) { static_cast<Monkey&>(m).startShift(4, 2); }},
            {"shift 9-3", [](MonkeyTest& m) { static_cast<Monkey&>(m).startShift(9, 3); }},
            {"shift 27-1", [](MonkeyTest& m) { static_cast<Monkey&>(m).startShift(27, 1); }},
            {"pause",
             [](MonkeyTest& m) {
                 static_cast<Monkey&>(m).startPopupOverShift(6, 1, [](InGameScene* s) {
                     s->addChild(GamePauseLayer::create().get(), 50, InGameScene::kPauseTag);
                 });
             }},
            {"phone",
             [](MonkeyTest& m) {
                 static_cast<Monkey&>(m).startPopupOverShift(
                     7, 2, [](InGameScene* s) { s->addChild(PhoneLayer::create().get(), 50); });
             }},
            {"extra time",
             [](MonkeyTest& m) {
                 static_cast<Monkey&>(m).startPopupOverShift(
                     8, 3, [](InGameScene* s) { s->addChild(AddTime::create().get(), 30); });
             }},
            {"result pass", [](MonkeyTest& m) { static_cast<Monkey&>(m).startResult(5, 2, 3); }},
            {"result fail", [](MonkeyTest& m) { static_cast<Monkey&>(m).startResult(5, 3, 0); }},
        };
        for (const Start& s : starts) {
            // Each start's own seed, from its name: adding a start changes no other.
            unsigned seed = 17;
            for (const char* c = s.name; *c; ++c) seed = seed * 31 + unsigned(*c);
            SCOPED_TRACE(s.name);
            // Every start begins from its own fresh save folder.
            std::filesystem::remove_all(dir_);
            std::filesystem::create_directories(dir_);
            ConfigXml::resetInstance();
            s.open(*this);
            if (HasFatalFailure()) return;
            play(s.name, kEventsPerStart, seed);
            if (breaks_ > 5) return;
        }
    }
};

TEST_F(Monkey, RandomPlayFromPreparedSavesReachesEveryScreenAndBreaksNothing) {
    const auto wallStart = std::chrono::steady_clock::now();
    runStarts();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    std::printf("[ monkey   ] %d events, %d restarts, %d invariant breaks, %.1f s wall time\n", events_, restarts_,
                breaks_, wall);
    for (const auto& [screen, n] : perScreen_) std::printf("[ monkey   ]   %-16s %5d events\n", screen.c_str(), n);
    EXPECT_EQ(breaks_, 0);
    for (const char* screen : kMustReach) EXPECT_GT(perScreen_[screen], 0) << screen << " was never reached";
}

}  // namespace
