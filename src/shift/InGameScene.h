#pragma once
// The shift: one level stage at the sushi bar. Up to four guests sit at the
// counter with order bubbles; the player takes ingredients from the food
// buttons onto the workbench, finishes the dish at a cooking station, pours
// drinks, serves by touch and collects the coin piles guests leave. The top
// bar shows the clock, the coin bar with its three stars, the heart meter
// and the goal counters. Stage 3 serves through a rotating conveyor.
//
// The scene is a layer with tag 2000 in its own scene; pop-ups find it there.
// Sources: InGameScene.cpp (set-up and layout), InGameSceneGuests.cpp
// (arrivals, patience, seats), InGameSceneCooking.cpp (workbench, stations,
// drinks, conveyor, rubbish bin, recipe hint), InGameSceneServing.cpp
// (touches, serving, payment, coin piles), InGameSceneClock.cpp (start,
// clock, goals, stars, heart meter, tutorial steps, end) and
// InGameSceneSnacks.cpp (snacks).

#include <string>
#include <vector>

#include "engine/core/EventDispatcher.h"
#include "engine/scene/Armature.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "shift/FoodButton.h"
#include "shift/FoodFinish.h"
#include "shift/Guest.h"
#include "shift/GuestMessageBox.h"
#include "shift/Money.h"
#include "shift/Snacks.h"

// Item identifiers the shift's buttons carry as tags.
enum FOOD_TAG {
    FOOD_TAG_BASE = 100,
    FOOD_TAG_FIRST_INGREDIENT = 101,
    FOOD_TAG_LAST_INGREDIENT = 237,
    FOOD_TAG_WARE_7 = 301,
    FOOD_TAG_WARE_8 = 302,
    FOOD_TAG_WARE_10 = 303,
    FOOD_TAG_WARE_11 = 304,
    FOOD_TAG_WARE_12 = 305,
    FOOD_TAG_WARE_13 = 306,
    FOOD_TAG_FIRST_DISH = 1001,
    FOOD_TAG_FIRST_DRINK = 2011,
};

class InGameScene : public engine::Layer {
public:
    static constexpr int kLayerTag = 2000;
    static constexpr int kPauseTag = 777;
    static constexpr int kClockLabelTag = 100000;
    static constexpr int kCatTag = 789;
    static constexpr int kRubbishTag = 401, kPhoneTag = 402, kSnackTag = 403, kPauseButtonTag = 501;

    // A scene holding a new shift layer (tag 2000).
    static engine::RefPtr<engine::Scene> createScene();
    // The shift of the running scene, or null: how the shift's pop-ups reach it.
    static InGameScene* running();
    static engine::RefPtr<InGameScene> create();
    ~InGameScene() override;
    const char* getDescription() const override { return "InGameScene"; }
    bool init() override;

    // ---- set-up and layout
    void initGameData();
    void initFoodList();
    void initPhoneCount();
    void initSkin();
    void gameButton();
    void foodButtonSkin();
    void initKitchenWare();
    void createFoodButton(FOOD_TAG item, int slot, bool isDrink, bool isBase);
    void createLock(const std::vector<int>& slots);

    // ---- guests
    void createGuest(float dt);
    // The scale of an order bubble `width` units wide: 1 where the seats are
    // far enough apart, less on narrower screens so that neighbouring
    // bubbles keep a gap and the last one stays on the screen.
    float bubbleScale(float width) const;
    // A dish has been handed to a guest: a learned dish counts as cooked
    // from now on, and the open bubbles that order it lose their "new" badge.
    void markDishCooked(int dish);
    void createGuestOnce(float dt);
    void waitingStep(float dt);
    void seat_1Callback(float dt);
    void seat_2Callback(float dt);
    void seat_3Callback(float dt);
    void seat_4Callback(float dt);
    void seat_5Callback(float dt);
    void guestWait(Guest* guest);
    // Shows heartsTotal and guestsServed in the top bar's counters.
    void showCounters();
    // The pieces of the top bar by name (goal ticks only in their stage).
    std::vector<std::pair<std::string, engine::Node*>> topBarParts() const;
    // The bar's wood, under those pieces.
    engine::Sprite* topBarPicture() const { return topBar.get(); }

    // ---- cooking
    void foodCallback(engine::Ref* button);
    void foodOnTable(int itemId);
    bool canWare(int id);
    void initFinish(int id);
    void longProgressBar();
    void delayPlayWare();
    void delayAction(float dt);
    void finishCallback(engine::Node* node);
    void smogAnimation(engine::Sprite* sprite);
    void ramenWaitLong(engine::Node* node);
    void drinkCallback(engine::Ref* button);
    void tableCanPutOn(float dt);
    void touchBox(const engine::Vec2& point);
    void moveRoatation(float dt);

