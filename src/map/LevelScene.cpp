/*
 * Builds the scrolling level map and handles what the player does on it. Init loads the atlases,
 * then stacks the background into a scroll view, adds the fixed display, and places the lock and
 * the level buttons on the content layer; the buttons need that layer and the scroll view to
 * exist. After that, two repeating timers drive the screen: one refreshes the energy countdown,
 * the other the top bar, the self-opening sign-in and the pending video reward. Taps arrive
 * through menu callbacks that read the tag of the tapped item. Progress, red-point flags and the
 * tutorial step live in the shared GameData object, so steps that write them come before the steps
 * that read them.
 */
#include "map/LevelScene.h"

#include <algorithm>

#include "app/Routes.h"
#include "collections/AchievementData.h"
#include "collections/EncyclopediaTableView.h"
#include "collections/GetNew.h"
#include "core/CalculateTimes.h"
#include "core/ConfigXml.h"
#include "core/ContentTables.h"
#include "core/GameData.h"
#include "core/PlatfromBridge.h"
#include "core/SaveKeys.h"
#include "engine/core/AudioEngine.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "kitchen/FoodMenuTableView.h"
#include "kitchen/UpgradeFoodLayer.h"
#include "kitchen/UpgradeKitchenLayer.h"
#include "map/CheckedLayer.h"
#include "map/LevelAddButton.h"
#include "map/LevelButton.h"
#include "map/LockLayer.h"
#include "map/MapTrail.h"
#include "map/SettingSoundLayer.h"
#include "map/SignInLayer.h"
#include "map/TopInformation.h"
#include "shift/NewGuideLayer.h"
#include "shop/FreeLayer.h"
#include "shop/RewardHintLayer.h"
#include "ui/ImageControl.h"
#include "ui/PopupLayer.h"
#include "ui/TextFormat.h"
#include "ui/Utils.h"

using namespace engine;

namespace {
constexpr int kLevelButtons = ContentTables::kLevelButtonCount;  // 630 levels and the end button
constexpr int kLastLevel = ContentTables::kLevelCount;
constexpr int kBackgroundTiles = 48;
// Fewer pictures than tiles: tile i shows picture i % 28, so tiles 28 to 47 repeat pictures 0 to
// 19.
constexpr int kBackgroundPictures = 28;
// Atlas sets: level_bg_ui_1, level_ui, level_public_1, setting; the buttons' level_btn.
constexpr int kMapAtlasSets[] = {3, 20, 29, 25};
constexpr int kButtonAtlasSet = 19;
constexpr float kRefreshInterval = 0.5f;
// Seconds after opening a level panel during which further level taps are dropped; see openPanel.
constexpr float kPanelBlockTime = 0.25f;
constexpr int kStarsForIngredientUpgrade = 2;
constexpr int kUpgradePopupZ = 10;
// The star achievement counts the stars of the first hundred levels.
constexpr int kStarCountFrom = 100;

// Lock placement relative to the button of `lockLevel`, in visible tops.
constexpr float kLockAboveButton = 0.08f;
constexpr float kLockBelowButton = 0.05f;
// The scroll range ends this many lock heights above the lock's y, which keeps the lock itself in
// reach.
constexpr float kScrollAboveLock = 1.7f;  // lock heights
// Locks that sit above their button rather than below it.
constexpr int kLocksAboveButton[] = {631, 226};

// A picture beside the path. x and y are design points that go through setRelativePos; mirrored
// flips the frame horizontally, so one picture can serve both sides.
struct Decoration {
    const char* frame;
    float x, y;
    bool mirrored;
};
constexpr Decoration kDecorations[] = {
    {"level_bg_ui_01.png", 360, 6976, false},  {"level_bg_ui_02.png", 156, 13300, false},
    {"level_bg_ui_03.png", 388, 15595, false}, {"level_bg_ui_04.png", 209, 22148, false},
    {"level_bg_ui_05.png", 481, 25568, false}, {"level_bg_ui_06.png", 119, 26880, false},
    {"level_bg_ui_04.png", 571, 29118, true},  {"level_bg_ui_07.png", 533, 32741, false},
    {"level_bg_ui_08.png", 193, 33199, false}, {"level_bg_ui_09.png", 470, 897, false},
    {"level_bg_ui_10.png", 167, 1421, false},  {"level_bg_ui_01.png", 372, 38804, false},
};

// HUD buttons: item tags and places (right-aligned design points).
enum HudTag { kSignInButton = 1, kSettingsButton = 2, kFreeVideoButton = 3, kMoreGamesButton = 4 };
// The upper two buttons have aspectFactor subtracted from their y when placed; the lower two use
// their y as it stands.
constexpr float kSignInY = 1220, kFreeVideoY = 1110, kSettingsY = 180, kMoreGamesY = 70, kHudButtonX = 580;
constexpr int kHudButtonZ = 5;
constexpr float kRedPointDivisor = 3.3f;
constexpr float kToggleRedPointAt = 0.85f;

// Head-up display pieces.
constexpr float kStarBoxX = 75, kStarBoxY = 1280;
constexpr float kCountBoxX = 529, kCountBoxY = 1290;
constexpr float kCountLabelX = 544, kCountLabelY = 1285;
constexpr int kTopBarZ = 15;
// Value given to GameData's topLayerId when the map is built.
constexpr int kNoPopup = 70000;
constexpr int kIngredientUpgradeTag = 70004, kKitchenUpgradeTag = 70001;

// The pressed look is the same frame with a tint, so buttons need no second picture.
RefPtr<Sprite> frameSprite(const std::string& name, bool pressed = false) {
    auto s = Sprite::createWithSpriteFrameName(name);
    if (pressed) s->setColor(Utils::kPressedTint);
    return s;
}

// The leading zero is fixed text, so minutes must be a single digit: 4 and 7 give 04:07.
std::string clockText(int minutes, int seconds) {
    return formatText("0%d:%02d", minutes, seconds);
}

// The y of the chapter lock of `level`, whose button stands at `buttonY`.
float lockYFor(int level, float buttonY) {
    // With a visible top of 1280, the lock of level 226 stands 102.4 above its button, while that
    // of a level outside the list stands 64 below.
    bool above =
        std::find(std::begin(kLocksAboveButton), std::end(kLocksAboveButton), level) != std::end(kLocksAboveButton);
    return above ? buttonY + kLockAboveButton * visibleTop() : buttonY - kLockBelowButton * visibleTop();
}
}  // namespace

