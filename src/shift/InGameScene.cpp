// Set-up and layout of the shift: the starting state for the chosen level
// and stage, the scene picture, the food buttons, locks and stations.

#include "shift/InGameScene.h"

#include <algorithm>
#include <cstdlib>

#include "collections/AchievementData.h"
#include "core/CalculateTimes.h"
#include "core/ConfigXml.h"
#include "core/ContentTables.h"
#include "core/GameData.h"
#include "core/SaveKeys.h"
#include "engine/actions/ActionInterval.h"
#include "engine/core/ArmatureDataManager.h"
#include "engine/core/Clock.h"
#include "engine/core/SpriteFrameCache.h"
#include "shift/InGameSceneInternal.h"
#include "ui/ImageControl.h"

using namespace engine;
using namespace shiftui;

namespace {

// Picture sets the shift loads.
constexpr int kShiftImageSets[] = {50, 51, 52, 53, 54, 55, 56, 58, 59};
// The shift's sets and those its pop-ups load (guide 48, result 60, pause
// 62, phone 63, extra time 64, lucky find 65); the find's pictures (42) are
// the encyclopedia's too and stay.
const std::vector<int> kOwnImageSets = {48, 50, 51, 52, 53, 54, 55, 56, 58, 59, 60, 62, 63, 64, 65};
// Shifts alive that hold those sets.
int shiftsHoldingSets = 0;

// Seats 1..4 as fractions of the visible width; the lucky cat moves them right.
constexpr float kSeatFractions[4] = {0.2219f, 0.4313f, 0.6406f, 0.85f};
// On a width of 640 this is about 30 units: the last seat moves from 544 to 574.
constexpr float kCatSeatShift = 0.047f;

// Food-button slots: button position and lock position (design units).
struct Slot {
    float x, y, lockX, lockY;
};
// The index is the slot number. Buttons use 0 to 15 and locks 1 to 16, so slot 0 has no lock
// position and slot 16 no button position.
constexpr Slot kSlots[17] = {
    {112, 620, 0, 0},      // 0 base item
    {61, 541, 61, 579},    // 1..6 ingredients 1..6
    {153, 541, 155, 578},  //
    {60, 462, 58, 501},    //
    {152, 462, 153, 501},  //
    {60, 384, 58, 424},    //
    {148, 385, 151, 423},  //
    {249, 639, 248, 682},  // 7..9 drink stations 1..3
    {337, 639, 338, 682},  //
    {427, 639, 426, 682},  //
    {248, 554, 249, 595},  // 10..15 ingredients 7..12
    {336, 554, 338, 594},  //
    {426, 554, 427, 595},  //
    {246, 479, 248, 515},  //
    {336, 479, 338, 517},  //
    {427, 479, 426, 518},  //
    {0, 0, 547, 672},      // 16 snack shelf (lock only)
};
// Twelve ingredients fill slots 1 to 6 and 10 to 15; a thirteenth would come out at slot 16, the
// snack shelf.
constexpr int kMaxIngredientButtons = 12;

// Cooking-station menus, k-th kitchenware of the stage.
constexpr float kStationMenuPos[3][2] = {{550, 577}, {553, 498}, {553, 420}};

// Background by level band: {last level of the band, picture}.
struct Band {
    int lastLevel;
    const char* picture;
};
// Must stay sorted by last level, because layoutBackground takes the first band that reaches the
// current level: level 33 is past 32 and gets index 2. Levels above 630 use the last row.
// kPlainBand and kGardenBand are indexes into this table, so adding or removing a row before them
// means changing them too.
constexpr Band kBackgroundBands[17] = {
    {14, "levelBg_1.png"},  {32, "levelBg_2.png"},  {54, "levelBg_3.png"},   {75, "levelBg_4.png"},
    {120, "levelBg_5.png"}, {190, "levelBg_1.png"}, {249, "levelBg_6.png"},  {304, "levelBg_1.png"},
    {330, "levelBg_4.png"}, {360, "levelBg_5.png"}, {363, "levelBg_1.png"},  {386, "levelBg_2.png"},
    {420, "levelBg_3.png"}, {445, "levelBg_4.png"}, {503, "levelBg_5_.png"}, {582, "levelBg_1.png"},
    {630, "levelBg_2.png"},
};
constexpr int kPlainBand = 4;     // levels 76..120: no cloth or lanterns
constexpr int kGardenBand = 9;    // levels 331..360: garden decoration
constexpr float kLanternX[2] = {62, 578};

// Star positions as fractions of the coin bar's width, from its left end.
constexpr float kStarAt[3] = {0.3571f, 0.5621f, 0.9534f};

// Top bar. The coin bar, the heart meter and the pause button are drawn at
// the size the room between their neighbours leaves them on phone screens;
// on a screen narrower still, layoutCoinBar and layoutHeartMeter shrink them
// to fit. These smaller pieces are drawn a little under their pictures' size
// so that the row of counters, coins, level and clock fits a 640-unit-wide
// screen.
constexpr float kTopBarGap = 4;         // design units kept between neighbours
constexpr float kCountScale = 0.8f;     // the heart and guest numbers
constexpr float kGoalMarkScale = 0.6f;  // their goal ticks
constexpr float kGuestIconScale = 0.8f;
constexpr float kCoinBoxScale = 0.9f;
constexpr float kClockScale = 0.85f;
constexpr float kLevelTagGap = 6;
constexpr float kHeartMeterLeft = 4;  // the heart meter's left edge, from the screen's

// Kitchenware number of each cooking station 301..306.
constexpr int kStationWare[6] = {7, 8, 10, 11, 12, 13};

// Armature files of the stations.
struct ArmatureFiles {
    const char* image;
    const char* plist;
    const char* xml;
};
constexpr ArmatureFiles kStationArmatures[] = {
    {"gl/Wo_shou_si_0910.png", "gl/Wo_shou_si_0910.plist", "gl/Wo_shou_si_0910.xml"},
    {"gl/Jjianguodonghua1s.png", "gl/Jjianguodonghua1s.plist", "gl/Jjianguodonghua1s.xml"},
    {"gl/Kaojiadonghua.png", "gl/Kaojiadonghua.plist", "gl/Kaojiadonghua.xml"},
    {"gl/Soushidaodonghua.png", "gl/Soushidaodonghua.plist", "gl/Soushidaodonghua.xml"},
    {"gl/KXdonghua2.png", "gl/KXdonghua2.plist", "gl/KXdonghua2.xml"},
};

// The saved level of kitchenware `ware`, within 0 and its top level.
int kitchenLevel(int ware) {
    // The table counts from 0, so kitchenware 1 reads row 0. A number outside the table gets a top
    // level of 0, which keeps its level at 0.
    const int top =
        ware >= 1 && ware <= ContentTables::kKitchenwareCount ? ContentTables::kKitchenwareLevels[ware - 1][1] : 0;
    return loadSavedWithin(save_keys::kUpgradeKitchen, 0, top, ware);
}

// The effect of kitchenware `ware` at `level` (0 below level 1).
float wareEffect(int ware, int level) {
    if (ware < 1 || ware > ContentTables::kKitchenwareCount || level < 1) return 0;
    // Levels beyond the last column keep the last column's effect, so the lookup stays inside the
    // table.
    if (level > ContentTables::kKitchenwareEffectColumns) level = ContentTables::kKitchenwareEffectColumns;
    return ContentTables::kKitchenwareEffects[ware - 1][level - 1];
}

// Puts one button into a Menu of its own. The menu carries the same tag as the item, because
// enableOnly compares menu tags, and it joins buttonList so that enableAllButtons reaches it. The
// returned pointer does not own the item: it stays valid only as long as its menu holds it.
MenuItemSprite* addButton(InGameScene* scene, const std::string& frame, int tag, const Vec2& pos, int z,
                          const MenuCallback& cb, bool tintPressed) {
    RefPtr<Sprite> normal = Sprite::createWithSpriteFrameName(frame);
    RefPtr<Sprite> pressed = Sprite::createWithSpriteFrameName(frame);
    if (tintPressed)
        pressed->setColor(Color3B(125, 125, 125));
    else
        pressed->setScale(1.1f);
    RefPtr<MenuItemSprite> item = MenuItemSprite::create(normal.get(), pressed.get(), cb);
    item->setTag(tag);
    RefPtr<Menu> menu = Menu::createWithItem(item.get());
    menu->setPosition(pos);
    scene->addChild(menu.get(), z, tag);
    scene->buttonList.push_back(menu);
    return item.get();
}

}  // namespace

