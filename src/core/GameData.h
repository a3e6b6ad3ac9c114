#pragma once
// GameData: the one process-wide record of the game's state: progress and
// balances loaded from the save store, energy and its real-time refill, the
// level being prepared or played with its goals and pace, the running totals
// of a shift, the lists built from the content tables for that level, audio
// switches, language, tutorial and screen flags.
//
// Every screen reads and writes the fields directly; durable values are
// written to the save store (ConfigXml) when they change. Main thread only.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "core/Encyclopedia.h"
#include "core/FoodMenu.h"
#include "core/IngredientPrice.h"
#include "core/New.h"
#include "core/UpgradeMarket.h"

// What saveData writes.
enum GAME_DATA {
    GAME_DATA_ALL = 0,
    GAME_DATA_CASH = 1,
    GAME_DATA_MONEY = 2,
    GAME_DATA_POWER = 3,
};

class GameData {
public:
    static GameData* getInstance();
    // Back to the first-use values (tests, and a fresh start).
    static void resetInstance();

    // ---- progress
    int phoneLines = 0;
    int deliveriesOpen = 0;
    int currentLevel = 1;
    int maxLevel = 1;
    int smallLevel = 0;
    int lockLevel = 0;
    int levelStage = 1;
    // ---- balances and goals
    int money = 0;
    int shiftCoins = 0;
    int cash = 0;
    int heartMeterSize = 0;
    int coinGoal = 0;
    int heartGoal = 0;
    int guestGoal = 0;
    // ---- energy and stars
    int power = 0;
    int powerMax = 0;
    unsigned int powerSec = 0;
    int totalStars = 0;
    int usedStars = 0;
    // ---- shift
    bool fullHeartActive = false;
    bool heartMeterLocked = false;
    float guestInterval = 0;
    float seatDelay = 0;
    float plateFadeTime = 1.0f;
    float aspectFactor = 0;
    int snackShelfLevel = 1;
    int catTip = 0;
    int language = 0;
    // ---- lists built for the level
    std::vector<IngredientPrice> ingredientList;
    std::vector<UpgradeMarket> upgradeList;
    std::vector<int> levelDishes;
    std::vector<int> levelDrinks;
    std::vector<int> guestKinds;
    std::vector<New> dishStudyStates;
    std::vector<Encyclopedia> encyclopediaFinds;
    std::array<std::vector<FoodMenu>, 3> menuLists;
    std::vector<std::vector<int>> recipes;
    std::vector<int> levelIngredients;
    std::vector<int> levelKitchenware;
    std::vector<std::vector<int>> levelStars;
    std::vector<std::vector<int>> awardCashTaken;
    std::vector<std::vector<int>> awardPowerTaken;
    // ---- screens and tutorial
    int topLayerId = 0;
    int guideStep = 0;
    int mapReturnAction = 0;
    bool musicOn = false;
    bool effectsOn = false;
    bool phoneGuidePending = false;
    bool rubbishGuidePending = false;
    bool snackGuidePending = false;
    bool saveReady = false;
    // Red points of the level map, computed each time it is built.
    bool redSignIn = false;
    bool redIngredientUpgrade = false;
    bool redKitchenUpgrade = false;
    bool redAchievement = false;
    bool redRecipeMenu = false;
    bool redFreeVideo = false;
    // ---- kitchenware working times at their current levels
    float ware7Time = 0;
    float ware8Time = 0;
    float ware10Time = 0;
    float ware11Time = 0;
    float ware12Time = 0;
    float ware13Time = 0;
    float deliveryTime = 0;
    int phoneCapacity = 0;
    // ---- energy display
    int powerMinutesLeft = kIdleRefillMinutes;
    int powerSecondsLeft = kIdleRefillSeconds;
    bool videoFinished = false;
    int claimedAchievements = 0;
    // Rewarded videos counted today (mirrors gDate/dateAdCount).
    int videosToday = 0;
    // The shift in play is of a stage the save does not have open (started
    // with `kelbo --play`): its result records nothing. Cleared by the map.
    bool unrecordedShift = false;

    // ---- balances and energy: the rules every screen shares. Each change is
    // written to the save at once; amounts saturate instead of overflowing.
    static constexpr int kPlayCost = 3;            // energy to start a stage
    static constexpr int kPowerRefillSeconds = 300;  // one energy point refills in this time
    // The time-to-next-point display when nothing counts.
    static constexpr int kIdleRefillMinutes = 4;
    static constexpr int kIdleRefillSeconds = 60;
    // What a balance change counts for the achievements.
    enum class BalanceEvent { kCoinAdd, kCoinUse, kCashAdd, kCashUse };
    // Installed by the achievement keeper; null counts nothing.
    static void (*countBalance)(BalanceEvent event, int amount);