RefPtr<Scene> LevelScene::createScene() {
    auto scene = Scene::create();
    scene->setTag(kTag);
    auto layer = LevelScene::create();
    // The layer gets the scene's own tag as well, because pop-ups look it up as the running
    // scene's child with that tag.
    scene->addChild(layer, 0, kTag);
    return scene;
}

RefPtr<LevelScene> LevelScene::create() {
    RefPtr<LevelScene> layer(new LevelScene());
    layer->init();
    return layer;
}

// The scroll view holds this layer as its delegate, so the link is cut before the layer goes away.
// The test covers a layer destroyed before buildBackground made the view.
LevelScene::~LevelScene() {
    if (scrollView_) scrollView_->setDelegate(nullptr);
}

bool LevelScene::init() {
    Layer::init();
    GameData* g = GameData::getInstance();
    // Shifts started from the map are of open stages.
    g->unrecordedShift = false;
    // The atlas sets come first because the background and display below are built from sprite
    // frames looked up by name.
    for (int set : kMapAtlasSets) ImageControl::initImageResourse(set);
    g->savePowerData();
    auto clock = CalculateTimes::create();
    clock->calculate();
    addChild(clock);
    keyListener_ = EventListenerKeyboard::create();
    keyListener_->onKeyReleased = [this](KeyCode key, Event* event) { onKeyReleased(key, event); };
    // The listener is registered against this node, and its lambda captures this, so it must not
    // outlive the layer.
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keyListener_, this);

    FoodMenuTableView::initAoFoodMenu();
    // A lock level past 630 is saved as 631, the end button. After a step of 15 from 631, for
    // example, 646 would be stored as 631.
    if (g->lockLevel > kLastLevel) storeSaved(save_keys::kLockLv, kLastLevel + 1);

    int64_t sec = 0, usec = 0;
    Clock::timeOfDay(sec, usec);
    // Seeds with the time in milliseconds: 5 s and 250000 us give 5250. The cast keeps the low
    // bits, which is enough for a seed.
    std::srand(unsigned(sec * 1000 + usec / 1000));

    // This order matters: buildBackground creates content_ and scrollView_, and createBtn then
    // fills the one and sets the limit and offset of the other.
    buildBackground();
    fillEncyclopediaFinds();
    uiSkin();
    createBtn(content_);
    return true;
}