namespace shiftui {
// Numbers without a cached frame are skipped, so a gap shortens the animation. The format must
// hold one %d for the frame number.
RefPtr<Animate> frameAnimate(const char* format, int first, int last, float delay, unsigned loops) {
    std::vector<SpriteFrame*> frames;
    for (int i = first; i <= last; ++i)
        if (SpriteFrame* f = SpriteFrameCache::getInstance()->getSpriteFrameByName(fmt(format, i)))
            frames.push_back(f);
    return Animate::create(Animation::createWithSpriteFrames(frames, delay, loops).get());
}
}  // namespace shiftui

// Static, so it outlives a scene and is shared between shifts: initSkin empties it, and
// foodButtonFor also checks the parent of each button.
std::vector<RefPtr<FoodButton>> InGameScene::mFoodBtnList;
std::function<void()> InGameScene::backToMap;

RefPtr<Scene> InGameScene::createScene() {
    RefPtr<Scene> scene = Scene::create();
    RefPtr<InGameScene> layer = create();
    scene->addChild(layer.get(), 0, kLayerTag);
    return scene;
}

// Gives null when no scene is running and also when the running scene is not a shift, so callers
// have to test the result. The layer is found by the tag that createScene gave it.
InGameScene* InGameScene::running() {
    Scene* scene = Director::getInstance()->getRunningScene();
    return scene ? dynamic_cast<InGameScene*>(scene->getChildByTag(kLayerTag)) : nullptr;
}

// Starts the shift's books. From here on shiftCoins equals coinsCollected less coinsSpent, and
// creditCoins and chargeCoins change both sides together. Starting at 50, a credit of 30 and a
// charge of 20 leave 60, which is 80 - 20. Code that changes shiftCoins directly would break this
// sum.
void InGameScene::openCoinLedger(int findBonus) {
    GameData::getInstance()->shiftCoins = findBonus;
    coinsCollected = findBonus;
    coinsSpent = 0;
}

void InGameScene::creditCoins(int coins) {
    GameData::getInstance()->shiftCoins += coins;
    coinsCollected += coins;
}

void InGameScene::chargeCoins(int coins) {
    GameData::getInstance()->shiftCoins -= coins;
    coinsSpent += coins;
}

RefPtr<InGameScene> InGameScene::create() {
    RefPtr<InGameScene> s = makeRef<InGameScene>();
    s->init();
    return s;
}

const std::vector<int>& InGameScene::ownImageSets() { return kOwnImageSets; }

InGameScene::~InGameScene() {
    // The pointer is shared, and a newer shift may have set it to its own coin box before this one
    // is destroyed; it is cleared only when it points at a child of this layer.
    if (Money::cashRegister && Money::cashRegister->getParent() == this) Money::cashRegister = nullptr;
    // The map does not need the shift's pictures: the last shift to go frees them.
    if (holdsImageSets && --shiftsHoldingSets == 0)
        for (int set : kOwnImageSets) ImageControl::removeImageResourseById(set);
}

