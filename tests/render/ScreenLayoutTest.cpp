// Every screen the player can see, in every language, at four window sizes
// (a narrow phone, a 16:9 phone, a tall phone and a 3:4 tablet): each is
// built as the game builds it, drawn on the real GL renderer, checked with
// ScreenLayout (text in its box, captions on their buttons, no overlapping
// buttons, nothing important off the screen) and its frame is saved. One
// contact sheet per window size and language, with a labelled thumbnail of
// each screen, goes to build/contact-sheets/WxH_LANG.png, the full frames to
// build/screens/WxH_LANG/, and the faults found to
// build/contact-sheets/WxH_LANG.faults.txt.

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/WelcomeScene.h"
#include "collections/AchievementData.h"
#include "collections/AchievementLayer.h"
#include "collections/CheckedEncyclopedia.h"
#include "collections/EncyclopediaLayer.h"
#include "collections/EncyclopediaTableView.h"
#include "collections/GetNew.h"
#include "core/ConfigXml.h"
#include "core/GameData.h"
#include "core/PlatfromBridge.h"
#include "core/ReadJson.h"
#include "core/SaveKeys.h"
#include "engine/core/ArmatureDataManager.h"
#include "engine/core/AudioEngine.h"
#include "engine/core/Clock.h"
#include "engine/core/FileUtils.h"
#include "engine/platform/desktop/SdlFontBackend.h"
#include "engine/text/BMFontConfiguration.h"
#include "host/VideoOverlay.h"
#include "kitchen/FoodMenuLayer.h"
#include "kitchen/FoodMenuTableView.h"
#include "kitchen/StudyChecked.h"
#include "kitchen/Studyed.h"
#include "kitchen/UpgradeFoodLayer.h"
#include "kitchen/UpgradeKitchenLayer.h"
#include "map/CheckedLayer.h"
#include "map/LevelAddButton.h"
#include "map/LevelScene.h"
#include "map/LockPopupLayer.h"
#include "map/SettingSoundLayer.h"
#include "map/SignInLayer.h"
#include "map/TopInformation.h"
#include "shift/AddTime.h"
#include "shift/ClosingLayer.h"
#include "shift/GamePauseLayer.h"
#include "shift/InGameScene.h"
#include "shift/NewGuideLayer.h"
#include "shift/PhoneLayer.h"
#include "shift/ReadyLayer.h"
#include "shop/EstimateLayer.h"
#include "shop/FreeLayer.h"
#include "shop/RewardHintLayer.h"
#include "shop/StoreLayer.h"
#include "shop/TopUpHintsLayer.h"
#include "tests/render/RenderHarness.h"
#include "tests/support/ScreenLayout.h"
#include "ui/ImageControl.h"
#include "ui/Utils.h"

using namespace engine;

