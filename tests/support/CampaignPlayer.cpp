/*
 * Plays a campaign against a separate game process. Each turn of run() takes a dump, has check()
 * test it against the previous look, and lets act() choose one step from what is on screen. The
 * handlers tap, drag or wait and return a text that steers the loop: "done", "restart" and "wait"
 * are control words, other texts describe a step. What to play next comes from nextStage(), which
 * reads stars from saved_, so readSave() has to run before it. restart() must come first, since it
 * creates game_, which the handlers use without a null test.
 */
#include "tests/support/CampaignPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/ConfigXml.h"
#include "core/ContentTables.h"

namespace kelbotest {

namespace {

// Energy a stage needs: below this the player neither starts, replays nor continues, and the map
// turns to the shop or a restart.
constexpr int kPlayCost = 3;
constexpr int kLevelsPerChapter = 15;
constexpr int kFirstLock = 31;
// Stars kept for the chapter locks: the player spends only stars beyond them.
constexpr int kIngredientStarsWorthSpending = 3;
// Cash kept aside before any of it goes on energy.
constexpr int kCashReserve = 40;
constexpr int kEnergyBoxTag = 3;          // the top bar's energy box
constexpr int kSmallEnergyPackTag = 302;  // 3 energy for 10 cash
// Looks with nothing to do before the road counts as stuck (0.1 s each).
constexpr int kStuckLooks = 1200;
// Kitchenware worth buying first: drink stations, the cooking stations,
// the phone, the lucky cat, the snack shelf, the conveyor.
constexpr int kKitchenPriority[] = {1, 2, 3, 7, 8, 10, 11, 12, 13, 6, 4, 5, 9};

int chapterOf(int level) {
    // Levels 1 to 15 give chapter 1 and level 16 gives (16 - 1) / 15 + 1 = 2. Zero and negative
    // levels count as level 1.
    return (std::max(level, 1) - 1) / kLevelsPerChapter + 1;
}

// Stars needed to open the lock at `lockLevel`, or -1 when it is no lock.
int starsForLock(int lockLevel) {
    // Locks stand at 31, 46, 61 and so on, so 46 gives index 1, while 40 leaves a remainder of 9
    // and yields -1. The index is used only after the next line has ruled out low levels, levels
    // between locks and rows from 42 on.
    const int i = (lockLevel - kFirstLock) / kLevelsPerChapter;
    if (lockLevel < kFirstLock || (lockLevel - kFirstLock) % kLevelsPerChapter != 0 || i >= 42) return -1;
    return ContentTables::kChapterLocks[i][1];
}

std::string where(const SeenNode* n) {
    return n->frame + " " + std::to_string(int(n->x)) + "," + std::to_string(int(n->y));
}

}  // namespace

// The first restart() passes this clock on as --epoch; later ones carry on from the clock the game
// itself reports.
CampaignPlayer::CampaignPlayer(Options o) : options_(std::move(o)) {
    clock_ = options_.epoch;
}

// After finish() the pointer is null, so the process is not told to quit twice.
CampaignPlayer::~CampaignPlayer() {
    if (game_) game_->quit();
}

std::string CampaignPlayer::note(const std::string& s) {
    // The cap bounds memory on a long road. Past it neither the log nor the trace grows, but the
    // text is still returned, so fail() can go on using the result.
    if (log_.size() < 50000) {
        char t[32];
        std::snprintf(t, sizeof t, "%7.0f s: ", playSeconds());
        log_.push_back(t + s);
        if (std::getenv("KELBO_CAMPAIGN_TRACE")) std::fprintf(stderr, "%s\n", log_.back().c_str());
    }
    return s;
}

void CampaignPlayer::fail(const std::string& what) {
    // note() runs inside the guarded statement, so a break beyond the 200th reaches neither the
    // failure list nor the log.
    if (failures_.size() < 200) failures_.push_back(note("INVARIANT: " + what));
}

std::string CampaignPlayer::tapAt(const SeenNode* n, const std::string& why) {
    game_->tap(n->x, n->y);
    // Gives the game 0.3 s to react before the next dump. The node belongs to the look taken
    // earlier, so its frame and position still describe what was tapped.
    game_->wait(0.3);
    return why + " (" + where(n) + ")";
}

int CampaignPlayer::finish() {
    if (!game_) return -1;
    // The play time has to be taken over before reset(), because playSeconds() can ask only a live
    // process for its share.
    playSeconds_ += game_->gameSeconds();
    const int rc = game_->quit();
    game_.reset();
    return rc;
}

// ---------------------------------------------------------------- restarts

bool CampaignPlayer::restart(int64_t awaySeconds, const std::string& why) {
    // Stays empty on the first start and when the last dump fails; the comparison at the end is
    // then skipped.
    std::string before;
    if (game_) {
        Look l(game_->dump());
        if (l.ok()) {
            // Going on from the game's own clock keeps time from running backwards across the
            // restart. If the dump failed, the older clock_ is used.
            clock_ = l.doc["clock"].GetInt64();
            before = keptState(l);
        }
        playSeconds_ += game_->gameSeconds();
        const int rc = game_->quit();
        if (rc != 0) fail("the game exited with " + std::to_string(rc));
        game_.reset();
        ++restarts_;
        // The file is read after quit() has returned, so this looks at what the process left on
        // disk.
        if (saveValues(savePath()).empty()) fail("the save does not parse after quitting");
    }
    // The time away is added to the game clock only, not to playSeconds_, so it does not use up
    // maxGameHours.
    clock_ += awaySeconds;
    note(why + ": start at clock " + std::to_string(clock_));
    // The seed grows with each restart: with seed 1 the first process gets 1 and the next gets 2,
    // so the runs do not repeat the same random course, yet the whole road can be reproduced.
    std::vector<std::string> args = {"--resources", options_.resources,
                                     "--data-dir",  options_.dataDir,
                                     "--seed",      std::to_string(options_.seed + restarts_),
                                     "--epoch",     std::to_string(clock_)};
    game_.reset(new KelboProcess(options_.exe, args));
    if (!game_->running()) return false;
    // The next shift needs a fresh AutoPlayer, because the old one's state came from the process
    // that has ended.
    shiftPlayer_.reset();
    // A new process may open the calendar again, and its sign-in needs the two-second wait once
    // more.
    signInWaited_ = false;
    if (!before.empty()) {
        // Straight after start-up the record holds what the save gave it;
        // only the energy moves on with the time away.
        Look first(game_->dump());
        if (!first.ok()) return false;
        std::string now = keptState(first);
        auto dropPower = [](std::string s) {
            const size_t p = s.find("power=");
            // Cuts from "power=" up to the next space and leaves the space. With no space after
            // it, find() returns npos and the erase runs to the end of the string.
            if (p != std::string::npos) s.erase(p, s.find(' ', p) - p);
            return s;
        };
        if (dropPower(now) != dropPower(before))
            fail("a restart read back other values: before {" + before + "} after {" + now + "}");
    }
    return true;
}

// ---------------------------------------------------------------- the road

bool CampaignPlayer::run() {
    if (!restart(0, "first start")) return false;
    // The limit counts play time only: 200 hours are 720000 s, however often the player has been
    // away.
    while (playSeconds() < options_.maxGameHours * 3600) {
        Look l(game_->dump());
        if (!l.ok()) {
            note("the game stopped answering");
            return false;
        }
        // The invariants are tested before acting, so a change caused by one step shows up at the
        // next look.
        check(l);
        const std::string what = act(l);
        if (what == "done") return true;
        if (what == "restart") {
            if (!restart(options_.awaySeconds, "back later for energy")) return false;
            continue;
        }
        if (what == "wait") {
            // idleLooks_ counts waits since the last real step. The first 1200 pass, each with 0.1
            // s of waiting, and the next one gives up.
            if (++idleLooks_ > kStuckLooks) {
                note("stuck: nothing to do for two minutes");
                return false;
            }
            game_->wait(0.1);
        } else {
            idleLooks_ = 0;
            // Texts starting with "shift:" are left out of the log; a shift takes very many steps
            // and would soon fill it.
            if (what.rfind("shift:", 0) != 0) note(what);
        }
    }
    note("out of time");
    return false;
}

void CampaignPlayer::readSave() {
    // Clearing first means a key gone from the file does not live on. A save that yields no values
    // leaves the map empty, which onResult() reports as a failure.
    saved_.clear();
    for (auto& kv : saveValues(savePath())) {
        std::string text = kv.second;
        // atoi turns text that is not a number into 0, the same value stars() gives for an absent
        // key.
        saved_[kv.first] = std::atoi(ConfigXml::read(text).c_str());
    }
}

int CampaignPlayer::stars(int level, int stage) const {
    auto it = saved_.find("gLevelStar/levelStar_" + std::to_string(level) + "_" + std::to_string(stage));
    // A stage without an entry counts as 0 stars, which makes it a candidate for the frontier in
    // nextStage().
    return it == saved_.end() ? 0 : it->second;
}

void CampaignPlayer::check(const Look& l) {
    const int money = l.state("money"), cash = l.state("cash"), power = l.state("power");
    if (money < 0 || cash < 0 || power < 0)
        fail("a negative balance: money " + std::to_string(money) + " cash " + std::to_string(cash) + " power " +
             std::to_string(power));
    // lastMoney_ is -1 until the first look, so the opening balance is not booked as income. Later
    // only the net change between two looks is seen: 500 to 620 adds 120 to coinsEarned, and coins
    // earned and spent in between cancel out.
    if (lastMoney_ >= 0 && money != lastMoney_) {
        Chapter& c = chapters_[chapterNow_];
        if (money > lastMoney_)
            c.coinsEarned += money - lastMoney_;
        else
            c.coinsSpent += lastMoney_ - money;
    }
    lastMoney_ = money;
    // Updated after the booking above, so a change in coins goes to the chapter of the look
    // before, where it arose.
    chapterNow_ = chapterOf(l.state("currentLevel"));
    for (auto& m : l.doc["missingResources"].GetArray()) fail(std::string("missing resource ") + m.GetString());
    const int lock = l.state("lockLevel");
    // A lock level that rises, say from 31 to 46, means the lock at 31 was opened, so the stars
    // are compared with the price of the old lock, not the new one.
    if (lastLockLevel_ > 0 && lock > lastLockLevel_) {
        const int need = starsForLock(lastLockLevel_);
        if (l.state("totalStars") < need)
            fail("the lock at " + std::to_string(lastLockLevel_) + " opened with " +
                 std::to_string(l.state("totalStars")) + " stars of " + std::to_string(need));
        note("opened the chapter at level " + std::to_string(lastLockLevel_));
    }
    // A look that reports no lock keeps the last known one, so the comparison still works when the
    // value returns.
    if (lock > 0) lastLockLevel_ = lock;
    // Keeps the highest total seen, so a dump that reports fewer stars does not lower it.
    lastStars_ = std::max(lastStars_, l.state("totalStars"));
}

std::pair<int, int> CampaignPlayer::nextStage(const Look& l) const {
    const int maxLevel = l.state("maxLevel"), lock = l.state("lockLevel");
    // The highest level playable now. With maxLevel 31, lastLevel 45 and a lock at 31 this is 30,
    // as a lock bars its own level too. A lock of 0 or less sets no limit.
    const int reach = std::min({maxLevel, options_.lastLevel, lock > 0 ? lock - 1 : maxLevel});
    // The frontier: the first stage without a star.
    for (int level = 1; level <= reach; ++level)
        for (int stage = 1; stage <= 3; ++stage)
            if (stars(level, stage) == 0) return {level, stage};
    // The + 1 makes the lock just past the last level part of the road: with lastLevel 45 the lock
    // at 46 must still be opened, but one at 61 is left alone.
    const bool blocked = lock > 0 && maxLevel >= lock && lock <= options_.lastLevel + 1;
    if (!blocked) return {0, 0};
    // {-1, -1} is a signal to onMap(), not a stage; onPanel() ignores it because it accepts only
    // levels above 0.
    if (l.state("totalStars") >= starsForLock(lock)) return {-1, -1};  // open the lock
    // Short of stars for the lock: the weakest stage played so far.
    std::pair<int, int> best{0, 0};
    // Starting at 3 leaves out stages that already have three stars. The strict comparison lets
    // the earliest stage win a tie, and {0, 0} comes back when every stage has three.
    int fewest = 3;
    for (int level = 1; level < lock; ++level)
        for (int stage = 1; stage <= 3; ++stage)
            if (stars(level, stage) < fewest) {
                fewest = stars(level, stage);
                best = {level, stage};
            }
    return best;
}

std::string CampaignPlayer::closeAny(const Look& l, const char* cls, const std::string& why) {
    // The class limits the search to the named layer, so a close button of another layer is not
    // pressed. Without a button the "wait" counts towards being stuck.
    if (auto c = l.find([&](const SeenNode& n, size_t i) {
            return (n.frame == "close_btn.png" || n.frame == "okBtn.png" || n.frame == "hintsNoBtn.png") &&
                   l.under(i, cls);
        }))
        return tapAt(c, why);
    return "wait";
}

std::string CampaignPlayer::act(const Look& l) {
    // The order of these tests is the priority: the result comes before the shift scene, and
    // layers come before the panel and the map, so an open layer is dealt with before what lies
    // under it.
    if (l.frame("closing_bg.png")) return onResult(l);
    // Cleared as soon as no result shows, so the next result is waited for and counted anew.
    resultCounted_ = resultRecorded_ = false;
    if (l.has("InGameScene")) return onShift(l);
    // Dropped on the first look that shows neither a result nor a shift, so the next shift starts
    // with a new AutoPlayer.
    shiftPlayer_.reset();
    if (l.has("WelcomeScene")) return onWelcome(l);
    if (l.has("LoadingScene")) return "wait";
    if (auto t = tutorialTarget(l)) return tapAt(t, "tutorial step " + std::to_string(l.state("guideStep")));

    // The learning celebration: once the dish has landed a tap shows its OK.
    if (l.has("Studyed")) {
        if (auto ok = l.frame("studyed_btn.png")) return tapAt(ok, "learned a recipe");
        // Taps on every 30th look, about every three seconds, because the dump is not asked
        // whether the dish has landed. A tap that comes too early is simply repeated later.
        if (++studyLooks_ % 30 == 0) {
            game_->tap(320, 692);
            return "tap the landed dish";
        }
        return "wait";
    }
    studyLooks_ = 0;
    // The sign-in collects by itself a second after it opens; then OK.
    if (l.has("SignInLayer")) {
        // The first look only waits; the next one presses OK. The flag is cleared by restart()
        // alone, so a further sign-in in the same process is closed without the pause.
        if (!signInWaited_) {
            signInWaited_ = true;
            game_->wait(2);
            return "signed in";
        }
        if (auto ok = l.frame("signIn_btn_1.png")) return tapAt(ok, "close the sign-in");
        return closeAny(l, "SignInLayer", "close the sign-in");
    }
    if (l.has("GetNew")) return "wait";
    if (l.has("TopUpHintsLayer")) return closeAny(l, "TopUpHintsLayer", "no thanks to the top-up hint");
    if (l.has("StoreLayer")) return onShop(l);
    if (l.has("UpgradeKitchenLayer")) return onKitchenUpgrades(l);
    if (l.has("UpgradeFoodLayer")) return onIngredientUpgrades(l);
    if (l.has("AchievementLayer")) return onAchievements(l);
    if (l.has("EncyclopediaLayer")) return closeAny(l, "EncyclopediaLayer", "close the encyclopedia");

    // The recipe menu: open every gift box, then close.
    if (l.has("FoodMenuLayer")) {
        if (auto gift = l.find([](const SeenNode& n, size_t) {
                return startsWith(n.frame, "hezidonghua_") && n.frame.find("_box") != std::string::npos;
            })) {
            // The box is tapped on the 30th look, after some three seconds of waiting; then the
            // count starts again for the next box.
            if (++giftLooks_ < 30) return "wait";
            giftLooks_ = 0;
            return tapAt(gift, "open a new recipe");
        }
        giftLooks_ = 0;
        // Opened for a new dish, the menu opens its celebration by itself
        // after a moment: a player looks at the menu before closing it.
        if (++menuLooks_ < 15) return "wait";
        // Reached on the 15th counted look without a gift box, about 1.5 s after the first.
        menuLooks_ = 0;
        return closeAny(l, "FoodMenuLayer", "close the recipe menu");
    }
    menuLooks_ = 0;
    if (l.has("LockPopupLayer")) return onLockPopup(l);
    for (const char* other : {"FreeLayer", "RewardHintLayer", "EstimateLayer", "SettingSoundLayer"})
        if (l.has(other)) {
            if (auto no = l.find([&](const SeenNode& n, size_t i) {
                    return (startsWith(n.frame, "estimateNo") || n.frame == "close_btn.png") && l.under(i, other);
                }))
                return tapAt(no, std::string("close ") + other);
            return "wait";
        }
    if (l.has("CheckedLayer")) return onPanel(l);
    if (l.has("LevelScene")) return onMap(l);
    return "wait";
}

// ---------------------------------------------------------------- shift and result

std::string CampaignPlayer::onShift(const Look&) {
    // Created at the first look of a shift and kept through it. The callbacks reach game_ through
    // this, and 30 frames become a wait of 0.5 s.
    if (!shiftPlayer_)
        shiftPlayer_.reset(new AutoPlayer([this](float x, float y) { game_->tap(x, y); },
                                          [this](int frames) { game_->wait(frames / 60.0); },
                                          [this] { return game_->dump(); }));
    const std::string did = shiftPlayer_->act();
    game_->wait(0.1);
    idleLooks_ = 0;  // a shift always moves on by itself
    // Both kinds of waiting get the "shift:" prefix, so run() neither logs them nor counts them as
    // idle.
    return did == "wait" || did == "wait for station" ? "shift: wait" : "shift: " + did;
}

std::string CampaignPlayer::onResult(const Look& l) {
    // Two flags split the work: this one spends a look on the count-up, and resultRecorded_ then
    // books the result once, however many looks the screen stays.
    if (!resultCounted_) {
        resultCounted_ = true;
        game_->wait(5);  // the count-up
        return "result shown";
    }
    const bool passed = l.find([](const SeenNode& n, size_t) { return startsWith(n.frame, "complete_"); }) != nullptr;
    const int level = l.state("currentLevel"), stage = l.state("levelStage");
    if (!resultRecorded_) {
        resultRecorded_ = true;
        ++shifts_;
        Chapter& c = chapters_[chapterOf(level)];
        ++c.shifts;
        // Tested before the insert below; the other way round every first play would count as a
        // replay.
        if (played_.count({level, stage})) {
            ++replays_;
            ++c.replays;
        }
        played_.insert({level, stage});
        // Each result allows one new visit to the achievements and to both upgrade screens from
        // the map.
        upgradesVisited_ = ingredientsVisited_ = achievementsVisited_ = false;
        readSave();
        if (saved_.empty()) fail("the save does not parse after a result");
        const int recorded = stars(level, stage);
        if (passed && recorded == 0)
            fail("stage " + std::to_string(level) + "-" + std::to_string(stage) + " passed with 0 stars recorded");
        note(std::string(passed ? "passed " : "failed ") + std::to_string(level) + "-" + std::to_string(stage) +
             ", best stars " + std::to_string(recorded));
    }
    const SeenNode* next = l.frame("closing_next_btn.png");
    const SeenNode* map = l.frame("closing_level_btn.png");
    const SeenNode* replay = l.frame("closing_replay_btn.png");
    const bool energy = l.state("power") >= kPlayCost;
    // A failed stage is tried again at once, and a passed stage 1 or 2 leads on to the next. After
    // stage 3, or without energy, the way goes back to the map, where nextStage() decides.
    if (!passed && replay && energy) return tapAt(replay, "replay the failed stage");
    if (passed && stage < 3 && next && energy && level <= options_.lastLevel) return tapAt(next, "next stage");
    if (map) return tapAt(map, "back to the map");
    return "wait";
}

std::string CampaignPlayer::onWelcome(const Look& l) {
    // The settings are closed first; the start button is looked for only once they are gone.
    if (l.has("SettingSoundLayer")) return closeAny(l, "SettingSoundLayer", "close the first-run settings");
    if (auto start = l.find([](const SeenNode& n, size_t) { return startsWith(n.frame, "tap_to_star"); }))
        return tapAt(start, "start");
    return "wait";
}

// ---------------------------------------------------------------- map and panel

std::string CampaignPlayer::onPanel(const Look& l) {
    const int level = l.state("currentLevel");
    // The panel may open from the result's Next: decide again what to play.
    readSave();
    const std::pair<int, int> next = nextStage(l);
    // The signals {0, 0} and {-1, -1} leave the wanted stage as the map set it.
    if (next.first > 0) {
        wantLevel_ = next.first;
        wantStage_ = next.second;
    }
    // A panel for another level is closed rather than used; the map then opens the wanted one.
    if (l.state("power") < kPlayCost || level != wantLevel_) return closeAny(l, "CheckedLayer", "close the panel");
    // Pick the stage wanted, then play it.
    if (l.state("levelStage") != wantStage_) {
        // The stage toggles carry the stage number as their tag. After this tap the next look
        // should report the new levelStage, and only then is play pressed.
        if (auto t = l.find([&](const SeenNode& n, size_t i) {
                return n.cls == "MenuItemToggle" && n.tag == wantStage_ && l.under(i, "CheckedLayer");
            }))
            return tapAt(t, "choose stage " + std::to_string(wantStage_));
        return closeAny(l, "CheckedLayer", "close the panel: stage not offered");
    }
    if (auto p = l.frame("checkedPlayBtn.png"))
        return tapAt(p, "play " + std::to_string(level) + "-" + std::to_string(wantStage_));
    return "wait";
}

std::string CampaignPlayer::onLockPopup(const Look& l) {
    if (auto ok = l.frameIn("popup_ok.png", "LockPopupLayer")) return tapAt(ok, "OK on the chapter lock");
    return closeAny(l, "LockPopupLayer", "close the chapter lock");
}

std::string CampaignPlayer::onMap(const Look& l) {
    readSave();
    if (l.state("power") > l.state("powerMax") && l.state("powerMax") > 0)
        fail("power " + std::to_string(l.state("power")) + " above powerMax after play");

    // Claim what is finished, then spend: once after every result.
    struct Visit {
        // Points at the member flag, so setting it through the table lasts beyond this look.
        bool* done;
        bool wanted;
        const char* button;
        const char* why;
    } visits[] = {
        {&achievementsVisited_, l.flag("redAchievement"), "level_cj.png", "open the achievements"},
        {&ingredientsVisited_, l.state("totalStars") - l.state("usedStars") >= kIngredientStarsWorthSpending,
         "level_scsj.png", "open the ingredient upgrades"},
        {&upgradesVisited_, l.state("money") >= 5000, "level_cfsj.png", "open the kitchen upgrades"},
    };
    for (Visit& v : visits) {
        if (*v.done || !v.wanted) continue;
        if (auto b = l.frame(v.button)) {
            *v.done = true;
            return tapAt(b, v.why);
        }
        // The flag stays unset here, so a later look finds the button in the opened menu. With
        // neither button nor menu on screen the visit is given up until the next result.
        if (auto t = l.frame("open_image.png")) return tapAt(t, "open the side menu");
        *v.done = true;  // not reachable from here
    }

    const std::pair<int, int> next = nextStage(l);
    if (next.first == 0) return "done";
    // A negative level is the signal from nextStage() that the stars suffice for the lock.
    if (next.first < 0) {
        // Enough stars for the lock: tap it.
        const SeenNode* lock = l.findAnywhere(
            [&](const SeenNode& n, size_t i) { return n.cls == "MenuItemSprite" && l.under(i, "LockLayer"); });
        if (!lock) return "wait";
        // Near the edges the lock may be off screen or covered, so it is first brought towards y
        // 650. The drag is centred on 700: at y 1500 the distance 850 is clamped to 800 and the
        // finger moves from 1100 to 300; at y 100 it moves from 425 to 975.
        if (lock->y < 200 || lock->y > 1100) {
            const float dy = std::clamp(lock->y - 650, -800.0f, 800.0f);
            game_->command("drag 320 " + std::to_string(700 + dy / 2) + " 320 " + std::to_string(700 - dy / 2) +
                           " 0.4");
            game_->wait(1.0);
            return "scroll the map to the lock";
        }
        return tapAt(lock, "open the chapter lock");
    }
    if (l.state("power") < kPlayCost) {
        // With cash to spare the player buys energy; otherwise it comes back later.
        if (l.state("cash") >= kCashReserve + 10 && !shopTried_) {
            // Marks the one attempt. If energy is still short at the next look of the map, the
            // flag leads to a restart instead of opening the shop again.
            shopTried_ = true;
            if (auto box = l.find([&](const SeenNode& n, size_t i) {
                    return n.cls == "MenuItemSprite" && n.tag == kEnergyBoxTag && l.under(i, "TopInformation");
                }))
                return tapAt(box, "open the shop for energy");
        }
        shopTried_ = false;
        return "restart";
    }
    shopTried_ = false;
    wantLevel_ = next.first;
    wantStage_ = next.second;
    // The level buttons carry the level number as their tag. findAnywhere is used because the
    // button may lie outside the visible part of the map.
    const SeenNode* b = l.findAnywhere([&](const SeenNode& n, size_t i) {
        return n.cls == "MenuItemSprite" && n.tag == wantLevel_ && l.under(i, "LevelButton");
    });
    if (!b) return "wait";
    if (b->y < 200 || b->y > 1100) {
        const float dy = std::clamp(b->y - 650, -800.0f, 800.0f);
        game_->command("drag 320 " + std::to_string(700 + dy / 2) + " 320 " + std::to_string(700 - dy / 2) + " 0.4");
        game_->wait(1.0);
        return "scroll the map to level " + std::to_string(wantLevel_);
    }
    return tapAt(b, "open level " + std::to_string(wantLevel_));
}

// ---------------------------------------------------------------- spending

// The tag of the button whose picture is seen[i] (its menu item), or 0.
static int buttonTag(const Look& l, size_t i) {
    // Starts at the parent, not at the picture itself, and climbs until a menu item is found or a
    // negative parent index marks the root.
    for (int p = l.seen[i].parent; p >= 0; p = l.seen[size_t(p)].parent)
        if (l.seen[size_t(p)].cls == "MenuItemSprite") return l.seen[size_t(p)].tag;
    return 0;
}

std::string CampaignPlayer::onKitchenUpgrades(const Look& l) {
    // Buy the most useful item whose button shows; a shortfall opens the
    // top-up hint, which the player declines; then the screen is closed.
    for (int ware : kKitchenPriority) {
        if (triedWares_.count(ware)) continue;
        const SeenNode* button = l.find([&](const SeenNode& n, size_t i) {
            return n.frame == "scsj_upgradeBtn.png" && l.under(i, "UpgradeKitchenLayer") && buttonTag(l, i) == ware;
        });
        if (!button) continue;
        // Marked before the tap, so an item that cannot be paid for is passed over at the next
        // look instead of being tapped for ever.
        triedWares_.insert(ware);
        const int before = l.state("money");
        std::string did = tapAt(button, "buy kitchenware " + std::to_string(ware));
        Look after(game_->dump());
        // Only a drop in money proves the purchase; a declined tap leaves the item marked and
        // records nothing.
        if (after.ok() && after.state("money") < before) {
            readSave();
            const int level = saved_["gUpgradeKitchen/upgradeKitchen_" + std::to_string(ware)];
            purchases_.push_back({playSeconds() / 3600, l.state("maxLevel"),
                                  "kitchenware " + std::to_string(ware) + " to level " + std::to_string(level)});
            triedWares_.erase(ware);  // perhaps the next level too
        }
        return did;
    }
    // Nothing is left to try, so the marks are cleared for the next visit, when there may be more
    // coins.
    triedWares_.clear();
    return closeAny(l, "UpgradeKitchenLayer", "close the kitchen upgrades");
}

std::string CampaignPlayer::onIngredientUpgrades(const Look& l) {
    // Stars go to the ingredients first on the list, one level at a time.
    for (size_t i = 0; i < l.seen.size(); ++i) {
        const SeenNode& n = l.seen[i];
        if (n.frame != "scsj_upgradeBtn.png" || !l.onScreen(n) || !l.under(i, "UpgradeFoodLayer")) continue;
        const int id = buttonTag(l, i);
        // An id of 0 means no menu item was found above the picture. Marked ingredients are
        // skipped, as their last tap spent no stars.
        if (id <= 0 || triedIngredients_.count(id)) continue;
        triedIngredients_.insert(id);
        const int usedBefore = l.state("usedStars");
        std::string did = tapAt(&n, "raise ingredient " + std::to_string(id));
        Look after(game_->dump());
        if (after.ok() && after.state("usedStars") > usedBefore) {
            purchases_.push_back({playSeconds() / 3600, l.state("maxLevel"),
                                  "ingredient " + std::to_string(id) + " for " +
                                      std::to_string(after.state("usedStars") - usedBefore) + " stars"});
            // The purchase went through, so the same ingredient, being first on the list, is tried
            // again at the next look.
            triedIngredients_.erase(id);
        }
        return did;
    }
    triedIngredients_.clear();
    return closeAny(l, "UpgradeFoodLayer", "close the ingredient upgrades");
}

std::string CampaignPlayer::onAchievements(const Look& l) {
    for (size_t i = 0; i < l.seen.size(); ++i) {
        const SeenNode& n = l.seen[i];
        if (n.frame != "chengjiu_btn.png" || !l.onScreen(n) || !l.under(i, "AchievementLayer")) continue;
        const int id = buttonTag(l, i);
        // This set is not cleared, not even by a restart, so each achievement is tapped once per
        // CampaignPlayer. claims_ counts those taps, not confirmed rewards.
        if (claimed_.count(id)) continue;
        claimed_.insert(id);
        ++claims_;
        return tapAt(&n, "claim achievement " + std::to_string(id));
    }
    return closeAny(l, "AchievementLayer", "close the achievements");
}

std::string CampaignPlayer::onShop(const Look& l) {
    // Energy: the smallest pack, until there is enough for a play.
    if (l.state("power") < kPlayCost && l.state("cash") >= kCashReserve + 10 && !shopBought_) {
        if (auto pack = l.find([&](const SeenNode& n, size_t i) {
                return n.cls == "MenuItemSprite" && n.tag == kSmallEnergyPackTag && l.under(i, "StoreLayer");
            })) {
            // One pack per opening: the next look skips this branch, clears the flag and closes
            // the shop. The cash limit of 40 + 10 = 50 keeps the reserve whole after a pack for
            // 10.
            shopBought_ = true;
            const int cashBefore = l.state("cash");
            std::string did = tapAt(pack, "buy 3 energy");
            game_->wait(0.6);  // the shop re-arms its packs after half a second
            Look after(game_->dump());
            if (after.ok() && after.state("cash") < cashBefore)
                purchases_.push_back({playSeconds() / 3600, l.state("maxLevel"),
                                      "3 energy for " + std::to_string(cashBefore - after.state("cash")) + " cash"});
            return did;
        }
    }
    shopBought_ = false;
    return closeAny(l, "StoreLayer", "close the shop");
}

}  // namespace kelbotest