// Stacks the tiles upward from y = 0 and takes the sum of their heights as the map's height, so
// replacing a tile with one of another height moves everything above it.
void LevelScene::buildBackground() {
    auto* d = Director::getInstance();
    Size visible = d->getVisibleSize();
    content_ = Layer::create();
    float y = 0;
    for (int i = 0; i < kBackgroundTiles; ++i) {
        auto tile = frameSprite(formatText("level_background%d.png", i % kBackgroundPictures));
        tile->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        // Only the width is stretched, for example by 1.125 on a 720-wide view. The height stays
        // as drawn, so y can advance by the plain content height.
        tile->setScaleX(visible.width / 640.0f);
        tile->setPosition(0, y);
        content_->addChild(tile, 0);
        y += tile->getContentSize().height;
    }
    contentHeight_ = y;
    content_->setContentSize(Size(visible.width, contentHeight_));

    scrollView_ = ScrollView::create(visible, content_);
    scrollView_->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    scrollView_->setPosition(d->getVisibleOrigin());
    scrollView_->setDirection(ScrollView::Direction::VERTICAL);
    // Without bounce a drag stops at the end of the content, which is what makes the shortened
    // height in applyScrollLimit act as a barrier.
    scrollView_->setBounceable(false);
    scrollView_->setDelegate(this);
    scrollView_->setContentSize(Size(visible.width, contentHeight_));
    addChild(scrollView_, 0);
    // The whole map is open until createBtn finds a lock and lowers this.
    scrollLimit_ = contentHeight_;
}

// The entries a lucky find before a shift can draw from, once per process.
void LevelScene::fillEncyclopediaFinds() {
    GameData* g = GameData::getInstance();
    // The list lives in GameData, so a map built later finds it filled and must not append the
    // same entries again.
    if (!g->encyclopediaFinds.empty()) return;
    // One empty table is enough to load the encyclopedia, since the loop below reads all three
    // kinds.
    if (EncyclopediaTableView::aoCuisine.empty() || EncyclopediaTableView::aoMaterial.empty() ||
        EncyclopediaTableView::aoTool.empty())
        EncyclopediaTableView::initAoEncyclopedia();
    for (int kind = 0; kind < 3; ++kind)
        for (const Encyclopedia& e : EncyclopediaTableView::listOfKind(kind)) g->encyclopediaFinds.push_back(e);
}

// Places the lock and every button, then scrolls to the player's frontier level. Button n is kept
// at buttons_[n - 1], an index rule that updataLock relies on too. A lock level above 631 matches
// no button, so no lock is made and the full map scrolls.
void LevelScene::createBtn(Node* content) {
    GameData* g = GameData::getInstance();
    ImageControl::initImageResourse(kButtonAtlasSet);
    Utils* u = Utils::getInstance();
    const float top = visibleTop();
    buttons_.clear();
    buttons_.reserve(kLevelButtons);
    for (int n = 1; n <= kLevelButtons; ++n) {
        Vec2 p = u->setRelativePos(float(ContentTables::kLevelPositions[n - 1][0]),
                                   float(ContentTables::kLevelPositions[n - 1][1]));
        if (n == g->lockLevel && g->lockLevel <= kLevelButtons) {
            auto lock = LockLayer::create();
            lock->initLock(n);
            // The position is set and lock_ assigned before applyScrollLimit runs, because that
            // method returns at once without a lock and computes the limit from its y.
            lock->setPositionY(lockYFor(n, p.y));
            content->addChild(lock, 5);
            lock_ = lock;
            applyScrollLimit();
        }
        auto button = LevelButton::createBtn([this](Ref* sender) { levelCallback(sender); }, n, p);
        content->addChild(button, 2, n);
        buttons_.push_back(button);
    }

    // Clamped so the index below is valid: a maxLevel of 0 gives button 1, and 700 gives button
    // 631.
    int frontier = std::min(std::max(g->maxLevel, 1), kLevelButtons);
    float y = buttons_[size_t(frontier - 1)]->getPosY();
    // Puts the frontier button at half height. With y = 2000 and top = 1280 the offset is -1360,
    // so the button appears at 640.
    scrollView_->setContentOffset(Vec2(0, -(y - top / 2)));
    addDecorations();
    // The trail takes the button list, so it has to wait until the loop has filled it.
    MapTrail::addTo(content, buttons_);
}

// Cuts the scrollable height just above the lock. A lock at y = 5000 that is 200 high gives 5000 +
// 1.7 * 200 = 5340, capped at the map's height. It must run again whenever the lock moves.
void LevelScene::applyScrollLimit() {
    if (!lock_) return;
    float limit = lock_->getPositionY() + kScrollAboveLock * lock_->getContentSize().height;
    scrollLimit_ = std::min(limit, contentHeight_);
    scrollView_->setContentSize(Size(scrollView_->getContentSize().width, scrollLimit_));
}