namespace kelbotest {
namespace {

// Walks the game through its screens once per window size and language, photographing and checking
// each one. openMap(), openShift() and startedShift() begin from freshGame(), which throws away
// the singletons and the save folder, so one screen's state does not leak into the next. The
// screen is then arranged by hand and look() steps the clock, draws, reads the pixels back and
// adds to shots_ and faults_. writeSheet() turns those two lists into files, and only after that
// does the test report its faults. SetUp() must have resized the window and installed the font
// backend and virtual clock before any of this.
struct WindowSize {
    int w, h;
};
const WindowSize kWindows[] = {{540, 1168}, {720, 1280}, {1080, 2400}, {1536, 2048}};
// The game's language indices and their names.
const struct {
    // The game's own language number, which goes into the save and GameData. Param holds the
    // position in this table instead, so position 3 means index 21.
    int index;
    const char* code;
} kLanguages[] = {{0, "en"}, {1, "zh-CN"}, {9, "ja"}, {21, "zh-TW"}, {22, "th"}};

// The frames are drawn this tall (the window keeps the real window's shape,
// so the design area seen is the same; only the pixel count is smaller).
constexpr int kShotHeight = 692;
// Thumbnails on the contact sheets.
constexpr int kThumbHeight = 346;
constexpr int kSheetColumns = 8;
constexpr int kCaptionHeight = 30;
constexpr int kGap = 8;

// 2026-12-20 12:00 UTC: the day the save's calendar starts from.
constexpr int64_t kEpoch = 1797768000;

// The picture sets the loading scene and the shift's pop-ups keep loaded.
const int kAtlasSets[] = {1,  2,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 24, 26,
                          28, 29, 30, 31, 32, 33, 39, 42, 43, 44, 47, 48, 50, 51, 62, 63, 64, 65};

// Clears state that outlives a scene because it is static or a singleton. The raw pointers and the
// button list would otherwise still refer to nodes of a screen that has been dropped, so the
// running scene should be replaced before this is called.
void resetGame() {
    ConfigXml::resetInstance();
    GameData::resetInstance();
    ReadJson::resetInstance();
    PlatfromBridge::resetInstance();
    Utils::reset();
    ImageControl::reset();
    SignInLayer::resetStatics();
    AchievementData::reset();
    EncyclopediaTableView::resetLists();
    TopInformation::cash = TopInformation::money = TopInformation::power = nullptr;
    InGameScene::mFoodBtnList.clear();
    InGameScene::backToMap = nullptr;
}

std::string windowName(const WindowSize& w) {
    return std::to_string(w.w) + "x" + std::to_string(w.h);
}

struct Param {
    WindowSize window;
    int language;  // into kLanguages
};

std::string paramName(const ::testing::TestParamInfo<Param>& info) {
    std::string code = kLanguages[info.param.language].code;
    // GoogleTest accepts only letters, digits and underscores in a parameter name, so the hyphen
    // goes: "zh-CN" at 540 x 1168 becomes "540x1168_zhCN". The output folders use name_, which
    // keeps the hyphen.
    code.erase(std::remove(code.begin(), code.end(), '-'), code.end());
    return windowName(info.param.window) + "_" + code;
}

// Gives 4 windows times 5 languages, 20 runs. The loop bound is written out, so it has to change
// together with the length of kLanguages.
std::vector<Param> allParams() {
    std::vector<Param> out;
    for (const WindowSize& w : kWindows)
        for (int language = 0; language < 5; ++language) out.push_back({w, language});
    return out;
}

// Scales `src` into `dst` at (x, y) to `w` x `h` by box filtering.
void blitScaled(const Image& src, Image& dst, int x, int y, int w, int h) {
    for (int ty = 0; ty < h; ++ty)
        for (int tx = 0; tx < w; ++tx) {
            // The source span covered by one target pixel. Halving a 692-pixel height to 346 gives
            // rows 0 and 1 for ty = 0, rows 2 and 3 for ty = 1. When enlarging, the span could
            // round to nothing; the max() keeps at least one source pixel in it, so n is never
            // zero in the division below.
            int sx0 = tx * src.width / w, sx1 = std::max(sx0 + 1, (tx + 1) * src.width / w);
            int sy0 = ty * src.height / h, sy1 = std::max(sy0 + 1, (ty + 1) * src.height / h);
            int sum[4] = {0, 0, 0, 0}, n = 0;
            for (int sy = sy0; sy < sy1; ++sy)
                for (int sx = sx0; sx < sx1; ++sx, ++n) {
                    const uint8_t* p = src.pixel(sx, sy);
                    for (int c = 0; c < 4; ++c) sum[c] += p[c];
                }
            int dx = x + tx, dy = y + ty;
            // Pixels that fall outside the target are dropped, so a picture may hang over the
            // sheet's edge without writing past its memory.
            if (dx < 0 || dy < 0 || dx >= dst.width || dy >= dst.height) continue;
            uint8_t* q = dst.pixel(dx, dy);
            for (int c = 0; c < 3; ++c) q[c] = uint8_t(sum[c] / n);
            q[3] = 255;
        }
}

// Draws white-on-alpha text coverage onto `dst` in `colour`.
void blitText(const Image& text, Image& dst, int x, int y, const uint8_t colour[3]) {
    for (int ty = 0; ty < text.height; ++ty)
        for (int tx = 0; tx < text.width; ++tx) {
            int dx = x + tx, dy = y + ty;
            if (dx < 0 || dy < 0 || dx >= dst.width || dy >= dst.height) continue;
            // Only the text's alpha is read, as a blend weight: 0 keeps the sheet's pixel, 255
            // replaces it with the colour. The sheet's own alpha is left as it was.
            float a = text.pixel(tx, ty)[3] / 255.0f;
            uint8_t* q = dst.pixel(dx, dy);
            for (int c = 0; c < 3; ++c) q[c] = uint8_t(std::lround(q[c] * (1 - a) + colour[c] * a));
        }
}

// Faults that are the design's own arrangement, each with its reason. A
// fault line containing every piece of an entry is not counted.
const struct {
    // Substrings that must all occur in the fault line, in any order. The trailing space in
    // "Label#1 " matters: without it the entry would also excuse Label#10 and its like.
    std::vector<const char*> pieces;
    const char* reason;
} kByDesign[] = {
    {{"caption", "[level_locked_", "LockLayer/Label#1 "},
     "the chapter lock's picture and its level range are centred together with a gap of -30: they overlap"},
    {{"[label_box.png]/", "runs into"},
     "the shop's discount tag hangs over its pack's top-left corner, turned: it overlaps the card's edge"},
    {{"[label_box.png]/", "larger than its button"}, "the same discount tag, over the card's edge"},
};

bool byDesign(const std::string& fault) {
    for (const auto& e : kByDesign) {
        // Starts true and is cleared by the first piece not found, so an entry with no pieces
        // would excuse every fault.
        bool all = true;
        for (const char* piece : e.pieces) all = all && fault.find(piece) != std::string::npos;
        if (all) return true;
    }
    return false;
}

// Fixture holding one window and language for a whole walk. Its members collect the results of all
// screens, while the game state is rebuilt for each opened map or shift.
class ScreenLayoutTest : public RenderTest, public ::testing::WithParamInterface<Param> {
protected:
    struct Shot {
        std::string name;
        Image image;
        // Counts only the faults that byDesign() does not excuse, so it agrees with what this
        // screen added to faults_.
        int faults = 0;
    };