    // ---- serving
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void giveFoodAndDrink(const engine::Vec2& point);
    void eatNoodle(Guest* guest);
    void guestLeave(Guest* guest);
    void touchCoin(const engine::Vec2& point);
    void collectMoneyAction(engine::Label* label, float delay, engine::Sprite* sprite);
    void updataUserData(float dt);

    // ---- clock, goals, end
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void delayReday(float dt);
    void startGame();
    void prioityDelay();
    void readyActionCall(float dt);
    void gameStep(engine::Node* node);
    void playTimeOver(float dt);
    void timeOverCallback(float dt);
    void closingCallback(float dt);
    void addTimeFunc(bool accepted);
    void coinMaskMove(float dt);
    void starAction(engine::Sprite* sprite);
    void heartMaskMove(float dt);
    void fullHeartDelay(float dt);
    void fullHeartOver(float dt);
    void guideStep(float dt);
    void finishGuide();
    // Drops an open tutorial step without completing it (the pause screen
    // abandons it): the overlay goes, the shift runs on with every button.
    void abandonGuide();
    void btnCallback(engine::Ref* button);
    // Back keys leave for the level map; Space and P pause like the pause button.
    void onKeyReleased(engine::KeyCode key, engine::Event* event);
    // Opens the pause screen as the pause button does, while the shift runs
    // and the button can be pressed. False when there is nothing to pause.
    bool pauseByPlayer();

    // ---- snacks
    void createSnacks();
    void tickSnack();
    void giveSnack(const engine::Vec2& point);
    void addSnacksSkin();
    void addSnacksCallback(engine::Ref* button);

    // The food buttons of the current shift.
    static std::vector<engine::RefPtr<FoodButton>> mFoodBtnList;
    // Replaces what the back key opens (the level map) when set.
    static std::function<void()> backToMap;
    // The picture sets only the shift and its pop-ups use: released when the
    // last shift goes (a replay's new shift is built before the old one goes).
    static const std::vector<int>& ownImageSets();

    // ---- state (read by tests and by the pop-ups over the shift)
    std::vector<float> seatX = std::vector<float>(5, 0.0f);
    std::vector<int> freeSeats;
    std::vector<engine::RefPtr<Guest>> guests;
    std::vector<engine::RefPtr<GuestMessageBox>> orderBoxes;
    std::vector<engine::RefPtr<engine::Menu>> buttonList;
    std::vector<engine::RefPtr<engine::Sprite>> tableItems;
    std::vector<int> tableItemIds;
    engine::RefPtr<engine::Sprite> plate;
    engine::RefPtr<engine::Sprite> tableTop;
    engine::RefPtr<FoodFinish> finishedDish;
    bool dishReady = false;
    engine::RefPtr<engine::Sprite> heldDrink;
    float heldDrinkPrice = 0;
    int stationIndex = 1;
    int isConveyorStage = 0;
    float conveyorSpeed = 10.0f;
    std::vector<engine::RefPtr<FoodFinish>> conveyorDishes;
    int clockMinutes = 1, clockSeconds = 11;
    int heartsTotal = 0, guestsServed = 0, guestsArrived = 0, drinkGuests = 0;
    int heartMeterCount = 0;
    int failStreak = 0;
    bool guidePause = false;
    engine::RefPtr<engine::Layer> guideLayer;
    engine::RefPtr<engine::Label> coinLabel, heartLabel, guestLabel;
    engine::RefPtr<engine::Sprite> heartGoalMark, guestGoalMark;
    std::vector<engine::RefPtr<Money>> coinPiles;
    int unhappyGuests = 0;
    std::vector<int> servedKinds;
    std::vector<std::pair<int, int>> servedDishes;  // {dish id, dish kind}
    bool timeUp = false;
    int addTimeUsed = 0;
    bool coinGoalLit = false;
    bool shiftOver = false;  // the level result was opened
    bool holdsImageSets = false;             // counted among the shifts that keep ownImageSets loaded
    int wareLevels[6] = {1, 1, 1, 1, 1, 1};  // kitchenware 7, 8, 10, 11, 12, 13
    // The shift's coin ledger: coins credited (the lucky find's bonus and
    // every pile collected, with tips and lucky cat) and coins the phone
    // charged. shiftCoins is their difference until the result takes it.
    int coinsCollected = 0;
    int coinsSpent = 0;
    // The ledger's only writers: opened with the lucky find's bonus (0
    // without a find), credited with every pile collected, charged by the
    // phone.
    void openCoinLedger(int findBonus);
    void creditCoins(int coins);
    void chargeCoins(int coins);
    // The last stars handed to the level result.
    int finalStars = -1;
    // Coins credited whose burst has not reached the coin box yet: the top
    // bar's counter shows shiftCoins less these, so it ticks up as the
    // coins land. Only the display waits; the ledger is credited at the tap.
    int coinsLanding = 0;
    // Full-heart events started (one per fill of the heart meter) and the
    // glow around the meter while the bonus runs.
    int fullHeartEvents = 0;
    engine::RefPtr<engine::Sprite> heartGlow;
    // The coins the top bar's counter shows now.
    int shownShiftCoins() const;
    // The heart meter's centre in this layer's space.
    engine::Vec2 heartMeterCentre() const;
    std::vector<engine::RefPtr<Snacks>> snackList;
    engine::RefPtr<engine::Sprite> snackMarker;
    engine::RefPtr<engine::MenuItem> snackButton;
    engine::RefPtr<engine::Layer> snackDialog;