    // Adds `amount` (>= 0) coins and counts them as earned.
    void addMoney(int amount);
    // Takes `amount` coins when the balance covers it and counts them as used;
    // false (nothing changes) when short or `amount` is negative.
    bool spendMoney(int amount);
    void addCash(int amount);
    // `counted` false: a purchase the achievements do not count (extra time).
    bool spendCash(int amount, bool counted = true);
    // Adds energy up to powerMax (never lowers a power already above it).
    void addPower(int amount);
    // Adds energy and sets the result to at most powerMax, so energy above
    // the cap comes back to it (the free reward, the shop's energy packs).
    void addPowerToCap(int amount);
    // Takes the play cost; false (nothing changes) with less energy.
    bool spendPowerForPlay();
    // Refill time that passed while the energy clock stood (a pause): adds
    // `seconds` to powerSec, turns every full kPowerRefillSeconds into one
    // point and brings energy at or above powerMax to the cap. Saves the
    // energy when it changed or was capped, then the seconds (so the saved
    // seconds never run ahead of the saved energy).
    void creditRefillSeconds(unsigned seconds);
    // Energy is full: nothing counts toward the next point (powerSec 0, the
    // display back at 4:60); `save` also writes the seconds.
    void stopRefillClock(bool save);

    // ---- save store
    // Copies the saved progress, balances, energy, audio switches, language
    // and chapter lock into the record, each read within the bounds below.
    void loadSave();
    // Writes cash, money and/or power ("%d") as `what` selects; other values write nothing.
    void saveData(int what);
    // Energy time-keeping; both do nothing unless saveReady.
    void savePowerData();
    void readPowerData();
    // Current Unix time modulo the stored clock's period.
    static unsigned powerClockNow();
    static constexpr unsigned kPowerClockPeriod = 10000000;

    // ---- bounds of saved values: a damaged or edited save is read within them
    static constexpr int kMaxBalance = 999999999;  // money and cash
    static constexpr int kMaxEnergy = 9999;        // power and powerMax
    static constexpr int kMaxStageIndex = 1890;    // smallLevel: 630 levels of 3 stages
    static constexpr int kLastMaxLevel = 631;      // maxLevel once level 630 is done
    static constexpr int kFirstLockLevel = 31;     // lockLevel: 31, 46, ... 631
    static constexpr int kLastLockLevel = 631;
    static constexpr int kMaxUsedStars = 3 * kMaxStageIndex;
    static constexpr int kMaxIngredientLevel = 5;
    static constexpr int kFreeVideosPerDay = 50;
    // A saved language index the texts know, or 0.
    static int knownLanguage(int language);

    // ---- sound effects (silent when effectsOn is false)
    unsigned playMyEffect(const char* path, bool loop = false);
    void stopAllEffect();

    // ---- rewarded videos
    // Takes the host's notice of a watched video: false when there is none;
    // otherwise clears videoFinished, counts the video in videosToday (saved
    // as gDate/dateAdCount) and sets redFreeVideo, which allows another
    // video only below the daily limit.
    bool takeFinishedVideo();

    // ---- progress rules
    // Whether the map lets the player start (level, stage): the level is
    // unlocked and in front of the chapter lock, and the stage before it
    // has a star. Needs the star tables (initAllStarVec).
    bool stageOpen(int level, int stage) const;

    // ---- content
    // True when some kitchenware is not owned, or can be upgraded at maxLevel.
    bool upgradeRedPoint() const;
    void gameScore(int level, int stage);
    void initFinishVec();
    void initNeedFood(int level, int stage);
    void initFoodSidVec();
    void drinkAndGuestList(int level, int stage);
    void initUpgradeList();
    void initAllStarVec(int levelCount);

    // The content checks' message box (text, title). Defaults to the
    // standard error stream; tests and platforms may replace it.
    static std::function<void(const std::string& text, const std::string& title)> messageBox;

    // Writes the record's scalar fields and list sizes as members of the
    // current JSON object (the automation dump's state record).
    void writeState(rapidjson::Writer<rapidjson::StringBuffer>& w) const;

private:
    GameData() = default;
    static GameData* instance_;
};
