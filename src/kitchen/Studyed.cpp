/*
 * Runs the recipe-learned celebration as a chain of callbacks. initSkin stores the entry and
 * starts the flash, whose action sequence ends in dropDish; the drop's own sequence starts the
 * smoke at the landing and ends in dropFinished. Only then does a tap count, and that tap builds
 * the banner, OK button, ray and stars. OK is the single point where the recipe is learned and
 * saved, so closing the pop-up earlier leaves the dish new. Each stage relies on the entry, tab
 * and content panel set before it.
 */
#include "kitchen/Studyed.h"

#include <cstdio>
#include <string>
#include <vector>

#include "collections/AchievementData.h"
#include "core/ConfigXml.h"
#include "core/GameData.h"
#include "core/SaveKeys.h"
#include "engine/actions/Action.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/core/ArmatureDataManager.h"
#include "engine/core/Director.h"
#include "engine/scene/Armature.h"
#include "engine/text/Label.h"
#include "kitchen/FoodMenuTableView.h"
#include "shift/NewGuideLayer.h"
#include "ui/ActionUtil.h"
#include "ui/ImageControl.h"
#include "ui/LabelTool.h"
#include "ui/TextFormat.h"
#include "ui/Utils.h"

using namespace engine;

namespace {

constexpr int kImageSet = 37;  // "studyed"
// Paths without extension: init adds .png, .plist and .xml to each. addArmature uses the armature
// names instead, so these must be registered before an effect plays.
const char* const kArmatureFiles[] = {"gl/Guangquan_1008", "gl/Shanliang_1008", "gl/Yyanwudonghua_1007new"};
const char* const kTitleFont = "fonts/BRLNSDB.TTF";
const char* const kLandedSound = "sound/csfzzzs_xxh.mp3";
const char* const kTapSound = "sound/xhxcs_djh.mp3";
constexpr int kFirstDish = 1001;
constexpr int kGuideStepAfterFirstDish = 10;
// Tutorial steps of the celebration: the new recipe (advanced by the tap
// that reveals it), then the OK button. Any recipe step before them that
// is still pending when the dish lands is taken over here.
constexpr int kGuideFirstRecipeStep = 4, kGuideNewRecipe = 8, kGuideTapOk = 9;
constexpr int kGuideZ = 50;

// One drop step lasts a sixtieth of a second, so the 27 steps take 0.45 s.
constexpr float kStepTime = 1.0f / 60;
// The drop: design y (less 50) and x/y scale of the dish at each step.
const float kDropY[Studyed::kDropSteps] = {1022, 980, 876, 791, 729, 681, 654, 646, 568, 611, 652, 702, 753, 803,
                                           855,  822, 786, 750, 719, 686, 586, 617, 647, 616, 617, 619, 617};
const float kDropScale[Studyed::kDropSteps][2] = {
    {1.22f, 2.67f}, {1.18f, 2.5f},  {1.17f, 2.42f}, {1.15f, 2.34f}, {1.14f, 2.26f}, {1.12f, 2.18f}, {1.11f, 2.1f},
    {1.09f, 2.02f}, {1.86f, 0.96f}, {1.57f, 1.38f}, {1.28f, 1.81f}, {1.25f, 2.0f},  {1.22f, 2.19f}, {1.19f, 2.38f},
    {1.16f, 2.57f}, {1.15f, 2.57f}, {1.14f, 2.58f}, {1.13f, 2.58f}, {1.12f, 2.59f}, {1.11f, 2.59f}, {1.78f, 1.12f},
    {1.5f, 1.39f},  {1.23f, 1.67f}, {1.38f, 1.39f}, {1.38f, 1.39f}, {1.39f, 1.4f},  {1.4f, 1.4f}};
// Added to each kDropY value: the first, 1022 + 50 = 1072, equals the y of kDropStart, so the
// first step fades the dish in without moving it.
constexpr float kDropYOffset = 50;
const Vec2 kDropStart(320, 1072);

const Vec2 kSmokePos(320, 670);
const Vec2 kBannerPos(320, 1055);
const Vec2 kNamePos(320, 970);
const Vec2 kOkPos(320, 422);
const Vec2 kSpinPos(320, 689);
constexpr float kSpinScale = 1.7f;
constexpr float kSpinPeriod = 5;
constexpr float kStarsY = 502;
constexpr float kStarSpacing = 1.05f;

// Turns design coordinates into screen positions; backgroundSkin does not use it because it works
// from the visible area.
Vec2 pos(const Vec2& design) { return Utils::getInstance()->setAbsolutePos(design); }
Vec2 pos(float x, float y) { return Utils::getInstance()->setAbsolutePos(x, y); }

// Plays the armature's first animation straight away. If it can't be created the result is null
// and nothing is added; callers here ignore the result, so the celebration goes on without that
// effect.
RefPtr<Armature> addArmature(const char* name, const Vec2& at, Node* parent, int z) {
    auto a = Armature::create(name);
    if (!a) return nullptr;
    a->setPosition(at);
    a->getAnimation()->playWithIndex(0);
    parent->addChild(a, z);
    return a;
}

}  // namespace