    void SetUp() override {
        RenderTest::SetUp();
        if (!platform_) return;
        const WindowSize& w = GetParam().window;
        // Keeps the window's proportions at the fixed height: 540 x 1168 gives 692 * 540 / 1168 =
        // 319.9, so 320 pixels wide, and 1536 x 2048 gives 519.
        shotW_ = int(std::lround(double(kShotHeight) * w.w / w.h));
        platform_->setWindowSize(shotW_, kShotHeight);
        std::vector<PlatformEvent> events;
        // The resize has to pass through the event queue before the drawable size asked for below
        // can be relied on.
        for (int i = 0; i < 5; ++i) platform_->pollEvents(events);
        int dw = 0, dh = 0;
        platform_->getDrawableSize(dw, dh);
        ASSERT_EQ(dw, shotW_) << "the window could not be resized";
        ASSERT_EQ(dh, kShotHeight);
        // The view sees the real window size: the visible design area is the
        // one the game shows in such a window.
        view_->setFrameSize(float(w.w), float(w.h));
        view_->setDesignResolutionSize(640, 1385, ResolutionPolicy::FIXED_HEIGHT);
        // The window system takes the new size over a few frames: until then
        // a frame would fill only the window's old width.
        Director* d = Director::getInstance();
        // One unit larger than the visible area on each side, so rounding at the borders cannot
        // leave a dark column that fillsWindow() would take for an unfilled window.
        auto white = LayerColor::create(Color4B::WHITE, d->getVisibleSize().width + 2, d->getVisibleSize().height + 2);
        white->setPosition(d->getVisibleOrigin() - Vec2(1, 1));
        scene()->addChild(white.get());
        bool filled = fillsWindow();
        // Gives the window system up to 30 more frames, stopping at the first one that reaches the
        // edge.
        for (int i = 0; i < 30 && !filled; ++i) {
            platform_->pollEvents(events);
            filled = fillsWindow();
        }
        white->removeFromParent();
        ASSERT_TRUE(filled) << "frames do not fill the resized window";
        Label::setFontBackend(std::make_unique<SdlFontBackend>());
        Clock::useVirtual(kEpoch);
        name_ = windowName(w) + "_" + kLanguages[GetParam().language].code;
        const std::string build = KELBO_BINARY_DIR;
        shotDir_ = build + "/screens/" + name_;
        sheetDir_ = build + "/contact-sheets";
        // Frame files carry their position in the walk, so frames left from an earlier run with a
        // different order would mix with the new ones. The sheet folder is shared by all the runs
        // and is therefore not emptied.
        std::filesystem::remove_all(shotDir_);
        std::filesystem::create_directories(shotDir_);
        std::filesystem::create_directories(sheetDir_);
    }
    void TearDown() override {
        // Undoes SetUp() in the static parts of the engine, which the next test in this process
        // shares: the clock, the font backend and the window size. The save folder of the last
        // freshGame() is deleted here, as no later call will do it.
        if (platform_) {
            resetGame();
            Clock::useSystem();
            Label::setFontBackend(nullptr);
            if (!saveDir_.empty()) std::filesystem::remove_all(saveDir_);
            platform_->setWindowSize(kFrameW, kFrameH);
        }
        RenderTest::TearDown();
    }