bool InGameScene::init() {
    Layer::init();
    // A layer is counted once, even if init ran again, to match the single decrement in the
    // destructor.
    if (!holdsImageSets) {
        holdsImageSets = true;
        ++shiftsHoldingSets;
    }
    for (int set : kShiftImageSets) ImageControl::initImageResourse(set);
    RefPtr<CalculateTimes> clock = CalculateTimes::create();
    clock->calculate();
    addChild(clock.get());

    keyListener = EventListenerKeyboard::create();
    keyListener->onKeyReleased = [this](KeyCode k, Event* e) { onKeyReleased(k, e); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keyListener.get(), this);

    int64_t sec = 0, usec = 0;
    Clock::timeOfDay(sec, usec);
    // Seeded with the time in milliseconds, so that two shifts begun within the same second still
    // differ.
    std::srand(unsigned(usec / 1000 + sec * 1000));

    freeSeats.clear();
    // The order of these steps matters. initGameData sets the conveyor flag, the ware levels and
    // the snack shelf level that the later steps read. initSkin empties the food button list, so
    // it has to come before foodButtonSkin fills it. gameButton runs after the layout, which is
    // why the coin bar cannot measure the real pause button.
    initGameData();
    initFoodList();
    initPhoneCount();
    initSkin();
    gameButton();
    foodButtonSkin();
    initKitchenWare();
    // Has to follow all the steps that add to buttonList, or the buttons made later would stay
    // enabled. initGameData sets step 11 for level 1, stage 1.
    if (GameData::getInstance()->guideStep == 11) enableAllButtons(false);
    return true;
}

void InGameScene::initGameData() {
    GameData* gd = GameData::getInstance();
    gd->gameScore(gd->currentLevel, gd->levelStage);
    gd->initNeedFood(gd->currentLevel, gd->levelStage);
    isConveyorStage = gd->levelStage == 3 ? 1 : 0;
    // wareLevels has the order of kStationWare: index i belongs to station 301 + i.
    for (int i = 0; i < 6; ++i) wareLevels[i] = kitchenLevel(kStationWare[i]);

    ArmatureDataManager* adm = ArmatureDataManager::getInstance();
    for (const ArmatureFiles& f : kStationArmatures) adm->addArmatureFileInfo(f.image, f.plist, f.xml);
    // This station's file depends on the saved level of kitchenware 8. At level 0 the file for
    // level 1 is used.
    adm->addArmatureFileInfo("gl/juanshousi_dh.png", "gl/juanshousi_dh.plist",
                             fmt("gl/juanshousi_dh_lv%d.xml", std::max(wareLevels[1], 1)));

    gd->plateFadeTime = 0.3f;
    // A station not yet owned works at its first level's pace: a time of 0
    // would finish the dish in no time.
    float* times[6] = {&gd->ware7Time, &gd->ware8Time, &gd->ware10Time,
                       &gd->ware11Time, &gd->ware12Time, &gd->ware13Time};
    // times and kStationWare are paired by index, so an entry moved in one has to move in the
    // other.
    for (int i = 0; i < 6; ++i) *times[i] = wareEffect(kStationWare[i], std::max(wareLevels[i], 1));

    gd->snackShelfLevel = kitchenLevel(5);
    if (gd->snackShelfLevel >= 1) createSnacks();
    openCoinLedger(0);
    gd->deliveriesOpen = 0;
    gd->fullHeartActive = false;
    gd->heartMeterLocked = false;
    // Only the first two stages of level 1 set a step; in all other stages guideStep keeps the
    // value it came with.
    if (gd->currentLevel == 1 && gd->levelStage == 1) gd->guideStep = 11;
    if (gd->currentLevel == 1 && gd->levelStage == 2) gd->guideStep = 18;
    freeSeats = {1, 2, 3, 4};
    bool shortShift = gd->currentLevel == 1 && gd->levelStage == 1;
    // One second more than the clock text layoutTopBar puts up: 0:31 against 0:30 and 1:11 against
    // 1:10. The first second counted down thus arrives at the reading already shown.
    clockMinutes = shortShift ? 0 : 1;
    clockSeconds = shortShift ? 31 : 11;
}

void InGameScene::initFoodList() {
    GameData* gd = GameData::getInstance();
    gd->ingredientList.clear();
    // Each id gets an entry, also at level 0, so the entry of an ingredient lies at index id -
    // kBaseItem.
    for (int id = ContentTables::kBaseItem; id <= ContentTables::kLastIngredient; ++id) {
        int level = loadSavedWithin(save_keys::kIngredient, 0, GameData::kMaxIngredientLevel, id);
        gd->ingredientList.push_back({id, level, IngredientPrice::priceAt(level)});
    }
}

void InGameScene::initPhoneCount() {
    GameData* gd = GameData::getInstance();
    int level = kitchenLevel(6);
    static const int kLines[4] = {1, 1, 2, 4};
    static const float kTimes[4] = {3.0f, 3.0f, 2.0f, 1.0f};
    // The level is the index into both tables. Level 0, or one outside 1 to 3, uses entry 0, which
    // has the same values as level 1; level 3 gives four lines and a time of 1.
    int i = level >= 1 && level <= 3 ? level : 0;
    gd->phoneCapacity = kLines[i];
    gd->phoneLines = kLines[i];
    gd->deliveryTime = kTimes[i];
}

// ---------------------------------------------------------------- scene picture