bool Studyed::studyDish(int tab, int dishId) {
    GameData* g = GameData::getInstance();
    if (tab < 0 || tab >= int(g->menuLists.size()) || dishId == 0) return false;
    // Taken by reference so that the state in the shared menu list changes along with the save.
    // With a copy, the list would still show the dish as new until it was loaded again.
    for (auto& e : g->menuLists[tab]) {
        if (e.dishId != dishId) continue;
        // Learning raises the state by one step, from new to learned only.
        if (e.state != FoodMenuTableView::STATE_NEW) return false;
        e.state += 1;
        storeSavedAt(save_keys::kStudyState, e.state, dishId);
        if (dishId == kFirstDish) g->guideStep = kGuideStepAfterFirstDish;
        return true;
    }
    return false;
}

// the flash and the drop are its entry
Studyed::Studyed() : PopupLayer(PopupStyle().enter(PopupEntry::kNone).atlas({kImageSet}).skinLater()) {}

RefPtr<Studyed> Studyed::create() {
    return make<Studyed>();
}

Studyed::~Studyed() = default;

// Keeps the base's top panel in content, to which the later stages attach their nodes, and
// registers the armature files before any stage asks for an armature by name.
bool Studyed::init() {
    if (!PopupLayer::init()) return false;
    content = getTopLayer();
    for (const char* f : kArmatureFiles) {
        std::string base(f);
        ArmatureDataManager::getInstance()->addArmatureFileInfo(base + ".png", base + ".plist", base + ".xml");
    }
    return true;
}

// The entry is copied, so later changes to the caller's object don't reach the celebration, and
// the RefPtr keeps the table view alive until OK. The fields are set first because the flash's
// callback reads them later.
void Studyed::initSkin(const FoodMenu& e, FoodMenuTableView* view, int tabIndex) {
    entry = e;
    tableView = view;
    tab = tabIndex;
    backgroundSkin();
    flashSkin();
    beginEntry();
}

void Studyed::backgroundSkin() {
    Director* d = Director::getInstance();
    Vec2 origin = d->getVisibleOrigin();
    Size size = d->getVisibleSize();
    Vec2 centre(origin.x + size.width / 2, origin.y + size.height / 2);
    float right = origin.x + size.width;
    Utils* u = Utils::getInstance();
    auto bg = u->addSpriteFrame("studyed_bg.png", centre, content, 0);
    // Stretches the width only, by the right edge over the 640 design width: an edge at 720 gives
    // 1.125. The height keeps its scale.
    bg->setScaleX(right / 640);
    // The decorations are placed in plain points.
    auto probe = Sprite::createWithSpriteFrameName("studyed_hw.png");
    // The sprite's own width sets the margins: with a width of 100, the outer two sit 60 points in
    // from the left and right edges, and the third 10 points right of the centre.
    float w = probe->getContentSize().width;
    u->addSpriteFrame("studyed_hw.png", Vec2(0.6f * w, 602), content, 1);
    u->addSpriteFrame("studyed_hw.png", Vec2(centre.x + 0.1f * w, 750), content, 1);
    u->addSpriteFrame("studyed_hw.png", Vec2(right - 0.6f * w, 602), content, 1);
}