    // Whether a frame of the running scene (all white) reaches the window's right edge.
    bool fillsWindow() {
        Director::getInstance()->mainLoop(0);
        platform_->present();
        Image img;
        // A frame of the wrong width is rejected first, since its last column would not be the
        // window's edge.
        if (!renderer()->readFramePixels(img) || img.width != shotW_) return false;
        // Samples the last column on every 16th row, 44 pixels in a 692-pixel frame. The scene is
        // white there, so a red value under 200 means that the frame stopped short.
        for (int y = 0; y < img.height; y += 16)
            if (img.pixel(img.width - 1, y)[0] < 200) return false;
        return true;
    }

    // A new save and every game singleton at first use, with the player at
    // `frontier` (levels before it with three stars).
    GameData* freshGame(int frontier = 6) {
        // The old screen is swapped for an empty scene and stepped three times before the
        // singletons go, so that its nodes do not run on against reset state.
        Director::getInstance()->replaceScene(Scene::create().get());
        settle(0.05f);
        resetGame();
        if (!saveDir_.empty()) std::filesystem::remove_all(saveDir_);
        // mkdtemp() overwrites the X characters in place, so the template must be a writable array
        // and not a string literal.
        char templ[] = "/tmp/kelbo_layout_XXXXXX";
        EXPECT_NE(mkdtemp(templ), nullptr);
        saveDir_ = templ;
        // The writable path has to point at the new folder before the first loadSaved() below, or
        // the save would be looked for in the previous folder.
        FileUtils::getInstance()->setWritablePath(saveDir_);
        FileUtils::getInstance()->setSearchPaths({KELBO_RESOURCE_DIR, KELBO_SOURCE_DIR "/content"});
        loadSaved(save_keys::kEnd);  // the first read makes the save file
        // The language has been chosen and today's calendar claimed, so no
        // pop-up opens by itself over the screen looked at.
        storeSaved(save_keys::kIsSetLanguageSelf, 1);
        storeSaved(save_keys::kIsSetLanguage, 1);
        storeSaved(save_keys::kLanguage, language());
        // The date is computed from the virtual clock, so it counts as today whatever day the test
        // really runs. The sign-in screen stores 0 here to get the opposite case.
        storeSaved(save_keys::kDate, SignInLayer::dateNumber(Clock::localTime(Clock::now())));
        for (int set : kAtlasSets) ImageControl::initImageResourse(set);
        GameData* g = GameData::getInstance();
        g->language = language();
        // The title screen works this out at every start; screens built
        // here without it would sit as on a short screen.
        g->aspectFactor = Utils::getInstance()->getAspectRatioCount();
        g->effectsOn = false;
        g->musicOn = false;
        g->powerMax = 18;
        g->power = 15;  // the energy countdown shows on the map
        g->money = 2500;
        g->cash = 40;
        g->lockLevel = 31;
        // Comes before reach(), which writes into levelStars by level number.
        g->initAllStarVec(630);
        reach(frontier);
        return g;
    }
    // Puts the player at level n with three stars on each of the three stages before it. For n = 6
    // that makes smallLevel 15 and totalStars 5 * 3 * 3 = 45. It writes GameData only, not the
    // save.
    static void reach(int n) {
        GameData* g = GameData::getInstance();
        g->maxLevel = n;
        g->smallLevel = (n - 1) * 3;
        g->totalStars = 0;
        // Moves the lock to the first chapter border beyond n, chapters being 15 levels long: n =
        // 40 gives (39 / 15 + 1) * 15 + 1 = 46, and n = 412 gives 421. At n = 31 the lock stays at
        // 31, which is what the lock pop-up screen needs.
        if (n > g->lockLevel) g->lockLevel = ((n - 1) / 15 + 1) * 15 + 1;
        for (int level = 1; level < n; ++level)
            for (int stage = 0; stage < 3; ++stage) {
                g->levelStars[level - 1][stage] = 3;
                g->totalStars += 3;
            }
    }
    // Steps the game `seconds` without drawing.
    static void settle(float seconds) {
        Director* d = Director::getInstance();
        // Fixed steps of a sixtieth of a second make the walk independent of the machine's speed.
        // Adding 0.5 rounds the count, so 1.5 seconds is 90 steps and 1.0f / 60 is exactly one.
        for (int i = 0; i < int(seconds * 60 + 0.5f); ++i) d->step(1.0f / 60);
    }
    // Depth-first search that tests a node before its children and returns the first match, or
    // null. The result is a plain pointer, valid only while the node stays in the tree.
    template <class T>
    static T* findIn(Node* root) {
        if (!root) return nullptr;
        if (auto* t = dynamic_cast<T*>(root)) return t;
        for (const auto& c : root->getChildren())
            if (T* t = findIn<T>(c.get())) return t;
        return nullptr;
    }
    // Same search, but a node counts only if it is a MenuItem as well as carrying the tag, because
    // other kinds of node may use the same number.
    static MenuItem* itemTagged(Node* root, int tag) {
        if (!root) return nullptr;
        if (auto* item = dynamic_cast<MenuItem*>(root); item && item->getTag() == tag) return item;
        for (const auto& c : root->getChildren())
            if (MenuItem* m = itemTagged(c.get(), tag)) return m;
        return nullptr;
    }
    static int language() { return kLanguages[GetParam().language].index; }
    static Scene* running() { return Director::getInstance()->getRunningScene(); }