void LevelScene::addDecorations() {
    Utils* u = Utils::getInstance();
    for (const auto& d : kDecorations) {
        auto s = frameSprite(d.frame);
        s->setPosition(u->setRelativePos(d.x, d.y));
        s->setFlippedX(d.mirrored);
        // Depth 1 lies between the background tiles at 0 and the buttons at 2.
        content_->addChild(s, 1);
    }
}

LockLayer* LevelScene::getLock() const {
    // The cast holds because createBtn stores nothing but a LockLayer in lock_; without a lock the
    // result is null.
    return static_cast<LockLayer*>(lock_.get());
}

// Builds the fixed display over the map. countBg_ must exist before countDown, which may hide it,
// and the label made there before placeCountClock measures it. The red flags are computed before
// addButtons and addSideToggle, which read them.
void LevelScene::uiSkin() {
    GameData* g = GameData::getInstance();
    g->initUpgradeList();

    // The tutorial starts on a fresh game: learning the first dish is step 1,
    // having learned it already resumes at the panel's step 10.
    if (g->totalStars == 0 && !g->menuLists[0].empty()) {
        int state = g->menuLists[0][0].state;
        // Any other state gives 0, for which neither levelCallback nor onEnterTransitionDidFinish
        // does anything special.
        g->guideStep = state == 3 ? 1 : state == 4 ? 10 : 0;
    }

    AchievementData* achievements = AchievementData::getInstance();
    // The highest open level is not passed yet, so a maxLevel of 8 counts as 7.
    achievements->countLevel(g->maxLevel - 1);
    // The sum is reported once level 101 is open. The size test in the loop stops early if fewer
    // levels have star records.
    if (g->maxLevel > kStarCountFrom) {
        int stars = 0;
        for (int level = 1; level <= kStarCountFrom && size_t(level) <= g->levelStars.size(); ++level)
            for (int s : g->levelStars[level - 1]) stars += s;
        achievements->countStar(stars);
    }

    auto bar = TopInformation::create();
    addChild(bar, kTopBarZ);
    g->topLayerId = kNoPopup;
    schedule([this](float dt) { updataData(dt); }, kRefreshInterval, "updataData");

    addStarCounter();
    countBg_ = frameSprite("countDown.png");
    countBg_->setPosition(Utils::getInstance()->setAbsoluteRightPos(kCountBoxX, kCountBoxY - g->aspectFactor));
    addChild(countBg_, 5);
    countDown();
    placeCountClock();

    refreshRedFlags();
    addButtons();
    addSideToggle();
}

// Recomputes the shared flags from current progress. The red points on screen don't follow by
// themselves: they are set when built, or by refreshToggleRedPoint and toggleCallback.
void LevelScene::refreshRedFlags() {
    GameData* g = GameData::getInstance();
    g->redSignIn = SignInLayer::siginRedPoint();
    // Unspent stars must exceed two: 10 earned and 7 used lights the point, 8 used does not.
    g->redIngredientUpgrade = g->totalStars - g->usedStars > kStarsForIngredientUpgrade;
    g->redKitchenUpgrade = g->upgradeRedPoint();
    g->redFreeVideo = g->videosToday < GameData::kFreeVideosPerDay;
    g->redAchievement = AchievementData::getInstance()->achievementRedPoint();
    g->redRecipeMenu = FoodMenuTableView::foodMenuRedPoint();
}

void LevelScene::addStarCounter() {
    GameData* g = GameData::getInstance();
    auto box = frameSprite("xingxingkuang.png");
    box->setPosition(Utils::getInstance()->setAbsoluteLeftPos(kStarBoxX, kStarBoxY - g->aspectFactor));
    addChild(box, 5);
    // No member keeps this label; its text is the star total at the time the map is built.
    auto stars = Label::createWithTTF(formatText("%d", g->totalStars), "fonts/BRLNSDB.TTF", 25);
    stars->setColor(Color3B(254, 248, 194));
    stars->setAnchorPoint(Vec2::ANCHOR_MIDDLE_LEFT);
    const Size& s = box->getContentSize();
    stars->setPosition(box->getPositionX() - 0.1f * s.width, box->getPositionY() + 0.08f * s.height);
    addChild(stars, 6);
}

