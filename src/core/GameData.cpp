/*
 * Keeps the running state of the game in one shared object: balances, the energy clock, progress,
 * and the lists a level or screen works from. loadSave brings saved values into the members; the
 * balance methods then change a member and store it in the same call. The list builders clear and
 * refill their vectors from ContentTables and the save, so they can be run again. Order matters
 * between them: initAllStarVec needs maxLevel from loadSave, and stageOpen and drinkAndGuestList
 * need the stars that initAllStarVec has read.
 */
#include "core/GameData.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "core/ConfigXml.h"
#include "core/ContentTables.h"
#include "core/ReadJson.h"
#include "core/SaveKeys.h"
#include "engine/core/AudioEngine.h"
#include "engine/core/Clock.h"
#include "engine/text/Label.h"

GameData* GameData::instance_ = nullptr;

// Default handler, which prints the title before the text on standard error. It is a replaceable
// function object, so a screen can show the message instead.
std::function<void(const std::string&, const std::string&)> GameData::messageBox = [](const std::string& text,
                                                                                      const std::string& title) {
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
};

namespace {

constexpr int kHeartMeterSize = 50;
// Guest pace: start value, fall per level and per stage, floor.
constexpr float kGuestIntervalStart = 4.5f;
// With a step of 0.01 the interval falls from 4.5 to this floor once level + stage reaches 250;
// the seat delay reaches its own floor at 100.
constexpr float kGuestIntervalFloor = 2.0f;
constexpr float kSeatDelayStart = 2.0f;
constexpr float kSeatDelayFloor = 1.0f;
constexpr float kPaceStep = 0.01f;

constexpr int kDrinkStations = 3;
// A drink id is 2000 + 10 * station + level, so station 2 at level 3 is 2023. The level has to
// stay a single digit for the id to be unambiguous.
constexpr int kDrinkBase = 2000;
// One more than the drink stations, so the list built by drinkAndGuestList ends with at least one
// 0.
constexpr int kDrinkSlots = 4;
constexpr int kGuestKindRepeats = 50;

// Kitchenware owned from the start (the cooking stations 8..13 and the conveyor 9).
constexpr int kFirstFreeWare = 8;
// Kitchenware whose name is one text per level; the others are "Lv.N " + name.
constexpr int kNamedPerLevel[] = {1, 2, 3, 5};

// Level-dish rows give dish numbers; the dish id is number + 1000.
constexpr int kDishNumberBase = 1000;
// Upper end of the ids treated as ingredients. It lies just below the first station, 301, and
// above the last ingredient in the tables, 237.
constexpr int kLastIngredientId = 300;
// This limit and the next only trigger a message in initFoodSidVec; the lists are not shortened.
constexpr size_t kMaxIngredientButtons = 12;
constexpr size_t kMaxStations = 3;
constexpr int kMaxStars = 3;
// A stage's star awards over the save's life: 1 cash and 2 energy.
constexpr int kMaxCashAward = 1;
constexpr int kMaxPowerAward = 2;
constexpr int kStudyStateNew = 3;

// A localised pattern with one number in it ("Lv.%d "). The pattern comes
// from a data file, so it is never used as a printf format: the first "%d"
// takes the number, "%%" is a percent sign, everything else stays as it is.
std::string fillNumber(const std::string& pattern, int number) {
    // For example "Lv.%d " with 3 gives "Lv.3 ". The pattern is copied byte by byte, so multi-byte
    // text passes through unchanged.
    std::string out;
    bool filled = false;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size()) {
            // Tested before "%d", and both characters are consumed, so "%%d" comes out as "%d" and
            // does not take the number.
            if (pattern[i + 1] == '%') {
                out += '%';
                ++i;
                continue;
            }
            // Once the number is placed, a later "%d" falls through and is copied as plain text.
            if (pattern[i + 1] == 'd' && !filled) {
                out += std::to_string(number);
                filled = true;
                ++i;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

constexpr int kLanguages[] = {0, 1, 9, 21, 22};
constexpr int kMaxStudyState = 5;

const char* text(const std::string& key) {
    return ReadJson::getInstance()->getStringByKey(key.c_str());
}

bool validLevelStage(int level, int stage) {
    return level >= 1 && level <= ContentTables::kLevelCount && stage >= 1 && stage <= 3;
}

// The n items of recipe row `row`, or an empty list for a row outside the table.
std::vector<int> recipeItems(int row) {
    if (row < 0 || row >= ContentTables::kDishCount) return {};
    const int* r = ContentTables::kRecipeTable[row];
    // The first column is the item count. Clamping it to 0..7 keeps the copy below inside the
    // eight columns of the row.
    const int n = std::clamp(r[0], 0, 7);
    return std::vector<int>(r + 1, r + 1 + n);
}

}  // namespace

GameData* GameData::getInstance() {
    // Created on first use. After resetInstance the next call builds a new object, so a pointer
    // kept from before the reset must not be used.
    if (!instance_) instance_ = new GameData();
    return instance_;
}

void GameData::resetInstance() {
    delete instance_;
    instance_ = nullptr;
}

// ------------------------------------------------------------ balances

void (*GameData::countBalance)(BalanceEvent, int) = nullptr;

namespace {
int saturatedAdd(int value, int amount) {
    // The room left is compared before adding, because signed overflow is undefined. With value
    // 2147483600 and amount 100 the room test fails and the result stays at the maximum,
    // 2147483647.
    if (amount > 0 && value > std::numeric_limits<int>::max() - amount) return std::numeric_limits<int>::max();
    return value + amount;
}
void count(GameData::BalanceEvent event, int amount) {
    // Without a hook, or for an amount of 0, nothing is reported.
    if (GameData::countBalance && amount > 0) GameData::countBalance(event, amount);
}
}  // namespace

void GameData::addMoney(int amount) {
    if (amount <= 0) return;
    // The balance stops at the top of int, but the hook below is told the full amount asked for.
    money = saturatedAdd(money, amount);
    saveData(GAME_DATA_MONEY);
    count(BalanceEvent::kCoinAdd, amount);
}

bool GameData::spendMoney(int amount) {
    // A negative amount would raise the balance, so it is refused like an amount that is too
    // large. On refusal neither the member nor the save changes. Spending 0 succeeds.
    if (amount < 0 || money < amount) return false;
    money -= amount;
    saveData(GAME_DATA_MONEY);
    count(BalanceEvent::kCoinUse, amount);
    return true;
}

void GameData::addCash(int amount) {
    if (amount <= 0) return;
    cash = saturatedAdd(cash, amount);
    saveData(GAME_DATA_CASH);
    count(BalanceEvent::kCashAdd, amount);
}

bool GameData::spendCash(int amount, bool counted) {
    if (amount < 0 || cash < amount) return false;
    cash -= amount;
    saveData(GAME_DATA_CASH);
    // With `counted` false the cash is taken and saved as usual, but the hook is not told.
    if (counted) count(BalanceEvent::kCashUse, amount);
    return true;
}

void GameData::addPower(int amount) {
    // At or above powerMax this leaves the balance as it is, so energy over the cap is not cut
    // here.
    if (amount <= 0 || power >= powerMax) return;
    power = std::min(saturatedAdd(power, amount), powerMax);
    saveData(GAME_DATA_POWER);
}

void GameData::addPowerToCap(int amount) {
    // Unlike addPower, this brings energy above powerMax down to it, and it saves in every case. A
    // negative amount counts as 0.
    power = std::min(saturatedAdd(power, std::max(amount, 0)), powerMax);
    saveData(GAME_DATA_POWER);
}

bool GameData::spendPowerForPlay() {
    // Energy is checked and taken in one call, so a false result means the play has not been paid
    // for.
    if (power < kPlayCost) return false;
    power -= kPlayCost;
    saveData(GAME_DATA_POWER);
    return true;
}

// Turns elapsed seconds into energy. Each full kPowerRefillSeconds gives one unit and the rest
// stays in powerSec: two and a half periods add two units and leave half a period for the next
// call.
void GameData::creditRefillSeconds(unsigned seconds) {
    powerSec += seconds;
    bool changed = false;
    while (powerSec >= unsigned(kPowerRefillSeconds)) {
        powerSec -= kPowerRefillSeconds;
        power = saturatedAdd(power, 1);
        changed = true;
    }
    // The loop may overshoot the cap, so it is applied afterwards. The leftover seconds are kept;
    // stopRefillClock is what clears them.
    if (power >= powerMax) {
        power = powerMax;
        changed = true;
    }
    if (changed) saveData(GAME_DATA_POWER);
    // The leftover is stored even when no unit was gained, so progress toward the next one
    // survives a restart.
    storeSaved(save_keys::kPowerSec, powerSec);
}

// Puts the countdown back to its idle display and drops the partial refill. With `save` false the
// stored seconds keep their old value.
void GameData::stopRefillClock(bool save) {
    powerMinutesLeft = kIdleRefillMinutes;
    powerSecondsLeft = kIdleRefillSeconds;
    powerSec = 0;
    if (save) storeSaved(save_keys::kPowerSec, powerSec);
}

// ------------------------------------------------------------ save store

int GameData::knownLanguage(int language) {
    // A number outside the list falls back to language 0, so a damaged save cannot select a
    // language that is not listed.
    return std::find(std::begin(kLanguages), std::end(kLanguages), language) != std::end(kLanguages) ? language : 0;
}

void GameData::loadSave() {
    // An absent value reads 0, so on a new save the three guides are pending; any other stored
    // number marks one as done.
    phoneGuidePending = loadSaved(save_keys::kGuidePhone) == 0;
    rubbishGuidePending = loadSaved(save_keys::kGuideRubbish) == 0;
    snackGuidePending = loadSaved(save_keys::kGuideSnack) == 0;
    cash = loadSaved(save_keys::kCash, 0, kMaxBalance);
    money = loadSaved(save_keys::kMoney, 0, kMaxBalance);
    powerMax = loadSaved(save_keys::kPowerMax, 0, kMaxEnergy);
    // The range here ends at kMaxEnergy, not at powerMax, so saved energy above the cap is kept on
    // loading.
    power = loadSaved(save_keys::kPower, 0, kMaxEnergy);
    powerSec = unsigned(loadSaved(save_keys::kPowerSec, 0, int(kPowerClockPeriod)));
    usedStars = loadSaved(save_keys::kUseStar, 0, kMaxUsedStars);
    // The stored meaning is inverted: 1 is off. A missing value, which reads 0, therefore leaves
    // music and effects on.
    musicOn = loadSaved(save_keys::kMusic) != 1;
    effectsOn = loadSaved(save_keys::kEffect) != 1;
    // The lower end is 1 because levels count from 1; with 0, stageOpen would refuse even the
    // first level.
    maxLevel = loadSaved(save_keys::kLevel, 1, kLastMaxLevel);
    smallLevel = loadSaved(save_keys::kSmallLevel, 0, kMaxStageIndex);
    language = knownLanguage(loadSaved(save_keys::kLanguage));
    // The script depends on the language, so it is set after the language has been read, and only
    // when a font backend exists.
    if (engine::FontBackend* fonts = engine::Label::getFontBackend())
        fonts->setPreferredScript(ReadJson::languageScript(language));
    lockLevel = loadSaved(save_keys::kLockLv, kFirstLockLevel, kLastLockLevel);
}

void GameData::saveData(int what) {
    // The batch turns up to three values into one file write at the end of the scope. Inside a
    // caller's batch the write waits for that outer one.
    ConfigXml::Batch batch;
    const bool all = what == GAME_DATA_ALL;
    if (all || what == GAME_DATA_CASH) storeSaved(save_keys::kCash, cash);
    if (all || what == GAME_DATA_MONEY) storeSaved(save_keys::kMoney, money);
    if (all || what == GAME_DATA_POWER) storeSaved(save_keys::kPower, power);
}

unsigned GameData::powerClockNow() {
    // The time is wrapped into 0..period - 1. The remainder of a negative time is negative in C++,
    // so -5 becomes period - 5 in the next step.
    int64_t now = engine::Clock::now() % int64_t(kPowerClockPeriod);
    if (now < 0) now += kPowerClockPeriod;
    return unsigned(now);
}

void GameData::savePowerData() {
    if (!saveReady) return;
    // The clock and the energy values go into the file together, so a later readPowerData measures
    // from the moment these values belong to. The batch in saveData nests inside this one.
    ConfigXml::Batch batch;
    storeSaved(save_keys::kPowerTime, powerClockNow());
    storeSaved(save_keys::kPower, power);
    storeSaved(save_keys::kPowerSec, powerSec);
    saveData(GAME_DATA_ALL);
}

// Adds the time spent away to powerSec; creditRefillSeconds later turns it into energy. With 1000
// stored, 1600 now and 50 in powerSec, the result is 650. When the stored time is not earlier, as
// after the clock wraps or is set back, nothing is added.
void GameData::readPowerData() {
    if (!saveReady) return;
    const unsigned stored = unsigned(loadSaved(save_keys::kPowerTime, 0, int(kPowerClockPeriod - 1)));
    const unsigned now = powerClockNow();
    // At most one clock period away is credited; the sum stays far from the
    // top of unsigned.
    if (stored < now) powerSec = std::min(powerSec, 2 * kPowerClockPeriod) + (now - stored);
    // Moving the stored time forward keeps the same stretch from being added again by the next
    // call.
    storeSaved(save_keys::kPowerTime, now);
}

// ------------------------------------------------------------ rewarded videos

bool GameData::takeFinishedVideo() {
    if (!videoFinished) return false;
    // Clearing the flag first makes each finished video count once; further calls return false
    // until it is set again.
    videoFinished = false;
    videosToday = std::clamp(videosToday + 1, 0, kFreeVideosPerDay);
    storeSaved(save_keys::kDateAdCount, videosToday);
    // The red point stays on while today's count is below the daily limit.
    redFreeVideo = videosToday < kFreeVideosPerDay;
    return true;
}

// ------------------------------------------------------------ progress rules

bool GameData::stageOpen(int level, int stage) const {
    // The lock is exclusive: with lockLevel 31, level 30 can be open but level 31 cannot, whatever
    // maxLevel says.
    if (!validLevelStage(level, stage) || level > maxLevel || level >= lockLevel) return false;
    if (stage == 1) return true;
    // Until initAllStarVec has filled levelStars, only first stages can be open.
    if (size_t(level) > levelStars.size() || levelStars[size_t(level - 1)].size() < 3) return false;
    // Both indexes count from 0 and the stage looked up is the one before. Stage 3 of level 5
    // reads levelStars[4][1] and needs at least one star there.
    return levelStars[size_t(level - 1)][size_t(stage - 2)] >= 1;
}

// ------------------------------------------------------------ effects

unsigned GameData::playMyEffect(const char* path, bool loop) {
    // Returns 0 without touching the audio engine when effects are off or the path is null.
    if (!effectsOn || !path) return 0;
    return engine::AudioEngine::getInstance()->playEffect(path, loop, 1.0f, 0.0f, 1.0f);
}

void GameData::stopAllEffect() {
    // Acts only while effectsOn is true, so sounds must be stopped before that flag is cleared.
    if (effectsOn) engine::AudioEngine::getInstance()->stopAllEffects();
}

// ------------------------------------------------------------ content

bool GameData::upgradeRedPoint() const {
    // True as soon as one piece is not owned yet, or is below its top level with the level
    // requirement for its next step met. Prices and balances play no part. Relies on
    // initUpgradeList having filled the list.
    for (const UpgradeMarket& m : upgradeList) {
        if (m.level == 0) return true;
        if (m.level < m.topLevel && m.level >= 0 && size_t(m.level) < m.unlockLevels.size() &&
            maxLevel >= m.unlockLevels[size_t(m.level)])
            return true;
    }
    return false;
}

void GameData::gameScore(int level, int stage) {
    currentLevel = level;
    heartMeterSize = kHeartMeterSize;
    const bool known = level >= 1 && level <= ContentTables::kLevelCount;
    // A level outside the table has no goal row; all its goals become 0, while its pace is still
    // computed.
    const int* goals = known ? ContentTables::kGoalTable[level - 1] : nullptr;
    coinGoal = goals ? goals[0] : 0;
    const float fall = kPaceStep * float(level);
    const float stageFall = kPaceStep * float(stage);
    // At level 30, stage 2 the interval is 4.5 - 0.30 - 0.02 = 4.18 and the seat delay 2.0 - 0.32
    // = 1.68.
    guestInterval = std::max(kGuestIntervalStart - fall - stageFall, kGuestIntervalFloor);
    seatDelay = std::max(kSeatDelayStart - fall - stageFall, kSeatDelayFloor);
    heartGoal = 0;
    guestGoal = 0;
    // The coin goal applies to every stage; hearts are asked for in stage 2 only and guests in
    // stage 3 only, and the other goal stays 0.
    if (goals && stage == 2) heartGoal = goals[1];
    if (goals && stage == 3) guestGoal = goals[2];
    initFinishVec();
}

void GameData::initFinishVec() {
    recipes.clear();
    recipes.reserve(ContentTables::kDishCount);
    // One entry is added per table row, even an empty one, so recipes[dish - 1001] stays the
    // recipe of that dish.
    for (int r = 0; r < ContentTables::kDishCount; ++r) {
        std::vector<int> items = recipeItems(r);
        // The items, station included, are in ascending order, so a set of items compared with one
        // of these lists must be sorted too.
        std::sort(items.begin(), items.end());
        recipes.push_back(std::move(items));
    }
}

void GameData::initNeedFood(int level, int stage) {
    dishStudyStates.clear();
    levelDishes.clear();
    if (validLevelStage(level, stage)) {
        // Three rows per level: level 2, stage 3 is row 1 * 3 + 2 = 5.
        const int* row = ContentTables::kLevelDishTable[(level - 1) * 3 + (stage - 1)];
        for (int i = 0; i < 10; ++i) {
            // A 0 is skipped and does not end the loop, so an empty place between dishes loses
            // nothing.
            if (row[i] == 0) continue;
            const int dish = row[i] + kDishNumberBase;
            const int s = loadSavedWithin(save_keys::kStudyState, kStudyStateNew, kMaxStudyState, dish);
            // Both lists grow together, so the same index means the same dish in each.
            dishStudyStates.push_back(New{dish, s});
            levelDishes.push_back(dish);
        }
    }
    // Runs for an invalid level too, so the ingredient and station lists of the previous level are
    // emptied.
    initFoodSidVec();
}

void GameData::initFoodSidVec() {
    levelIngredients.clear();
    levelKitchenware.clear();
    for (int dish : levelDishes) {
        for (int id : recipeItems(dish - ContentTables::kFirstDish)) {
            // Ids 101 to 300 are ingredients and ids from 301 are stations; the base item 100 goes
            // into neither list.
            if (id > ContentTables::kBaseItem && id <= kLastIngredientId)
                levelIngredients.push_back(id);
            else if (id >= ContentTables::kFirstStation)
                levelKitchenware.push_back(id);
        }
    }
    for (std::vector<int>* list : {&levelIngredients, &levelKitchenware}) {
        // Dishes share items, and std::unique removes only neighbouring duplicates, so the list
        // has to be sorted first.
        std::sort(list->begin(), list->end());
        list->erase(std::unique(list->begin(), list->end()), list->end());
    }
    if (levelIngredients.size() > kMaxIngredientButtons)
        messageBox("Err food to much!", std::to_string(levelIngredients.size()));
    if (levelKitchenware.size() > kMaxStations)
        messageBox("Err kitchenWare to much!", std::to_string(levelKitchenware.size()));
}

void GameData::drinkAndGuestList(int level, int stage) {
    (void)stage;
    levelDrinks.clear();
    for (int k = 1; k <= kDrinkStations; ++k) {
        // Column 1 of the kitchenware row is the highest level, which bounds the number read from
        // the save.
        const int l = loadSavedWithin(save_keys::kUpgradeKitchen, 0, ContentTables::kKitchenwareLevels[k - 1][1], k);
        // Stations without a level are left out, so drinks move to the front: stations 1 and 3 at
        // levels 2 and 1 give {2012, 2031, 0, 0}. With no stars at all the list is four zeros.
        if (l > 0 && totalStars != 0) levelDrinks.push_back(kDrinkBase + 10 * k + l);
    }
    while (levelDrinks.size() < size_t(kDrinkSlots)) levelDrinks.push_back(0);

    guestKinds.clear();
    int kinds = 0;
    // The last band whose first level is reached sets the number, so the rows must be in ascending
    // order. A level below the first band gives no guest kinds.
    for (const auto& band : ContentTables::kGuestKindBands)
        if (level >= band[0]) kinds = band[1];
    // The kinds are repeated in turn: with three kinds the list is 1, 2, 3, 1, 2, 3 and so on, 150
    // entries with equal shares.
    for (int r = 0; r < kGuestKindRepeats; ++r)
        for (int k = 1; k <= kinds; ++k) guestKinds.push_back(k);
}

void GameData::initUpgradeList() {
    ConfigXml::Batch batch;  // the free kitchenware, written once
    upgradeList.clear();
    for (int n = 1; n <= ContentTables::kKitchenwareCount; ++n) {
        const int* levels = ContentTables::kKitchenwareLevels[n - 1];
        // A damaged save may hold any number: the level is read within 0..top.
        int l = loadSavedWithin(save_keys::kUpgradeKitchen, 0, levels[1], n);
        // Pieces 8 to 13 are raised from 0 to level 1 and stored, so other readers of the save see
        // them as owned too.
        if (n >= kFirstFreeWare && l == 0) {
            storeSavedAt(save_keys::kUpgradeKitchen, 1, n);
            l = 1;
        }
        // A piece not owned yet, at level 0, borrows the name and picture of level 1.
        const int g = std::max(l, 1);
        const float* prices = ContentTables::kKitchenwarePrices[n - 1];
        const float* effects = ContentTables::kKitchenwareEffects[n - 1];

        UpgradeMarket m;
        m.wareIndex = n;
        if (std::find(std::begin(kNamedPerLevel), std::end(kNamedPerLevel), n) != std::end(kNamedPerLevel))
            m.name = text(formatText("cfsj_name_%d_%d", n, g));
        else if (l >= 1)
            m.name = fillNumber(text("cfsj_name_X_X"), l) + text(formatText("cfsj_name_%d_0", n));
        else
            m.name = text(formatText("cfsj_name_%d_0", n));
        m.level = l;
        m.topLevel = levels[1];
        // A level past the price columns (the top level, or a damaged save)
        // has no next price.
        const bool priced = l >= 0 && l < ContentTables::kKitchenwareLevelColumns;
        // Cash and coin prices alternate in the row: at level 3 the next step costs prices[6] cash
        // and prices[7] coins.
        m.cashPrice = priced ? prices[2 * l] : 0;
        m.coinPrice = priced ? prices[2 * l + 1] : 0;
        m.image = formatText("upgrade_%d_%d.png", n, g);
        m.intro = text(formatText("cfsj_intro_%d", n));
        // Levels start at 1 while the array starts at 0. Level 0 and levels past the last column
        // give 0, so asking for l + 1 cannot read outside the row.
        auto effectAt = [&](int level) {
            return level >= 1 && level <= ContentTables::kKitchenwareEffectColumns ? effects[level - 1] : 0.0f;
        };
        m.effectNow = effectAt(l);
        m.effectNext = effectAt(l + 1);
        // Entry L is the maxLevel needed to go from level L to L + 1; upgradeRedPoint indexes it
        // with the current level.
        m.unlockLevels.assign(levels + 2, levels + 2 + ContentTables::kKitchenwareLevelColumns);
        upgradeList.push_back(std::move(m));
    }
}

// Reads the stars and the awards already taken for levels 1 to levelCount, with level i at index i
// - 1. maxLevel must be loaded first, as it decides which levels are read.
void GameData::initAllStarVec(int levelCount) {
    totalStars = 0;
    levelStars.clear();
    awardCashTaken.clear();
    awardPowerTaken.clear();
    for (int i = 1; i <= levelCount; ++i) {
        std::vector<int> stars(3, 0), cashTaken(3, 0), powerTaken(3, 0);
        // Levels not reached yet keep zeros without a look-up in the save, but still get their
        // row, so indexing by level works for the whole range.
        if (i <= maxLevel) {
            for (int j = 1; j <= 3; ++j) {
                stars[j - 1] = loadSavedWithin(save_keys::kLevelStar, 0, kMaxStars, i, j);
                cashTaken[j - 1] = loadSavedWithin(save_keys::kAwardCash, 0, kMaxCashAward, i, j);
                powerTaken[j - 1] = loadSavedWithin(save_keys::kAwardPower, 0, kMaxPowerAward, i, j);
                // The total is recounted from the save on each run and includes only levels up to
                // maxLevel.
                totalStars += stars[j - 1];
            }
        }
        levelStars.push_back(std::move(stars));
        awardCashTaken.push_back(std::move(cashTaken));
        awardPowerTaken.push_back(std::move(powerTaken));
    }
}

// ------------------------------------------------------------ dump

void GameData::writeState(rapidjson::Writer<rapidjson::StringBuffer>& w) const {
    // Writes keys and values only; the caller has to open the JSON object before the call and
    // close it afterwards.
    auto i = [&](const char* name, int v) {
        w.Key(name);
        w.Int(v);
    };
    auto b = [&](const char* name, bool v) {
        w.Key(name);
        w.Bool(v);
    };
    auto f = [&](const char* name, float v) {
        w.Key(name);
        w.Double(double(v));
    };
    auto list = [&](const char* name, const std::vector<int>& v) {
        w.Key(name);
        w.StartArray();
        for (int x : v) w.Int(x);
        w.EndArray();
    };
    i("phoneLines", phoneLines);
    i("deliveriesOpen", deliveriesOpen);
    i("currentLevel", currentLevel);
    i("maxLevel", maxLevel);
    i("smallLevel", smallLevel);
    i("lockLevel", lockLevel);
    i("levelStage", levelStage);
    i("money", money);
    i("shiftCoins", shiftCoins);
    i("cash", cash);
    i("heartMeterSize", heartMeterSize);
    i("coinGoal", coinGoal);
    i("heartGoal", heartGoal);
    i("guestGoal", guestGoal);
    i("power", power);
    i("powerMax", powerMax);
    w.Key("powerSec");
    // powerSec is unsigned, so it goes through Uint and not through the int helper.
    w.Uint(powerSec);
    i("totalStars", totalStars);
    i("usedStars", usedStars);
    b("fullHeartActive", fullHeartActive);
    b("heartMeterLocked", heartMeterLocked);
    f("guestInterval", guestInterval);
    f("seatDelay", seatDelay);
    f("plateFadeTime", plateFadeTime);
    f("aspectFactor", aspectFactor);
    i("snackShelfLevel", snackShelfLevel);
    i("catTip", catTip);
    i("language", language);
    list("levelDishes", levelDishes);
    list("levelDrinks", levelDrinks);
    list("levelIngredients", levelIngredients);
    list("levelKitchenware", levelKitchenware);
    // Only the length is written, since the list is a repetition of the same few kinds.
    w.Key("guestKindCount");
    w.Uint(unsigned(guestKinds.size()));
    i("topLayerId", topLayerId);
    i("guideStep", guideStep);
    i("mapReturnAction", mapReturnAction);
    b("musicOn", musicOn);
    b("effectsOn", effectsOn);
    b("phoneGuidePending", phoneGuidePending);
    b("rubbishGuidePending", rubbishGuidePending);
    b("snackGuidePending", snackGuidePending);
    b("saveReady", saveReady);
    b("redSignIn", redSignIn);
    b("redIngredientUpgrade", redIngredientUpgrade);
    b("redKitchenUpgrade", redKitchenUpgrade);
    b("redAchievement", redAchievement);
    b("redRecipeMenu", redRecipeMenu);
    b("redFreeVideo", redFreeVideo);
    f("deliveryTime", deliveryTime);
    i("phoneCapacity", phoneCapacity);
    i("powerMinutesLeft", powerMinutesLeft);
    i("powerSecondsLeft", powerSecondsLeft);
    b("videoFinished", videoFinished);
    i("claimedAchievements", claimedAchievements);
    i("videosToday", videosToday);
    b("unrecordedShift", unrecordedShift);
}
