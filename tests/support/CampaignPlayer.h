#pragma once
// A player for the long road: starts the kelbo executable on a data folder
// and plays level after level the way a sensible person would, through the
// automation interface only (taps, drags, waits, restarts with a later
// --epoch), deciding from the dump and what the screen shows.
//
// Between shifts it plays the frontier stage, replays a failed one, waits for
// energy by coming back hours later (a restart), signs in when the calendar
// opens, learns the recipes the panel sends it to, claims finished
// achievements, spends coins on the kitchen and stars on ingredients, and
// opens each chapter lock once it has the stars (replaying its weakest
// stages for more until then). Shifts are played by the AutoPlayer.
//
// Every look checks the invariants a player relies on; a break is recorded
// in failures() and the road goes on.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "tests/support/AutoPlayer.h"
#include "tests/support/KelboProcess.h"
#include "tests/support/ScreenLook.h"

namespace kelbotest {

class CampaignPlayer {
public:
    struct Options {
        std::string exe, resources, dataDir;
        int seed = 1;
        int64_t epoch = 1798200000;  // 2026-12-25 12:00 UTC
        // The road ends once every stage of levels 1..lastLevel was played
        // and the map is open past it.
        int lastLevel = 45;
        double maxGameHours = 200;  // in play, not counting the time away
        // How long the player stays away when energy runs out.
        int awaySeconds = 6 * 3600;
    };

    struct Purchase {
        double atHours;  // play time
        int level;       // maxLevel then
        std::string what;
    };
    struct Chapter {
        int shifts = 0, replays = 0;
        long long coinsEarned = 0, coinsSpent = 0;
        int starsAtEnd = 0;
    };

    explicit CampaignPlayer(Options o);
    ~CampaignPlayer();

    // Plays the road; false when stuck, out of time or the game died.
    bool run();
    // Quits the game; its exit code (-1 when it was not running).
    int finish();

    const std::vector<std::string>& log() const { return log_; }
    const std::vector<std::string>& failures() const { return failures_; }
    const std::vector<Purchase>& purchases() const { return purchases_; }
    const std::map<int, Chapter>& chapters() const { return chapters_; }
    double playSeconds() const { return playSeconds_ + (game_ ? game_->gameSeconds() : 0); }
    int shifts() const { return shifts_; }
    int replays() const { return replays_; }
    int restarts() const { return restarts_; }
    int claims() const { return claims_; }
    int totalStars() const { return lastStars_; }
    const std::set<std::pair<int, int>>& stagesPlayed() const { return played_; }
    std::string savePath() const { return options_.dataDir + "/A_Kelbo_config.xml"; }

private:
    std::string act(const Look& l);
    std::string onResult(const Look& l);
    std::string onShift(const Look& l);
    std::string onWelcome(const Look& l);
    std::string onPanel(const Look& l);
    std::string onMap(const Look& l);
    std::string onLockPopup(const Look& l);
    std::string onKitchenUpgrades(const Look& l);
    std::string onIngredientUpgrades(const Look& l);
    std::string onAchievements(const Look& l);
    std::string onShop(const Look& l);
    std::string closeAny(const Look& l, const char* cls, const std::string& why);

    // The (level, stage) to play next, or {0, 0} when the road is done.
    std::pair<int, int> nextStage(const Look& l) const;
    int stars(int level, int stage) const;
    void readSave();
    void check(const Look& l);
    void fail(const std::string& what);
    bool restart(int64_t awaySeconds, const std::string& why);
    std::string tapAt(const SeenNode* n, const std::string& why);
    std::string note(const std::string& s);

    Options options_;
    std::unique_ptr<KelboProcess> game_;
    std::unique_ptr<AutoPlayer> shiftPlayer_;
    std::vector<std::string> log_, failures_;
    std::vector<Purchase> purchases_;
    std::map<int, Chapter> chapters_;
    std::set<std::pair<int, int>> played_;
    std::map<std::string, int> saved_;  // unscrambled save values of the last read
    double playSeconds_ = 0;            // of the processes before this one
    int64_t clock_ = 0;
    int shifts_ = 0, replays_ = 0, restarts_ = 0, lastStars_ = 0, lastLockLevel_ = 0;
    int lastMoney_ = -1, chapterNow_ = 1;
    bool resultCounted_ = false, resultRecorded_ = false, signInWaited_ = false;
    bool upgradesVisited_ = false, ingredientsVisited_ = false, achievementsVisited_ = false;
    std::set<int> triedWares_, triedIngredients_, claimed_;
    bool shopTried_ = false, shopBought_ = false;
    int claims_ = 0;
    int wantLevel_ = 0, wantStage_ = 0;
    int giftLooks_ = 0, studyLooks_ = 0, idleLooks_ = 0, menuLooks_ = 0;
    std::string lastScreen_;
};

}  // namespace kelbotest