void InGameScene::initSkin() {
    mFoodBtnList.clear();
    GameData* gd = GameData::getInstance();
    Size vs = visibleSize();
    Vec2 vo = visibleOrigin();
    // Taken from the visible area and not from design positions, so the guests spread over screens
    // of any width. With 640 units and an origin of 0 the first seat is at 142.
    for (int i = 0; i < 4; ++i) seatX[i] = vo.x + kSeatFractions[i] * vs.width;
    seatX[4] = 0;
    layoutBackground();
    layoutTopBar();
    int catLevel = kitchenLevel(4);
    if (catLevel >= 1) {
        RefPtr<Sprite> cat = Sprite::createWithSpriteFrameName(fmt("upgrade_4_%d.png", catLevel));
        cat->setScale(0.5f);
        cat->setAnchorPoint(Vec2(0, 0.5f));
        cat->setPosition(vo.x, isConveyorStage ? 767 : 749);
        addChild(cat.get(), 3, kCatTag);
        // Set only when the cat is owned; this function leaves catTip alone otherwise.
        gd->catTip = int(wareEffect(4, catLevel));
        for (int i = 0; i < 4; ++i) seatX[i] += kCatSeatShift * vs.width;
        if (catLevel >= 2) {
            // Counted from cat level 2 up and only while the status is 0, so once the status has
            // changed no later shift adds to it.
            Achievement* a = AchievementData::getInstance()->findAchievement(78);
            if (a && a->status == 0) AchievementData::getInstance()->achievementCount(78, 1, false);
        }
    }
    layoutCounter();
    // The order of these calls is fixed by what they measure. The coin bar fits itself against the
    // clock that layoutTopBar made, and the heart meter fits itself against the guest icon, so the
    // guest counter has to come before it.
    layoutCoinBar();
    layoutGuestCounter();
    layoutHeartMeter();
    layoutWorkbench();
}

void InGameScene::layoutBackground() {
    GameData* gd = GameData::getInstance();
    // Taken off the y of the pieces that hang from the top, here and in the top bar; the
    // background and the pieces lower down do without it.
    float a = gd->aspectFactor;
    int band = 16;
    for (int i = 0; i < 17; ++i)
        if (gd->currentLevel <= kBackgroundBands[i].lastLevel) {
            band = i;
            break;
        }
    RefPtr<Sprite> bg = Sprite::create(kBackgroundBands[band].picture);
    bg->setPosition(absPos(320, 969));
    addChild(bg.get(), -1);
    if (band != kPlainBand && band != kGardenBand) {
        RefPtr<Sprite> cloth = Sprite::createWithSpriteFrameName("cloth.png");
        cloth->setPosition(absPos(320, 1274 - a));
        addChild(cloth.get(), 1);
        for (float x : kLanternX) {
            RefPtr<Sprite> lantern = Sprite::createWithSpriteFrameName("lantern.png");
            lantern->setPosition(absPos(x, 1246 - a));
            addChild(lantern.get(), 1);
        }
    }
    if (band == kGardenBand) {
        RefPtr<Sprite> top = Sprite::createWithSpriteFrameName("gs_cjd.png");
        top->setPosition(absPos(320, 1226 - a));
        addChild(top.get(), 1);
        RefPtr<Sprite> bottom = Sprite::createWithSpriteFrameName("gs_cjss.png");
        bottom->setPosition(absPos(312, 81));
        addChild(bottom.get(), 6);
    }
}

void InGameScene::layoutTopBar() {
    GameData* gd = GameData::getInstance();
    float a = gd->aspectFactor;
    Size vs = visibleSize();
    topBar = Sprite::createWithSpriteFrameName("game_top_box.png");
    topBar->setPosition(absPos(320, 1400 - a));
    // Stretched to the full visible width. The test keeps a picture without a size from causing a
    // division by zero.
    if (topBar->getContentSize().width > 0) topBar->setScaleX(vs.width / topBar->getContentSize().width);
    addChild(topBar.get(), 2);

    coinGroove = Sprite::createWithSpriteFrameName("money_groove.png");
    coinGroove->setPosition(relPos(238, 1318 - a));
    addChild(coinGroove.get(), 3);
    // The coin box, the tick and the level line are placed from the groove's final position, so
    // they move with it on any screen.
    Vec2 g = coinGroove->getPosition();
    RefPtr<Sprite> coinBox = Sprite::createWithSpriteFrameName("topCoin.png");
    coinBox->setPosition(g.x - 58, g.y);
    coinBox->setScale(kCoinBoxScale);
    addChild(coinBox.get(), 4);
    // A plain pointer that owns nothing: the sprite belongs to this layer, and the destructor
    // clears the pointer.
    Money::cashRegister = coinBox.get();
    coinGoalMark = Sprite::createWithSpriteFrameName("count_0.png");
    coinGoalMark->setPosition(g.x + 71, g.y);
    addChild(coinGoalMark.get(), 4);
    // The level caption and the level number side by side, centred on the groove.
    levelCaption = Sprite::createWithSpriteFrameName(fmt("in_level_%d.png", gd->language));
    levelCaption->setPosition(g.x, g.y + 41);
    addChild(levelCaption.get(), 4);
    levelLabel = Label::createWithTTF(fmt("%d-%d", gd->currentLevel, gd->levelStage), "fonts/BRLNSDB.TTF", 25);
    levelLabel->setPosition(g.x, g.y + 41);
    addChild(levelLabel.get(), 4);
    Utils::getInstance()->twoCenter(levelCaption.get(), levelLabel.get(), g.x, kLevelTagGap);

    // The time caption with the clock under it.
    timeCaption = Sprite::createWithSpriteFrameName(fmt("time_%d.png", gd->language));
    timeCaption->setPosition(relPos(361, 1359 - a));
    addChild(timeCaption.get(), 4);
    bool shortShift = gd->currentLevel == 1 && gd->levelStage == 1;
    // Placed by its widest reading.
    clockLabel = Label::createWithBMFont("numFont/time_num.fnt", "0:00");
    clockLabel->setScale(kClockScale);
    // Under its caption, unless that would put it on the coin groove's tick
    // (narrow screens).
    const float clockHalf = clockLabel->getBoundingBox().size.width / 2;
    // Takes whichever x is further right. With the caption at 361, the tick ending at 330 and a
    // clock half 40 wide, 330 + 4 + 40 = 374 wins and the clock moves 13 units right of its
    // caption.
    clockLabel->setPosition(
        std::max(timeCaption->getPositionX(), coinGoalMark->getBoundingBox().getMaxX() + kTopBarGap + clockHalf),
        timeCaption->getPositionY() - 40);
    clockLabel->setString(shortShift ? "0:30" : "1:10");
    addChild(clockLabel.get(), 4, kClockLabelTag);

    // The coins, growing to the right from the coin box.
    coinLabel = Label::createWithBMFont("numFont/yellow_num.fnt", "0");
    coinLabel->setAnchorPoint(Vec2(0, 0.5f));
    coinLabel->setPosition(coinBox->getBoundingBox().getMaxX() + kTopBarGap, g.y);
    addChild(coinLabel.get(), 5);
}