void Studyed::flashSkin() {
    auto flash = LayerColor::create(Color4B(255, 150, 0, 120));
    // Starts transparent so the first FadeTo has something to fade from. The dish drops 0.3 + 0.3
    // + 0.5 = 1.1 s after the flash begins.
    flash->setOpacity(0);
    content->addChild(flash, 2);
    flash->runAction(Sequence::create(FadeTo::create(0.3f, 120), FadeTo::create(0.3f, 0), DelayTime::create(0.5f),
                                      CallFunc::create([this]() { dropDish(); }), nullptr));
}

void Studyed::dropDish() {
    dish = Sprite::createWithSpriteFrameName(formatText("ss_%d.png", entry.dishId));
    dish->setOpacity(0);
    dish->setPosition(pos(kDropStart));
    dish->setScale(kDropScale[0][0], kDropScale[0][1]);
    content->addChild(dish, 3);
    // Holds a reference to each step while the sequence is put together; raw below only borrows
    // the pointers, so this vector must live until Sequence::create has returned.
    std::vector<RefPtr<FiniteTimeAction>> steps;
    for (int i = 0; i < kDropSteps; ++i) {
        RefPtr<FiniteTimeAction> move = MoveTo::create(kStepTime, pos(320, kDropY[i] + kDropYOffset));
        RefPtr<FiniteTimeAction> scale = ScaleTo::create(kStepTime, kDropScale[i][0], kDropScale[i][1]);
        if (i == 0)
            steps.push_back(Spawn::create(move.get(), scale.get(), FadeIn::create(kStepTime), nullptr));
        else
            steps.push_back(Spawn::create(move.get(), scale.get(), nullptr));
        // The smoke callback goes in right after the ninth step (i = 8), about 0.15 s into the
        // drop, so it appears with the squash rather than at the end.
        if (i + 1 == kLandingStep) steps.push_back(CallFunc::create([this]() { startSmoke(); }));
    }
    steps.push_back(CallFunc::create([this]() { dropFinished(); }));
    std::vector<FiniteTimeAction*> raw;
    for (auto& s : steps) raw.push_back(s.get());
    dish->runAction(Sequence::create(raw));
}

void Studyed::startSmoke() { addArmature("yanwudonghua", pos(kSmokePos), content, 4); }

// The tap menu is made only here, so taps during the flash and drop can't skip ahead. If the
// tutorial stands anywhere from step 4 to 9, it is set to 8 and a guide is shown; at step 3 or 10
// no guide is made.
void Studyed::dropFinished() {
    GameData::getInstance()->playMyEffect(kLandedSound, false);
    tapMenu = addTapAnywhere([this](Ref* s) { tapCallback(s); }, kTapTag, content, 10);
    GameData* g = GameData::getInstance();
    if (g->guideStep >= kGuideFirstRecipeStep && g->guideStep <= kGuideTapOk) {
        g->guideStep = kGuideNewRecipe;
        guide = NewGuideLayer::create();
        guide->initGuideSkin(kGuideNewRecipe);
        addChild(guide, kGuideZ);
    }
}

// Works once: the menu is disabled before anything is built, so a second tap can't stack another
// banner and OK button. A guide made in dropFinished is reused and moved from step 8 to 9.
void Studyed::tapCallback(Ref*) {
    if (!tapMenu || !tapMenu->isEnabled()) return;
    tapMenu->setEnabled(false);
    GameData::getInstance()->playMyEffect(kTapSound, false);
    bannerSkin();
    okSkin();
    spinSkin();
    starSkin();
    if (guide) {
        GameData::getInstance()->guideStep = kGuideTapOk;
        guide->initGuideSkin(kGuideTapOk);
    }
}