// The tag goes on the item, since the item is the sender that uiCallback inspects. The caption is
// a separate child of the layer, not of the menu, so hiding or disabling the returned menu leaves
// the caption showing.
Menu* LevelScene::addHudButton(const char* frame, const std::string& caption, int tag, const Vec2& pos) {
    auto item = MenuItemSprite::create(frameSprite(frame), frameSprite(frame, true),
                                       [this](Ref* sender) { uiCallback(sender); });
    item->setTag(tag);
    auto menu = Menu::createWithItem(item);
    menu->setPosition(pos);
    addChild(menu, kHudButtonZ);
    if (!caption.empty()) {
        auto text = frameSprite(caption);
        text->setPosition(pos);
        addChild(text, kHudButtonZ + 1);
    }
    return menu;
}

void LevelScene::addButtons() {
    GameData* g = GameData::getInstance();
    Utils* u = Utils::getInstance();
    const float aspect = g->aspectFactor;
    const bool hasStars = g->totalStars > 0;
    // Language 0 gets no caption sprites on the buttons that test this.
    const bool captions = g->language != 0;

    // Sign-in and free video appear from smallLevel 2 on. Below that signRedPoint_ and
    // freeVideoMenu_ stay null, which later code has to check.
    if (g->smallLevel > 1) {
        Vec2 pos = u->setAbsoluteRightPos(kHudButtonX, kSignInY - aspect);
        Menu* menu = addHudButton("level_sign_btn.png",
                                  captions ? formatText("level_sign_img_%d.png", g->language) : "", kSignInButton, pos);
        menu->setEnabled(hasStars);
        // The point does more than decorate: updataData opens the sign-in by itself only while
        // signRedPoint_ is set.
        if (g->redSignIn) {
            signRedPoint_ = frameSprite("level_red_point.png");
            Size s = menu->getChildren().front()->getContentSize();
            // The offset from the button's centre is its size divided by 3.3, so a 99-wide button
            // has its point 30 to the right.
            signRedPoint_->setPosition(pos.x + s.width / kRedPointDivisor, pos.y + s.height / kRedPointDivisor);
            addChild(signRedPoint_, kHudButtonZ + 1);
        }

        pos = u->setAbsoluteRightPos(kHudButtonX, kFreeVideoY - aspect);
        freeVideoMenu_ =
            addHudButton("level_mf.png", formatText("level_mf_img_%d.png", g->language), kFreeVideoButton, pos);
        // This tag belongs to the menu and lets it be found among the layer's children; the item
        // inside keeps kFreeVideoButton for uiCallback.
        freeVideoMenu_->setTag(kFreeVideoMenuTag);
        freeVideoMenu_->setEnabled(g->totalStars >= 1 && g->redFreeVideo);
    }

    Menu* settings = addHudButton("level_setting_btn.png",
                                  captions && hasStars ? formatText("level_setting_img_%d.png", g->language) : "",
                                  kSettingsButton, u->setAbsoluteRightPos(kHudButtonX, kSettingsY));
    // Before the first star the button is hidden, and the caption above is passed empty because
    // hiding the menu would not hide it.
    settings->setVisible(hasStars);

    if (g->smallLevel > 3) {
        Menu* more = addHudButton("more_game_btn.png", captions ? formatText("more_game_img_%d.png", g->language) : "",
                                  kMoreGamesButton, u->setAbsoluteRightPos(kHudButtonX, kMoreGamesY));
        more->setEnabled(hasStars);
    }
}

void LevelScene::addSideToggle() {
    GameData* g = GameData::getInstance();
    // Builds one state of the toggle. The icon is created twice because a node can have just one
    // parent, and the normal and pressed backgrounds each need their own.
    auto state = [](const char* overlay) {
        auto bg = frameSprite("more_toggle.png");
        auto icon = frameSprite(overlay);
        icon->setPosition(bg->getContentSize().width / 2, bg->getContentSize().height / 2);
        bg->addChild(icon);
        auto bgPressed = frameSprite("more_toggle.png", true);
        auto iconPressed = frameSprite(overlay, true);
        iconPressed->setPosition(icon->getPosition());
        bgPressed->addChild(iconPressed);
        return MenuItemSprite::create(bg, bgPressed);
    };
    auto closed = state("open_image.png");
    auto open = state("close_image.png");
    // The order of the two items fixes the indices used elsewhere: 0 is folded, 1 is unfolded.
    sideToggle_ =
        MenuItemToggle::createWithCallback([this](Ref* sender) { toggleCallback(sender); }, {closed.get(), open.get()});
    Size s = closed->getContentSize();
    auto menu = Menu::createWithItem(sideToggle_);
    // Half the item's size from the visible origin sets the button flush in the bottom left
    // corner.
    menu->setPosition(Director::getInstance()->getVisibleOrigin() + Vec2(s.width / 2, s.height / 2));
    menu->setEnabled(g->totalStars > 0);
    addChild(menu, 6);

    toggleRedPoint_ = frameSprite("level_red_point.png");
    toggleRedPoint_->setPosition(Director::getInstance()->getVisibleOrigin() +
                                 Vec2(kToggleRedPointAt * s.width, kToggleRedPointAt * s.height));
    // The toggle starts folded, so the flags alone decide here.
    toggleRedPoint_->setVisible(anySideMenuRedPoint());
    addChild(toggleRedPoint_, 7);
}