void InGameScene::layoutCounter() {
    GameData* gd = GameData::getInstance();
    Size vs = visibleSize();
    if (isConveyorStage) {
        int level = kitchenLevel(9);
        // The picture may show level 0, while the pace below starts from level 1.
        int shown = std::min(std::max(level, 0), 4);
        RefPtr<Sprite> belt = Sprite::createWithSpriteFrameName(fmt("rotation_wood_b_%02d.png", shown));
        belt->setPosition(absPos(320, 695));
        addChild(belt.get(), 4);
        RefPtr<Sprite> rail = Sprite::createWithSpriteFrameName(fmt("rotation_wood_t_%02d.png", shown));
        rail->setPosition(absPos(320, 753));
        addChild(rail.get(), 1);
        // Seconds for a dish to cross one screen width; a conveyor not yet
        // owned runs at its first level's pace.
        float t = wareEffect(9, std::max(level, 1));
        // The distance a dish covers in 0.0166 s: a width of 640 and a crossing time of 8 give
        // about 1.33 units. The time must not be 0.
        conveyorSpeed = vs.width * 0.0166f / t;
        schedule([this](float dt) { moveRoatation(dt); }, "conveyor");
    } else {
        RefPtr<Sprite> wood = Sprite::createWithSpriteFrameName(gd->currentLevel <= 45 ? "normal_wood_01.png" : "normal_wood_02.png");
        wood->setPosition(absPos(320, 722));
        if (wood->getContentSize().width > 0) wood->setScaleX(vs.width / wood->getContentSize().width);
        addChild(wood.get(), 1);
    }
}

void InGameScene::layoutCoinBar() {
    float a = GameData::getInstance()->aspectFactor;
    // The bar and its stars in one node, fitted between the clock and the
    // pause button.
    RefPtr<Node> holder = Node::create();
    holder->setPosition(relPos(493, 1318 - a));
    addChild(holder.get(), 3);
    RefPtr<Sprite> groove = Sprite::createWithSpriteFrameName("score_groove.png");
    holder->addChild(groove.get(), 0);
    coinBar = Sprite::createWithSpriteFrameName("game_progress_bar.png");
    holder->addChild(coinBar.get(), 1, 30);
    // At least 1, because coinFill divides by it.
    coinBarWidth = std::max(coinBar->getContentSize().width, 1.0f);
    RefPtr<Sprite> stencil = Sprite::createWithSpriteFrameName("game_progress_bar.png");
    // The clip shows the cover only where the bar's own shape is. As the cover slides right it
    // leaves that shape, and the filled bar below comes into view from the left. coinFill reads
    // the progress back from the slide: 30 units on a bar 120 wide are 0.25.
    RefPtr<ClippingNode> clip = ClippingNode::create(stencil.get());
    clip->setAlphaThreshold(0.5f);
    holder->addChild(clip.get(), 2);
    coinCover = Sprite::createWithSpriteFrameName("game_progress_bar_buttom.png");
    coinCoverStartX = coinCover->getPositionX();
    clip->addChild(coinCover.get());
    // The stars are children of the holder, so its y is taken off the design height to get theirs.
    const float starY = (1342 - a) - holder->getPositionY();
    const float left = -coinBarWidth / 2;
    float starHalf = 0;
    for (int i = 0; i < 3; ++i) {
        Vec2 p(left + kStarAt[i] * coinBarWidth, starY);
        starBottom[i] = Sprite::createWithSpriteFrameName("game_star_buttom.png");
        starBottom[i]->setPosition(p);
        holder->addChild(starBottom[i].get(), 4);
        starTop[i] = Sprite::createWithSpriteFrameName("game_star_top.png");
        starTop[i]->setPosition(p);
        // Unlit at first: isStarLit counts a star only when this sprite has an opacity of 255.
        starTop[i]->setOpacity(0);
        holder->addChild(starTop[i].get(), 5);
        starHalf = std::max(starHalf, starBottom[i]->getContentSize().width / 2);
    }
    // Room: the groove clear of the clock on the left; the last star and the
    // groove clear of the pause button on the right.
    const float cx = holder->getPositionX();
    const float half = std::max(groove->getContentSize().width, coinBarWidth) / 2;
    const float fromClock = cx - clockLabel->getBoundingBox().getMaxX() - kTopBarGap;
    const float toPause = pauseButtonLeft() - kTopBarGap - cx;
    // The last star sits close to the bar's end and can stick out past the groove. With a bar 200
    // wide and a star half of 15 it reaches about 106 from the centre, where the bar alone reaches
    // 100.
    const float rightReach = std::max(half, left + kStarAt[2] * coinBarWidth + starHalf);
    // The tighter side decides, and the bar is never enlarged. With a half width of 100, 80 units
    // towards the clock and 110 towards a right reach of 100, the scale is 0.8.
    holder->setScale(std::min({1.0f, fromClock / half, toPause / rightReach}));
}