void Studyed::bannerSkin() {
    GameData* g = GameData::getInstance();
    Utils* u = Utils::getInstance();
    auto banner = u->addSpriteFrame("studyed_banner.png", pos(kBannerPos), content, 4);
    // The caption is a child of the banner, so it fades in with it only when opacity cascades.
    banner->setCascadeOpacityEnabled(true);
    auto caption = Sprite::createWithSpriteFrameName(formatText("studyed_banner_str_%d.png", g->language));
    caption->setPosition(banner->getContentSize().width / 2, banner->getContentSize().height / 2);
    banner->addChild(caption);
    banner->setOpacity(0);
    banner->setScale(0.5f);
    // A 0.13 s pop: the width overshoots to 1.15, dips to 0.95 and settles at 1, while the height
    // grows from half to full size and stays there.
    banner->runAction(Sequence::create(Spawn::create(FadeIn::create(0.1f), ScaleTo::create(0.1f, 1.15f, 1.0f), nullptr),
                                       ScaleTo::create(0.02f, 0.95f, 1.0f), ScaleTo::create(0.01f, 1.0f, 1.0f),
                                       nullptr));
    auto name = LabelTool::mLabel(entry.name, g->language == 0 ? kTitleFont : "", 35, pos(kNamePos), Color3B::WHITE);
    content->addChild(name, 4);
}

void Studyed::okSkin() {
    GameData* g = GameData::getInstance();
    okMenu = Utils::getInstance()->addMenuFrame("studyed_btn.png", "", formatText("studyed_ok_%d.png", g->language),
                                                [this](Ref* s) { menuCallback(s); }, kOkTag, pos(kOkPos), content, 4);
    okMenu->setCascadeOpacityEnabled(true);
    okMenu->setOpacity(0);
    okMenu->setScale(0.1f);
    // Fade and first growth run together, then the button overshoots, dips and settles, in about
    // 0.14 s overall.
    okMenu->runAction(Sequence::create(Spawn::create(FadeIn::create(0.05f), ScaleTo::create(0.056f, 0.4f), nullptr),
                                       ScaleTo::create(0.0375f, 1.15f), ScaleTo::create(0.028f, 0.85f),
                                       ScaleTo::create(0.0186f, 1.0f), nullptr));
}

// The ray (z 1) and the first armature (z 2) lie behind the dish at z 3, the second armature (z 5)
// in front. The ray makes a full turn every 5 seconds without end.
void Studyed::spinSkin() {
    auto ray = Utils::getInstance()->addSpriteFrame("studyed_spin.png", pos(kSpinPos), content, 1, kSpinScale);
    ray->runAction(RepeatForever::create(RotateBy::create(kSpinPeriod, 360)));
    addArmature("guangxiaodonghua", pos(kSpinPos), content, 2);
    addArmature("shanliang", pos(kSpinPos), content, 5);
}

void Studyed::starSkin() {
    Utils* u = Utils::getInstance();
    auto probe = Sprite::createWithSpriteFrameName("studyed_star.png");
    Vec2 centre = pos(320, kStarsY);
    float step = probe->getContentSize().width * kStarSpacing;
    // Centres the row for any star count: three stars with a step of 42 around x 320 stand at 278,
    // 320 and 362. With no stars the loop adds nothing.
    float first = centre.x - step * (entry.stars - 1) / 2;
    for (int i = 0; i < entry.stars; ++i) {
        auto star = u->addSpriteFrame("studyed_star.png", Vec2(first + step * i, centre.y), content, 4);
        star->setOpacity(0);
        ActionUtil::starAction(star, 0.05f * i);
    }
}

// The learned flag makes a second press do nothing. The achievement counts only when studyDish
// really changed the state, and the menu redraws after that change so it shows the new state.
// removeFromParent comes last because it may drop the final reference to this layer.
void Studyed::menuCallback(Ref*) {
    if (learned) return;
    learned = true;
    if (okMenu) okMenu->setEnabled(false);
    playButtonSound();
    if (studyDish(tab, entry.dishId)) AchievementData::getInstance()->countStudy(1);
    if (tableView) tableView->updataTableView();
    removeFromParent();
}