    LevelScene* openMap(int frontier = 6) {
        freshGame(frontier);
        Director::getInstance()->replaceScene(LevelScene::createScene().get());
        settle(1.5f);
        return map();
    }
    // Looked up afresh on each call, since every openMap() replaces the layer. Null when another
    // kind of scene is running.
    static LevelScene* map() {
        return running() ? dynamic_cast<LevelScene*>(running()->getChildByTag(LevelScene::kTag)) : nullptr;
    }
    // A pop-up on the map layer, as the map's buttons open them.
    template <class T>
    T* onMap(RefPtr<T> popup, int tag = -1) {
        // With no map the pop-up is not attached and null comes back. Otherwise the map keeps it
        // alive after the RefPtr parameter ends, so the returned pointer lasts as long as the
        // pop-up stays on the map.
        if (!map() || !popup) return nullptr;
        map()->addChild(popup.get(), 10, tag);
        return popup.get();
    }
    InGameScene* openShift(int level, int stage, int frontier = 0) {
        // A frontier of 0 means "derive it from the level". The minimum of 2 makes level 1 a level
        // already passed, with three stars, even when level 1 itself is opened.
        GameData* g = freshGame(frontier ? frontier : std::max(level, 2));
        g->currentLevel = level;
        g->levelStage = stage;
        // The level, the stage and this list are set before the scene is created, because the
        // scene starts from what GameData holds; freshGame() has just emptied it.
        g->drinkAndGuestList(level, stage);
        Director::getInstance()->replaceScene(InGameScene::createScene().get());
        settle(0.1f);
        return shift();
    }
    // The running shift after it has started play.
    InGameScene* startedShift(int level, int stage) {
        InGameScene* s = openShift(level, stage);
        // Waits frame by frame for the shift to schedule "clock", its sign that play has begun,
        // and gives up after 900 frames, which is 15 game seconds. The four seconds after it let
        // the shift get going before the frame is taken.
        for (int i = 0; i < 900 && s && !s->isScheduled("clock"); ++i) settle(1.0f / 60);
        settle(4.0f);
        // Asks again instead of returning s, so the caller gets the layer that is running after
        // those steps, or null if there is none.
        return shift();
    }
    static InGameScene* shift() {
        return running() ? dynamic_cast<InGameScene*>(running()->getChildByTag(InGameScene::kLayerTag)) : nullptr;
    }

    // Draws the screen as it stands, checks it and keeps its frame.
    void look(const std::string& screen, float seconds = 1.5f) {
        settle(seconds);
        // settle() does not draw, so one frame is drawn here, and the layout check runs on the
        // same unmoved state. The picture and the faults therefore describe the same moment.
        Director::getInstance()->drawScene();
        platform_->present();
        Shot shot;
        shot.name = screen;
        EXPECT_TRUE(renderer()->readFramePixels(shot.image)) << screen;
        LayoutReport report = ScreenLayout::check(name_ + " " + screen, language());
        for (const std::string& f : report.faults)
            if (!byDesign(f)) {
                faults_.push_back(f);
                ++shot.faults;
            }
        char number[8];
        // Numbers the frames from 01 in walk order. writeSheet() counts its captions the same way,
        // so a thumbnail leads straight to its full-size file.
        std::snprintf(number, sizeof number, "%02zu_", shots_.size() + 1);
        if (!shot.image.empty()) imagecodec::savePNG(shot.image, shotDir_ + "/" + number + fileName(screen) + ".png");
        shots_.push_back(std::move(shot));
    }
    static std::string fileName(std::string s) {
        // Each character other than a letter or digit becomes an underscore: "map, level 3" turns
        // into "map__level_3". The cast is needed because isalnum() is undefined for negative char
        // values.
        for (char& c : s)
            if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return s;
    }

    // Every screen, with the faults found and the contact sheet written.
    void walkAllScreens();
    void writeSheet();