void InGameScene::layoutHeartMeter() {
    GameData* gd = GameData::getInstance();
    float a = gd->aspectFactor;
    // The meter in one node whose left edge is the groove's, fitted into the
    // room left of the guest counter.
    RefPtr<Node> holder = Node::create();
    addChild(holder.get(), 3);
    RefPtr<Sprite> groove = Sprite::createWithSpriteFrameName("heart_groove.png");
    holder->addChild(groove.get(), 0);
    heartMeter = Sprite::createWithSpriteFrameName("game_heart.png");
    heartMeter->setAnchorPoint(Vec2(0, 0.5f));
    heartMeterWidth = std::max(heartMeter->getContentSize().width, 1.0f);
    const float grooveWidth = groove->getContentSize().width;
    // The meter lies centred in its groove.
    heartMeter->setPosition((grooveWidth - heartMeterWidth) / 2, 0);
    groove->setPosition(grooveWidth / 2, 0);
    holder->addChild(heartMeter.get(), 1);
    RefPtr<Sprite> stencil = Sprite::createWithSpriteFrameName("game_heart_mask.png");
    stencil->setAnchorPoint(Vec2(0, 0.5f));
    // The meter, its stencil and its cover share anchor and position. If one of them moved alone,
    // the cover would no longer hide exactly the meter; heartCoverStartX is also the zero point
    // for heartFill.
    stencil->setPosition(heartMeter->getPosition());
    RefPtr<ClippingNode> clip = ClippingNode::create(stencil.get());
    clip->setAlphaThreshold(0.5f);
    holder->addChild(clip.get(), 2);
    heartCover = Sprite::createWithSpriteFrameName("game_heart_buttom.png");
    heartCover->setAnchorPoint(Vec2(0, 0.5f));
    heartCover->setPosition(heartMeter->getPosition());
    heartCoverStartX = heartCover->getPositionX();
    clip->addChild(heartCover.get());
    Vec2 at = Utils::getInstance()->setAbsoluteLeftPos(kHeartMeterLeft, 1350 - a);
    holder->setPosition(at);
    const float room = guestIcon->getBoundingBox().getMinX() - kTopBarGap - at.x;
    // Shrinks to the room and never grows: with the left edge at 4 and the guest icon starting at
    // 84, 76 units remain, and a groove 95 wide gets a scale of 0.8.
    holder->setScale(std::min(1.0f, room / std::max(grooveWidth, 1.0f)));

    // The number (with its goal tick) under the meter, kept clear of the
    // guest counter by showCounters.
    heartLabel = Label::createWithBMFont("numFont/yellow_num.fnt", "0");
    heartLabel->setScale(kCountScale);
    // Only the y is final here; showCount works out a new x each time the number changes.
    heartLabel->setPosition(at.x, at.y - 50);
    addChild(heartLabel.get(), 3);
    // The tick exists in stage 2 only, as the guest tick does in stage 3. In other stages the
    // pointer stays null, which showCount and topBarParts allow for.
    if (gd->levelStage == 2) {
        heartGoalMark = Sprite::createWithSpriteFrameName("count_0.png");
        heartGoalMark->setScale(kGoalMarkScale);
        addChild(heartGoalMark.get(), 3);
    }
    // Has to run once during set-up, since the goal ticks have no position until showCount places
    // them.
    showCounters();
}

void InGameScene::layoutGuestCounter() {
    GameData* gd = GameData::getInstance();
    float a = gd->aspectFactor;
    guestIcon = Sprite::createWithSpriteFrameName("people.png");
    guestIcon->setPosition(relPos(109, 1352 - a));
    guestIcon->setScale(kGuestIconScale);
    addChild(guestIcon.get(), 3);
    guestLabel = Label::createWithBMFont("numFont/yellow_num.fnt", "0");
    guestLabel->setScale(kCountScale);
    guestLabel->setPosition(guestIcon->getPositionX(), guestIcon->getPositionY() - 50);
    addChild(guestLabel.get(), 3);
    if (gd->levelStage == 3) {
        guestGoalMark = Sprite::createWithSpriteFrameName("count_0.png");
        guestGoalMark->setScale(kGoalMarkScale);
        addChild(guestGoalMark.get(), 3);
    }
}

std::vector<std::pair<std::string, Node*>> InGameScene::topBarParts() const {
    // Pairs a name with each top-bar piece. The heart meter and the coin bar are given by their
    // holder nodes, because the fitting scale sits on the holder and the inner sprites do not show
    // it. The pointers own nothing and are good only while the scene is alive.
    std::vector<std::pair<std::string, Node*>> parts = {
        {"heart meter", heartMeter ? heartMeter->getParent() : nullptr},
        {"heart count", heartLabel.get()},
        {"heart goal", heartGoalMark.get()},
        {"guest icon", guestIcon.get()},
        {"guest count", guestLabel.get()},
        {"guest goal", guestGoalMark.get()},
        {"coin box", Money::cashRegister},
        {"coin groove", coinGroove.get()},
        {"coins", coinLabel.get()},
        {"coin goal", coinGoalMark.get()},
        {"level caption", levelCaption.get()},
        {"level", levelLabel.get()},
        {"time caption", timeCaption.get()},
        {"clock", clockLabel.get()},
        {"coin bar", coinBar ? coinBar->getParent() : nullptr},
        {"pause", pauseItem.get()},
    };
    // Pieces this stage does not have, such as a goal tick, are dropped, so callers get no null
    // nodes.
    parts.erase(std::remove_if(parts.begin(), parts.end(), [](const auto& p) { return p.second == nullptr; }),
                parts.end());
    return parts;
}