// Does nothing until uiSkin has built both parts. While the menu is unfolded the point stays
// hidden, whatever the flags say.
void LevelScene::refreshToggleRedPoint() {
    if (!toggleRedPoint_ || !sideToggle_) return;
    toggleRedPoint_->setVisible(sideToggle_->getSelectedIndex() == 0 && anySideMenuRedPoint());
}

bool LevelScene::anySideMenuRedPoint() const {
    GameData* g = GameData::getInstance();
    return g->redAchievement || g->redKitchenUpgrade || g->redIngredientUpgrade || g->redRecipeMenu;
}

// Creates the countdown label and starts its one-second timer. The timer runs even when energy is
// full, so the countdown can reappear once some is spent.
void LevelScene::countDown() {
    GameData* g = GameData::getInstance();
    // A value of 60 would print as 04:60, so the first text shows 04:59. From the next tick
    // updataCount carries a 60 into the minutes instead.
    int seconds = g->powerSecondsLeft == 60 ? 59 : g->powerSecondsLeft;
    countLabel_ = Label::createWithBMFont("numFont/count_down_num.fnt", clockText(g->powerMinutesLeft, seconds));
    countLabel_->setAnchorPoint(Vec2::ANCHOR_MIDDLE_LEFT);
    countLabel_->setPosition(Utils::getInstance()->setAbsoluteRightPos(kCountLabelX, kCountLabelY - g->aspectFactor));
    addChild(countLabel_, 5);
    if (g->power >= g->powerMax) {
        countLabel_->setVisible(false);
        countBg_->setVisible(false);
        g->stopRefillClock(true);
    }
    schedule([this](float dt) { updataCount(dt); }, 1.0f, "updataCount");
}

// Copies the remaining time from GameData to the label each second; the time itself is not counted
// down here.
void LevelScene::updataCount(float) {
    GameData* g = GameData::getInstance();
    if (g->power < g->powerMax) {
        countLabel_->setVisible(true);
        countBg_->setVisible(true);
        int minutes = g->powerMinutesLeft, seconds = g->powerSecondsLeft;
        // Carries a full 60 seconds: 3 minutes and 60 seconds show as 04:00, and a negative minute
        // count shows as 05:00.
        if (seconds == 60) {
            minutes = minutes < 0 ? 5 : minutes + 1;
            seconds = 0;
        }
        countLabel_->setString(clockText(minutes, seconds));
        placeCountClock();
    } else {
        // Energy above the maximum is brought back to it on this tick.
        g->power = g->powerMax;
        // The visibility test makes the refill clock stop once, when energy becomes full, rather
        // than every second.
        if (countLabel_->isVisible()) {
            countLabel_->setVisible(false);
            countBg_->setVisible(false);
            g->stopRefillClock(true);
        }
    }
}

// Needs the label's current text, because its width decides both places. It starts from the design
// x and not from the label's present x, so repeated calls don't push the pair further left.
void LevelScene::placeCountClock() {
    // The clock stands just right of the time rather than left of it: on
    // narrow, tall screens the space left of the time belongs to level 10,
    // which the map's opening view puts right there. Where the screen's edge
    // leaves no room for the clock, the time moves in with it.
    constexpr float kClockGap = 4, kEdgeMargin = 6;
    const float labelX = Utils::getInstance()->setAbsoluteRightPos(kCountLabelX, 0).x;
    const float labelW = countLabel_->getContentSize().width * countLabel_->getScaleX();
    const float clockW = countBg_->getContentSize().width;
    Director* d = Director::getInstance();
    const float limit = d->getVisibleOrigin().x + d->getVisibleSize().width - kEdgeMargin;
    // How far the pair would pass the right limit. With the label at 544 and 60 wide, a 40-wide
    // clock and a limit of 634, the end is 648 and both move left by 14.
    const float shift = std::max(0.0f, labelX + labelW + kClockGap + clockW - limit);
    countLabel_->setPositionX(labelX - shift);
    // Half the clock's width is added because a sprite is positioned by its centre. In the same
    // example the centre lands on 614 and the right edge on 634.
    countBg_->setPositionX(labelX - shift + labelW + kClockGap + clockW / 2);
}