    // Star markers and bars (tests read them).
    int litStars() const;
    bool isStarLit(int i) const;
    float coinFill() const;     // 0..1 of the coin bar uncovered
    float heartFill() const;    // 0..1 of the heart meter uncovered
    std::string clockText() const;
    FoodButton* foodButtonFor(int item) const;
    // The seated guest with this serial, or null once it has left.
    Guest* guestBySerial(int serial) const;
    void eatNoodleLater(Guest* guest);

private:
    void layoutBackground();
    void layoutTopBar();
    void layoutCounter();
    void layoutCoinBar();
    void layoutHeartMeter();
    void layoutGuestCounter();
    void layoutWorkbench();
    // Shows `value` in a top-bar counter, centred on `centreX` with its goal
    // tick right of it, within leftLimit..rightLimit.
    void showCount(engine::Label* label, engine::Sprite* goalMark, int value, float centreX, float leftLimit,
                   float rightLimit);
    // The left edge of the pause button (built later, by gameButton).
    float pauseButtonLeft() const;
    void enableAllButtons(bool on);
    void enableOnly(const std::vector<int>& tags);
    // Starts tutorial step `step` with only `enabledTags` enabled; a step
    // none of whose buttons exists is skipped (guideStep back to 0).
    void startTutorialStep(int step, const std::vector<int>& enabledTags);
    // Whether any of the buttons tagged `tags` is in the shift.
    bool hasTutorialTarget(const std::vector<int>& tags) const;
    // The tags of the shift's drink buttons, in the order of levelDrinks.
    std::vector<int> drinkButtonTags() const;
    void closeHint();
    void removeGuestAt(size_t index);
    void freeSeatLater(float x);
    void stopStation();
    void takeFromConveyor(size_t dishIndex, Guest* guest, GuestMessageBox* box);
    int guestIndexAt(const engine::Vec2& point) const;
    GuestMessageBox* boxFor(const Guest* guest) const;
    void showHintForBox(GuestMessageBox* box);
    void leavePaid(Guest* guest);
    // Effects only: a served guest hops with hearts; a guest that runs out
    // of patience leaves a shaking, fading copy with a puff of steam.
    void guestPleased(Guest* guest);
    void guestStormsOff(Guest* guest);
    // The burst of a collected pile's coins to the coin box, the counter
    // ticking up as they land.
    void coinsToRegister(Money* pile, int value);
    // The start and the end of the full-heart bonus's show.
    void fullHeartEvent();
    void endFullHeartGlow();
    void openResult(int stars);
    // True (and `callback` rescheduled under `key`) while the pause screen is open.
    bool waitForPause(const std::function<void(float)>& callback, const std::string& key);

    engine::RefPtr<engine::Sprite> coinBar, coinCover;
    float coinCoverStartX = 0, coinBarWidth = 1;
    engine::RefPtr<engine::Sprite> starBottom[3], starTop[3];
    engine::RefPtr<engine::Sprite> coinGoalMark;
    engine::RefPtr<engine::Sprite> heartMeter, heartCover, guestIcon;
    engine::RefPtr<engine::Sprite> topBar, coinGroove, levelCaption, timeCaption;
    engine::RefPtr<engine::Label> levelLabel;
    engine::RefPtr<engine::MenuItem> pauseItem;
    float heartCoverStartX = 0, heartMeterWidth = 1;
    engine::RefPtr<engine::Label> clockLabel;
    engine::RefPtr<engine::Sprite> smoke;
    engine::RefPtr<engine::Armature> stationAnimation;
    engine::RefPtr<engine::Sprite> progressMask;
    float progressMoved = 0, progressStartX = 0;
    float dishPriceKept = 0;
    engine::RefPtr<engine::Node> recipeHint;
    float hintBoxX = -1;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener;
    engine::RefPtr<engine::EventListenerKeyboard> keyListener;
    std::vector<engine::RefPtr<engine::Node>> stationMenus;
    int lastCoinBarValue = -1;
    bool stationWorking = false;
    int nextGuestSerial = 0;
};