void InGameScene::showCounters() {
    // Does nothing until both counters have been laid out.
    if (!heartLabel || !guestLabel || !guestIcon) return;
    float coinsLeft = coinGroove->getBoundingBox().getMinX();
    // The coin box stands to the left of the groove's centre and may reach further out than the
    // groove, so the nearer of the two edges is the limit.
    if (Money::cashRegister) coinsLeft = std::min(coinsLeft, Money::cashRegister->getBoundingBox().getMinX());
    const float screenLeft = Utils::getInstance()->setAbsoluteLeftPos(kHeartMeterLeft, 0).x;
    // The guest count is placed first, because its new left edge is the right limit for the heart
    // count below.
    showCount(guestLabel.get(), guestGoalMark.get(), guestsServed, guestIcon->getPositionX(), screenLeft,
              coinsLeft - kTopBarGap);
    float meterCentre = screenLeft;
    if (heartMeter)
        meterCentre = heartMeter->getParent()
                          ->convertToWorldSpace(Vec2(heartMeter->getPositionX() + heartMeterWidth / 2, 0))
                          .x;
    showCount(heartLabel.get(), heartGoalMark.get(), heartsTotal, meterCentre, screenLeft,
              guestLabel->getBoundingBox().getMinX() - kTopBarGap);
}

void InGameScene::showCount(Label* label, Sprite* goalMark, int value, float centreX, float leftLimit,
                            float rightLimit) {
    label->setString(fmt("%d", value));
    // The number and its goal tick side by side, centred under their icon;
    // near the next piece of the bar the pair moves left, but never past
    // the screen's edge.
    const float labelWidth = label->getBoundingBox().size.width;
    const float markWidth = goalMark ? goalMark->getBoundingBox().size.width : 0;
    const float width = labelWidth + (goalMark ? kTopBarGap + markWidth : 0);
    // With a centre of 60, a width of 50 and a right limit of 80 the pair starts at 30 instead of
    // 35. With a right limit of 40 it would start at -10, and a left limit of 4 then holds it at
    // 4.
    const float left = std::max(leftLimit, std::min(centreX - width / 2, rightLimit - width));
    label->setPositionX(left + labelWidth / 2);
    if (goalMark)
        goalMark->setPosition(left + labelWidth + kTopBarGap + markWidth / 2, label->getPositionY());
}

// Measures a throwaway sprite, because layoutCoinBar needs this edge before gameButton has made
// the real button. The picture name and the position must stay the same as in gameButton, or the
// coin bar is fitted against the wrong place.
float InGameScene::pauseButtonLeft() const {
    float a = GameData::getInstance()->aspectFactor;
    RefPtr<Sprite> pause = Sprite::createWithSpriteFrameName("stop_button.png");
    return rightPos(607, 1341 - a).x - pause->getContentSize().width / 2;
}

void InGameScene::layoutWorkbench() {
    GameData* gd = GameData::getInstance();
    Size vs = visibleSize();
    // gameButton picks the bin by the same range, 46 to 75; change both together to keep bench and
    // bin matched.
    bool second = gd->currentLevel >= 46 && gd->currentLevel <= 75;
    RefPtr<Sprite> bench = Sprite::createWithSpriteFrameName(second ? "workbench_02.png" : "workbench_01.png");
    bench->setPosition(absPos(320, 347));
    // The bench picture is as wide as the widest screen, with props at its
    // ends for wide screens to show; only a screen wider still stretches it.
    float benchW = bench->getContentSize().width;
    if (benchW > 0 && benchW < vs.width) bench->setScaleX(vs.width / benchW);
    addChild(bench.get(), 1);
    RefPtr<Sprite> shelf = Sprite::createWithSpriteFrameName("workbench_1.png");
    shelf->setPosition(absPos(308, 494));
    addChild(shelf.get(), 5);
    tableTop = Sprite::createWithSpriteFrameName("food_table.png");
    tableTop->setPosition(absPos(343, 359));
    addChild(tableTop.get(), 6);
}

// ---------------------------------------------------------------- buttons

void InGameScene::gameButton() {
    GameData* gd = GameData::getInstance();
    float a = gd->aspectFactor;
    auto cb = [this](Ref* sender) { btnCallback(sender); };
    bool secondBin = gd->currentLevel >= 46 && gd->currentLevel <= 75;
    if (secondBin) {
        addButton(this, "ash_bin_02.png", kRubbishTag, relPos(102, 270), 7, cb, false);
        RefPtr<Sprite> deco = Sprite::createWithSpriteFrameName("ash_bin_yz.png");
        deco->setPosition(relPos(102, 270));
        addChild(deco.get(), 6);
    } else {
        addButton(this, "ash_bin.png", kRubbishTag, relPos(119, 316), 7, cb, false);
    }
    // A phone at level 0 is drawn as level 1, in line with initPhoneCount, which gives it the
    // values of level 1.
    addButton(this, fmt("market_phone_Lv%d.png", std::min(std::max(kitchenLevel(6), 1), 3)), kPhoneTag,
              absPos(577, 318), 7, cb, false);
    pauseItem = addButton(this, "stop_button.png", kPauseButtonTag, rightPos(607, 1341 - a), 4, cb, true);
    if (gd->snackShelfLevel >= 1) {
        MenuItemSprite* item = addButton(this, "addSnackGameBtn.png", kSnackTag, absPos(545, 672), 6, cb, false);
        // Invisible at first but still a normal entry of buttonList, so enabling all buttons
        // includes it. snackButton keeps hold of it for later changes.
        item->setOpacity(0);
        snackButton = item;
    }
}