// Half-second tick. Conditions that fail now, such as another pop-up being open, are tried again
// on the next tick, so nothing has to signal that the way is clear.
void LevelScene::updataData(float) {
    GameData* g = GameData::getInstance();
    TopInformation::updataData();
    // The daily sign-in opens by itself once, when nothing else is showing
    // (it would cover a celebration or a screen the player is reading).
    if (SignInLayer::canSignIn && g->smallLevel > 0 && signRedPoint_ && !somethingShowsOverTheMap()) openSignIn();
    // A watched video stays pending while another reward pop-up is open;
    // its own reward opens once that one has closed.
    if (g->videoFinished) {
        // The reward pop-up is looked for among the running scene's direct children. With no
        // running scene the video stays pending as well.
        Scene* running = Director::getInstance()->getRunningScene();
        if (running && !running->getChildByTag(kRewardPopupTag)) {
            g->takeFinishedVideo();
            FreeLayer::open(FreeLayer::KIND_VIDEO);
            if (freeVideoMenu_) freeVideoMenu_->setEnabled(g->redFreeVideo);
        }
    }
}

bool LevelScene::somethingShowsOverTheMap() const {
    auto over = [](const Node* n) {
        return dynamic_cast<const PopupLayer*>(n) || dynamic_cast<const NewGuideLayer*>(n) ||
               dynamic_cast<const GetNew*>(n);
    };
    // Pop-ups open on the map layer or on its scene; their own pop-ups open on them.
    for (const auto& c : getChildren())
        if (over(c.get())) return true;
    // A layer not yet placed in a scene has no parent, and then its own children alone are
    // examined.
    if (const Node* scene = getParent())
        for (const auto& c : scene->getChildren())
            if (over(c.get())) return true;
    return false;
}

// Shared by the button and the automatic opening. Clearing signRedPoint_ is what keeps updataData
// from opening the screen again on this map.
void LevelScene::openSignIn() {
    auto signIn = SignInLayer::create();
    addChild(signIn, 30, kSignInTag);
    if (signRedPoint_) {
        signRedPoint_->removeFromParent();
        signRedPoint_.reset();
    }
}

// Handles a tap on a level button; the item's tag is the level number. Levels above maxLevel are
// ignored, as are taps during the short block after a panel was opened.
void LevelScene::levelCallback(Ref* sender) {
    GameData* g = GameData::getInstance();
    int n = static_cast<Node*>(sender)->getTag();
    if (n > g->maxLevel || g->currentLevel > kLastLevel || openingPanel_) return;
    // The tutorial's first step is about to show (its overlay takes every tap):
    // a panel opened in the moment before would cover the level it points at.
    if (g->guideStep == 1) return;
    // At tutorial step 2, tapping level 1 is the awaited action. The step advances and the overlay
    // is removed before the panel opens, or it would stay on top of it.
    if (n == 1 && g->guideStep == 2) {
        g->guideStep = 3;
        if (guide_) {
            guide_->removeFromParent();
            guide_.reset();
        }
    }
    g->playMyEffect("sound/buttondown.mp3", false);
    // The panel is created without arguments, so the chosen level has to be in GameData before
    // openPanel.
    g->currentLevel = n;
    g->fullHeartActive = false;
    openPanel();
}

// Opens the panel for GameData's currentLevel, on a tap or on return to the map. The flag set here
// makes levelCallback drop taps until isCanChecked clears it 0.25 seconds later, so a quick double
// tap doesn't stack two panels.
void LevelScene::openPanel() {
    openingPanel_ = true;
    auto panel = CheckedLayer::create();
    addChild(panel, 10, kPanelTag);
    scheduleOnce([this](float dt) { isCanChecked(dt); }, kPanelBlockTime, "isCanChecked");
}

void LevelScene::isCanChecked(float) {
    openingPanel_ = false;
}