    // Width in pixels of the resized window. fillsWindow() compares frames with it and
    // writeSheet() takes the thumbnails' shape from it.
    int shotW_ = 0;
    std::string name_, shotDir_, sheetDir_, saveDir_;
    std::vector<Shot> shots_;
    // Fault lines of all the screens in walk order, without the excused ones. They go to the text
    // file and then become test failures.
    std::vector<std::string> faults_;
};

void ScreenLayoutTest::walkAllScreens() {
    // ---- before the map
    freshGame(1);
    Director::getInstance()->replaceScene(WelcomeScene::createScene().get());
    look("welcome", 2.5f);
    // On the first start the welcome screen asks for the language.
    freshGame(1);
    storeSaved(save_keys::kIsSetLanguageSelf, 0);
    Director::getInstance()->replaceScene(WelcomeScene::createScene().get());
    look("welcome, first start", 2.5f);
    if (auto* settings = findIn<SettingSoundLayer>(running())) {
        // The notice speaks the language being chosen: picking this walk's
        // own language shows each language's notice in its own walk.
        settings->createTip(language());
        look("language restart prompt");
    } else {
        ADD_FAILURE() << "no language choice on the first start";
    }

    // ---- the map and what opens on it
    openMap(3);
    look("map, level 3");
    openMap(9);
    look("map, level 9");
    openMap(412);
    look("map, level 412");

    openMap(6);
    if (map() && map()->getSideToggle()) map()->getSideToggle()->activate();
    look("side menu");

    openMap(6);
    // Level 5 is the last one that a frontier of 6 has given three stars.
    GameData::getInstance()->currentLevel = 5;
    onMap(CheckedLayer::create(), LevelScene::kPanelTag);
    look("level panel");

    openMap(31);
    if (auto lock = LockPopupLayer::create()) {
        lock->initSkin(31);
        onMap(lock);
    }
    look("lock pop-up");

    // A day without a claim yet: the map opens the calendar by itself.
    freshGame(6);
    storeSaved(save_keys::kDate, 0);
    Director::getInstance()->replaceScene(LevelScene::createScene().get());
    look("sign-in", 2.5f);
    EXPECT_NE(findIn<SignInLayer>(running()), nullptr) << "the calendar opens on a new day";

    for (int tab = 0; tab < 3; ++tab) {
        openMap(40);
        auto menu = FoodMenuLayer::create();
        menu->mulitplexSkin(tab, 0);
        onMap(menu);
        look("recipe menu, tab " + std::to_string(tab + 1));
    }
    {
        openMap(40);
        // menuLists belongs to GameData, which openMap() has just reset, so the lists are filled
        // before they are searched.
        FoodMenuTableView::initAoFoodMenu();
        auto& lists = GameData::getInstance()->menuLists;
        const FoodMenu* learned = nullptr;
        const FoodMenu* fresh = nullptr;
        for (const FoodMenu& e : lists[0]) {
            if (!learned && (e.state == FoodMenuTableView::STATE_LEARNED || e.state == FoodMenuTableView::STATE_COOKED))
                learned = &e;
            if (!fresh && e.state == FoodMenuTableView::STATE_NEW) fresh = &e;
        }
        // Prefers a recipe already learned and falls back to a new one, so the card can be shown
        // in either case.
        const FoodMenu* cardEntry = learned ? learned : fresh;
        auto menu = FoodMenuLayer::create();
        menu->mulitplexSkin(0, 0);
        onMap(menu);
        if (cardEntry) {
            // Works on a copy, so showing a new recipe as learned leaves the menu's own list
            // unchanged.
            FoodMenu entry = *cardEntry;
            entry.state = FoodMenuTableView::STATE_LEARNED;
            auto card = StudyChecked::create();
            card->initSkin(entry);
            menu->addChild(card.get(), FoodMenuTableView::kCheckedZ);
        }
        look("recipe card");
        EXPECT_NE(cardEntry, nullptr) << "a recipe for the card";
    }
    {
        openMap(40);
        FoodMenuTableView::initAoFoodMenu();
        int newDish = 0;
        for (const FoodMenu& e : GameData::getInstance()->menuLists[0])
            if (e.state == FoodMenuTableView::STATE_NEW) {
                newDish = e.dishId;
                break;
            }
        auto menu = FoodMenuLayer::create();
        // Passing a dish number instead of 0 is what sets this apart from the plain recipe menu:
        // the Studyed layer searched for below has to come from it.
        menu->mulitplexSkin(0, newDish);
        onMap(menu);
        look("learning celebration", 3.0f);
        EXPECT_NE(newDish, 0) << "a new recipe to learn";
        // A tap reveals the banner, the name, the stars and the OK button.
        MenuItem* tap = itemTagged(findIn<Studyed>(running()), Studyed::kTapTag);
        // A failed ASSERT returns from walkAllScreens() only. The later screens are then missing,
        // but the test still writes the sheet from the shots taken so far.
        ASSERT_NE(tap, nullptr) << "the celebration's tap-anywhere button";
        tap->activate();
        look("learning celebration, revealed", 2.0f);
    }

    openMap(40);
    onMap(UpgradeKitchenLayer::create());
    look("kitchen upgrades");
    openMap(40);
    onMap(UpgradeFoodLayer::create());
    look("ingredient upgrades");

    openMap(40);
    AchievementData::getInstance()->aoAchievementInit();
    onMap(AchievementLayer::create());
    look("achievements");

    for (int tab = 0; tab < EncyclopediaLayer::kTabCount; ++tab) {
        openMap(40);
        EncyclopediaTableView::initAoEncyclopedia();
        auto* layer = onMap(EncyclopediaLayer::create());
        settle(1.0f);
        // The first tab is looked at as the layer opens; the others are pressed as a player would,
        // after a second for the layer to come in.
        if (layer && tab > 0 && layer->getTab(tab)) layer->getTab(tab)->activate();
        look("encyclopedia, tab " + std::to_string(tab + 1));
    }
    {
        int k = 0;
        // Holds the addresses of the static lists and not their contents, because each openMap()
        // resets them and initAoEncyclopedia() fills them again inside the loop.
        for (const auto* list :
             {&EncyclopediaTableView::aoCuisine, &EncyclopediaTableView::aoMaterial, &EncyclopediaTableView::aoTool}) {
            openMap(40);
            EncyclopediaTableView::initAoEncyclopedia();
            // Counted before the empty check, so a list that is skipped does not shift the numbers
            // of the cards after it.
            ++k;
            if (list->empty()) {
                ADD_FAILURE() << "an empty encyclopedia list";
                continue;
            }
            auto detail = CheckedEncyclopedia::create();
            detail->initSkin(*list, list->front().id);
            onMap(detail);
            look("encyclopedia card " + std::to_string(k));
        }
    }
    for (int state : {NEW_STATE_ACHIEVEMENT, NEW_STATE_ENCYCLOPEDIA}) {
        openMap(40);
        auto banner = GetNew::create();
        banner->initSkin(state);
        // Goes on the scene itself rather than on the map layer, high enough at 1000 to lie over
        // whatever the map shows.
        running()->addChild(banner.get(), 1000);
        look(state == NEW_STATE_ACHIEVEMENT ? "achievement banner" : "encyclopedia banner", 1.5f);
    }

    for (int kind = 1; kind <= StoreLayer::kPageCount; ++kind) {
        openMap(40);
        onMap(StoreLayer::create(kind));
        look("shop, page " + std::to_string(kind));
    }
    for (int kind : {TopUpHintsLayer::kCashKind, TopUpHintsLayer::kCoinKind, TopUpHintsLayer::kEnergyKind}) {
        openMap(40);
        auto hint = TopUpHintsLayer::create();
        hint->initSkin(kind);
        onMap(hint);
        look("top-up hint " + std::to_string(kind));
    }
    for (int kind : {FreeLayer::KIND_NO_VIDEO, FreeLayer::KIND_VIDEO, FreeLayer::KIND_NO_ENERGY}) {
        openMap(40);
        auto reward = FreeLayer::create();
        reward->initSkin(kind);
        running()->addChild(reward.get(), FreeLayer::kZOrder, FreeLayer::kTag);
        look("free reward " + std::to_string(kind));
    }
    openMap(40);
    onMap(EstimateLayer::create());
    look("rating prompt");
    openMap(40);
    running()->addChild(RewardHintLayer::create().get(), 15);
    look("video hint");
    openMap(40);
    VideoOverlay::show(6, [] {});
    look("video stand-in", 2.0f);

    // ---- shifts
    startedShift(1, 1);
    look("shift 1-1 with its tutorial");
    startedShift(2, 1);
    look("shift 2-1");
    startedShift(6, 1);
    look("shift 6-1");
    startedShift(600, 3);
    look("shift 600-3");
    for (int step : {1, 3, 6, 9, 11, 14, 16, 18, 20, 22}) {
        openShift(1, 1);
        settle(1.0f);
        // Set to the same step as the guide layer built next, so GameData and the layer agree on
        // where the tutorial stands.
        GameData::getInstance()->guideStep = step;
        auto guide = NewGuideLayer::create();
        guide->initGuideSkin(step);
        if (shift()) shift()->addChild(guide.get(), 100);
        look("tutorial step " + std::to_string(step));
    }
    GameData::getInstance()->guideStep = 0;

    if (startedShift(2, 1)) {
        shift()->addChild(GamePauseLayer::create().get(), 40, GamePauseLayer::kTag);
        look("pause");
    }
    if (startedShift(2, 1)) {
        shift()->addChild(AddTime::create().get(), 30);
        look("extra time");
    }
    if (startedShift(6, 1)) {
        shift()->addChild(PhoneLayer::create().get(), 50);
        look("phone, level 6");
    }
    for (bool won : {true, false}) {
        // Without a running shift there is nothing to lay the result over, so that outcome is
        // passed over and the other one still gets its turn.
        if (!startedShift(2, 1)) continue;
        auto result = ClosingLayer::create();
        running()->addChild(result.get(), ClosingLayer::kZOrder);
        if (won)
            result->initSkin(3, 20, 10, 0);
        else
            result->initSkin(0, 0, 5, 3);
        look(won ? "result, won" : "result, failed", 4.0f);
    }
    if (openShift(5, 2)) {
        settle(3.0f);
        auto intro = ReadyLayer::create();
        intro->initSkin(104, 50, 7, 2);
        shift()->addChild(intro.get(), 50);
        look("lucky-find intro", 2.5f);
    }
}

void ScreenLayoutTest::writeSheet() {
    if (shots_.empty()) return;
    // Thumbnails keep the frame's shape: a 320-pixel frame becomes 160 wide, a cell 168 and the
    // whole sheet 8 * 168 + 8 = 1352.
    const int thumbW = int(std::lround(double(kThumbHeight) * shotW_ / kShotHeight));
    const int cellW = thumbW + kGap, cellH = kThumbHeight + kCaptionHeight + kGap;
    // Rounds up, so that 9 shots take 2 rows and the last, partly filled row has space on the
    // sheet.
    const int rows = int((shots_.size() + kSheetColumns - 1) / kSheetColumns);
    const int titleH = 40;
    Image sheet = solidImage(kSheetColumns * cellW + kGap, titleH + rows * cellH + kGap, 34, 36, 42, 255);
    FontBackend* fonts = Label::getFontBackend();
    const uint8_t white[3] = {240, 240, 240}, red[3] = {255, 110, 90};
    TextStyle title;
    title.fontSize = 22;
    Image text;
    // The sheet is still written when there is no font backend or a text cannot be rendered; only
    // the lettering is left out.
    if (fonts && fonts->render(name_ + ": " + std::to_string(faults_.size()) + " layout faults", title, 1, text))
        blitText(text, sheet, kGap, 8, faults_.empty() ? white : red);
    TextStyle caption;
    caption.fontSize = 13;
    caption.maxWidth = float(thumbW);
    for (size_t i = 0; i < shots_.size(); ++i) {
        // Fills the rows from left to right: shot index 9 lands in column 1 of row 1.
        int x = kGap + int(i % kSheetColumns) * cellW, y = titleH + int(i / kSheetColumns) * cellH;
        if (!shots_[i].image.empty()) blitScaled(shots_[i].image, sheet, x, y, thumbW, kThumbHeight);
        std::string label = std::to_string(i + 1) + " " + shots_[i].name;
        if (shots_[i].faults) label += " (" + std::to_string(shots_[i].faults) + ")";
        if (fonts && fonts->render(label, caption, 1, text))
            blitText(text, sheet, x, y + kThumbHeight + 2, shots_[i].faults ? red : white);
    }
    EXPECT_TRUE(imagecodec::savePNG(sheet, sheetDir_ + "/" + name_ + ".png"));
    // Opening the stream empties an older file, so a run without faults leaves an empty list and
    // not the previous one.
    std::ofstream out(sheetDir_ + "/" + name_ + ".faults.txt");
    for (const std::string& f : faults_) out << f << "\n";
}

TEST_P(ScreenLayoutTest, EveryScreenFitsTheWindow) {
    walkAllScreens();
    writeSheet();
    // Reported last and one by one, after the sheet is on disk, so a failing run still leaves its
    // pictures and names each fault separately.
    for (const std::string& f : faults_) ADD_FAILURE() << f;
}

INSTANTIATE_TEST_SUITE_P(Windows, ScreenLayoutTest, ::testing::ValuesIn(allParams()), paramName);

}  // namespace
}  // namespace kelbotest