void InGameScene::foodButtonSkin() {
    GameData* gd = GameData::getInstance();
    std::vector<int> locks;
    // Slots 8 and 9 are the second and third drink stations and depend on kitchenware 2 and 3;
    // slot 16, the snack shelf, depends on kitchenware 5. The first drink station, slot 7, gets no
    // lock here.
    if (kitchenLevel(2) < 1) locks.push_back(8);
    if (kitchenLevel(3) < 1) locks.push_back(9);
    if (kitchenLevel(5) < 1) locks.push_back(16);
    createLock(locks);
    createFoodButton(FOOD_TAG_BASE, 0, false, true);
    // Indexes 0 to 5 go to slots 1 to 6; from index 6 on, 4 is added to step over the drink slots,
    // so index 6 lands in slot 10 and index 11 in slot 15.
    for (size_t k = 0; k < gd->levelIngredients.size() && int(k) < kMaxIngredientButtons; ++k)
        createFoodButton(FOOD_TAG(gd->levelIngredients[k]), k <= 5 ? int(k) + 1 : int(k) + 4, false, false);
    // The tens of the drink id choose the station: 2013 gives 1 + 6 = slot 7, and 2031 gives slot
    // 9. A 0 in the list means no drink.
    for (int d : gd->levelDrinks)
        if (d != 0) createFoodButton(FOOD_TAG(d), (d - 2000) / 10 + 6, true, false);
}

void InGameScene::createFoodButton(FOOD_TAG item, int slot, bool isDrink, bool isBase) {
    // Slot 16 is turned away too, as it has only a lock position.
    if (slot < 0 || slot > 15) return;
    int id = int(item);
    // Ids below 2011 have a button picture of their own; higher ones are named by tens and units,
    // so 2032 gives upgrade_3_2.png.
    std::string picture = id < 2011 ? fmt("btn_food_%d.png", id) : fmt("upgrade_%d_%d.png", (id - 2000) / 10, (id - 2000) % 10);
    MenuCallback cb;
    if (isDrink)
        cb = [this](Ref* sender) { drinkCallback(sender); };
    else
        cb = [this](Ref* sender) { foodCallback(sender); };
    RefPtr<FoodButton> button = FoodButton::create();
    button->setIsNoodleBtn(isBase);
    Vec2 p = absPos(kSlots[slot].x, kSlots[slot].y);
    button->createBtn(picture, cb, id, p.x, p.y);
    addChild(button.get(), 6, id);
    mFoodBtnList.push_back(button);
    // The id is set on the menu as well as on the button: foodButtonFor looks at the button's tag,
    // enableOnly at the menu's.
    button->getMenu()->setTag(id);
    buttonList.push_back(button->getMenu());
}

void InGameScene::createLock(const std::vector<int>& slots) {
    for (int slot : slots) {
        if (slot < 1 || slot > 16) continue;
        RefPtr<Sprite> lock = Sprite::createWithSpriteFrameName("gameLock.png");
        lock->setOpacity(150);
        lock->setPosition(absPos(kSlots[slot].lockX, kSlots[slot].lockY));
        addChild(lock.get(), 6);
    }
}

void InGameScene::initKitchenWare() {
    GameData* gd = GameData::getInstance();
    // Three at most, because kStationMenuPos has three places. k also counts entries that are
    // skipped, so a skipped one leaves its place empty and the next does not move up.
    for (size_t k = 0; k < gd->levelKitchenware.size() && k < 3; ++k) {
        int id = gd->levelKitchenware[k];
        // Keeps the index into kStationWare and wareLevels within 0 to 5. Station 304 has index 3
        // and so kitchenware 11.
        if (id < 301 || id > 306) continue;
        int ware = kStationWare[id - 301];
        int level = std::max(wareLevels[id - 301], 1);
        RefPtr<Menu> menu = Utils::getInstance()->addKitchenWareMenu(
            fmt("upgrade_%d_%d.png", ware, level), [this](Ref* sender) { foodCallback(sender); }, id,
            absPos(kStationMenuPos[k][0], kStationMenuPos[k][1]), this, 6);
        if (menu) {
            // Kept in two lists: buttonList switches it on and off with the other buttons, while
            // stationMenus holds the stations alone.
            buttonList.push_back(menu);
            stationMenus.push_back(RefPtr<Node>(menu.get()));
        }
    }
}

// ---------------------------------------------------------------- helpers

void InGameScene::enableAllButtons(bool on) {
    for (auto& m : buttonList) m->setEnabled(on);
}

// Sets every button and not just the listed ones: those without a listed tag are turned off, so an
// empty list disables them all.
void InGameScene::enableOnly(const std::vector<int>& tags) {
    for (auto& m : buttonList) m->setEnabled(std::find(tags.begin(), tags.end(), m->getTag()) != tags.end());
}

int InGameScene::litStars() const {
    int n = 0;
    for (int i = 0; i < 3; ++i) n += isStarLit(i) ? 1 : 0;
    return n;
}

// A star still fading in does not count yet, since only full opacity passes.
bool InGameScene::isStarLit(int i) const { return i >= 0 && i < 3 && starTop[i] && starTop[i]->getOpacity() == 255; }

// The share of its own width the cover has moved from its starting place: 0 at the start, and also
// 0 before the bar is built.
float InGameScene::coinFill() const { return coinCover ? (coinCover->getPositionX() - coinCoverStartX) / coinBarWidth : 0; }

float InGameScene::heartFill() const {
    return heartCover ? (heartCover->getPositionX() - heartCoverStartX) / heartMeterWidth : 0;
}

std::string InGameScene::clockText() const { return clockLabel ? clockLabel->getString() : std::string(); }

// Gives null when this shift has no button for the item. The parent test passes over buttons in
// the shared list that belong to another shift's layer.
FoodButton* InGameScene::foodButtonFor(int item) const {
    for (auto& b : mFoodBtnList)
        if (b->getTag() == item && b->getParent() == this) return b.get();
    return nullptr;
}