void LevelScene::uiCallback(Ref* sender) {
    GameData* g = GameData::getInstance();
    g->playMyEffect("sound/buttondown.mp3", false);
    switch (static_cast<Node*>(sender)->getTag()) {
        case kSignInButton:
            openSignIn();
            break;
        case kSettingsButton:
            ImageControl::initImageResourse(25);
            addChild(SettingSoundLayer::create(), 16);
            break;
        case kFreeVideoButton:
            addChild(RewardHintLayer::create(), 15);
            break;
        case kMoreGamesButton:
            PlatfromBridge::getInstance()->openUrl(10000);
            break;
        default:
            break;
    }
}

void LevelScene::toggleCallback(Ref* sender) {
    GameData::getInstance()->playMyEffect("sound/buttondown.mp3", false);
    auto* toggle = static_cast<MenuItemToggle*>(sender);
    // The toggle has already switched when this runs, so index 1 means the player has just
    // unfolded the menu.
    if (toggle->getSelectedIndex() == 1) {
        addChild(LevelAddButton::create(), kHudButtonZ, kSideMenuTag);
        toggleRedPoint_->setVisible(false);
    } else {
        // The cast gives null when no side menu is present, and then there is nothing to close.
        if (auto* side = dynamic_cast<LevelAddButton*>(getChildByTag(kSideMenuTag))) side->close();
        toggleRedPoint_->setVisible(anySideMenuRedPoint());
    }
}

// Shows the tutorial overlay on the running scene at depth 50, not on this layer. The step is read
// when the timer fires, not when it was scheduled, and guide_ is kept so that levelCallback can
// remove the overlay.
void LevelScene::guideStep(float) {
    Scene* running = Director::getInstance()->getRunningScene();
    if (!running) return;
    auto guide = NewGuideLayer::create();
    guide->initGuideSkin(GameData::getInstance()->guideStep);
    running->addChild(guide, 50, kGuideTag);
    guide_ = guide;
}

void LevelScene::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    GameData* g = GameData::getInstance();
    auto* audio = AudioEngine::getInstance();
    // Music that is already playing is left alone, so coming to the map doesn't restart the track.
    if (g->musicOn && !audio->isBackgroundMusicPlaying()) {
        audio->setBackgroundMusicVolume(0.8f);
        audio->playBackgroundMusic("sound/backgroundMusic.mp3", true);
    }
    // The tutorial's first step takes precedence: the return below leaves mapReturnAction
    // unhandled and uncleared.
    if (g->guideStep == 1) {
        scheduleOnce([this](float dt) { guideStep(dt); }, 0.5f, "guideStep");
        return;
    }
    // Opens what was requested before the map was entered: 3 the ingredient upgrades, 2 the
    // kitchen upgrades, 1 the panel of the level already in currentLevel.
    switch (g->mapReturnAction) {
        case 3:
            addChild(UpgradeFoodLayer::create(), kUpgradePopupZ, UpgradeFoodLayer::kPopupId);
            break;
        case 2:
            addChild(UpgradeKitchenLayer::create(), kUpgradePopupZ, UpgradeKitchenLayer::kPopupId);
            break;
        case 1:
            openPanel();
            break;
        default:
            break;
    }
    // Cleared so that the request is served once and not at the next entry.
    g->mapReturnAction = 0;
}

// Opens the next chapter on the existing map: wakes the held-back frontier button, moves the lock
// 15 levels on and extends the scroll range.
void LevelScene::updataLock() {
    GameData* g = GameData::getInstance();
    for (auto& b : buttons_) {
        // A halo at opacity 0 marks the frontier button that the lock had disabled; buttons
        // without a halo are passed over.
        if (b->getHalo() && b->getHalo()->getOpacity() == 0) {
            b->getHalo()->setOpacity(255);
            b->setBtnEnabled(true);
        }
    }
    // A lock at 211 moves to 226, for example, which is also one of the levels whose lock stands
    // above its button. The new value is saved at once.
    g->lockLevel += 15;
    storeSaved(save_keys::kLockLv, g->lockLevel);
    // The lock moves to where a map built now would put it: at the button
    // of the new lock level.
    if (auto* lock = getLock()) {
        // Past the last button, as with 646, there is no place to move to, and the lock keeps its
        // position.
        if (g->lockLevel <= int(buttons_.size()))
            lock->setPositionY(lockYFor(g->lockLevel, buttons_[size_t(g->lockLevel - 1)]->getPosY()));
        lock->nextLockLevel();
    }
    // Must follow the move, since the limit is computed from the lock's new y.
    applyScrollLimit();
}

// The back key leaves the map for the welcome screen; other keys are ignored.
void LevelScene::onKeyReleased(KeyCode key, Event*) {
    if (!isBackKey(key)) return;
    routes::toWelcome();
}
