/*
 * Drives a pop-up from its scaffolding through entry and exit to removal, steered by the style it
 * was built with. init() builds the layers and, unless the skin is deferred, goes on to
 * beginEntry(); close() starts the exit and schedules the removal for when it ends. The countdown
 * guardLeft_ links these phases: while it is positive, a listener holds back taps. The open
 * pop-up's id lives in the shared GameData, and a static table of factories turns such an id back
 * into a pop-up.
 */
#include "ui/PopupLayer.h"

#include <algorithm>
#include <map>

#include "core/GameData.h"
#include "engine/actions/ActionInterval.h"
#include "engine/core/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/SpriteFrameCache.h"
#include "ui/ActionUtil.h"
#include "ui/ImageControl.h"
#include "ui/Utils.h"

using namespace engine;

namespace {
constexpr int kBackdropZ = 0;
constexpr int kTopZ = 1;
constexpr int kBottomZ = 2;
constexpr int kReopenZ = 10;
// The pop-in of ActionUtil::layerAction: 0.15 + 0.09 + 0.03 s.
constexpr float kPopDuration = 0.27f;
constexpr const char* kRemoveKey = "delayRemove";
constexpr const char* kGuardKey = "popupGuard";
constexpr const char* kBackgroundMusic = "sound/backgroundMusic.mp3";
constexpr float kMusicVolume = 0.8f;

// A function-local static is built on first use, so makers can be installed even while other
// static objects are still being initialised.
std::map<int, PopupLayer::Factory>& reopeners() {
    static std::map<int, PopupLayer::Factory> makers;
    return makers;
}
}  // namespace

PopupLayer::PopupLayer(PopupStyle style) : style_(std::move(style)) {}

bool PopupLayer::init() {
    if (!Layer::init()) return false;
    // The atlases come first because the skins built further down look up their frames by name.
    for (int set : style_.atlasSets) ImageControl::initImageResourse(set);
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    swallow_ = EventListenerTouchOneByOne::create();
    swallow_->setSwallowTouches(true);
    // Returning true claims the touch, and with swallowing on it goes no further. The listener has
    // this node's place in the scene graph, so buttons drawn above it are still asked first.
    swallow_->onTouchBegan = [](Touch*, Event*) { return true; };
    dispatcher->addEventListenerWithSceneGraphPriority(swallow_, this);

    if (style_.backdrop) {
        backdrop_ = LayerColor::create(
            Color4B(style_.backdropTint.r, style_.backdropTint.g, style_.backdropTint.b, style_.backdropOpacity));
        addChild(backdrop_, kBackdropZ);
    }
    topLayer_ = Layer::create();
    // Cascading makes an opacity action on the panel, such as the FadeOut in outAction(), reach
    // the sprites placed on it.
    topLayer_->setCascadeOpacityEnabled(true);
    topLayer_->setCascadeColorEnabled(true);
    addChild(topLayer_, kTopZ);
    bottomLayer_ = Layer::create();
    bottomLayer_->setCascadeOpacityEnabled(true);
    bottomLayer_->setCascadeColorEnabled(true);
    addChild(bottomLayer_, kBottomZ);
    if (style_.popupId != 0) GameData::getInstance()->topLayerId = style_.popupId;

    if (style_.skinInInit) {
        initSkin();
        beginEntry();
    }
    return true;
}

void PopupLayer::beginEntry() {
    // Read after the skin is built and before inAction() shifts the panels, so a panel that the
    // skin moved slides home to its new place.
    topHome_ = topLayer_->getPosition();
    bottomHome_ = bottomLayer_->getPosition();
    inAction();
    // The guard starts when the pop-up enters the scene (at once when it is
    // already there).
    guardLeft_ = entryDuration();
    // Inside init() the pop-up usually has no parent yet and is not running; guardLeft_ then
    // carries the duration over to onEnter().
    if (isRunning()) armGuard(guardLeft_);
}

void PopupLayer::onEnter() {
    Layer::onEnter();
    if (guardLeft_ > 0) armGuard(guardLeft_);
}

void PopupLayer::onExit() {
    // The guard has a fixed priority and is not tied to this node, and its callback captures this.
    // Left registered, it could be called after the pop-up is gone.
    disarmGuard();
    Layer::onExit();
}

void PopupLayer::initSkin() {
    topSkin();
    bottomSkin();
}

float PopupLayer::slideTime() const {
    return style_.slideTime > 0 ? style_.slideTime : ActionUtil::iOutOrInTime;
}

float PopupLayer::entryDuration() const {
    switch (style_.entry) {
        case PopupEntry::kSlide:
            // The guard outlasts the nominal slide by half: a slide time of 0.3 s holds taps for
            // 0.45 s.
            return slideTime() * 1.5f;
        case PopupEntry::kPop:
            return kPopDuration;
        case PopupEntry::kNone:
            return 0;
    }
    return 0;
}

void PopupLayer::inAction() {
    if (style_.entry == PopupEntry::kPop) {
        ActionUtil::layerAction(topLayer_);
        return;
    }
    if (style_.entry != PopupEntry::kSlide) return;
    const float h = Director::getInstance()->getVisibleSize().height;
    // Each panel is first moved off its rest place and then animated back to it. At a visible
    // height of 1000 the default shares start the top panel 46.7 units above home and the bottom
    // panel 51.9 below.
    topLayer_->setPosition(topHome_ + Vec2(0, style_.topSlide * h));
    ActionUtil::inOrOutAction(topLayer_, slideTime(), topHome_, ORIENTATION_DOWN, true);
    bottomLayer_->setPosition(bottomHome_ - Vec2(0, style_.bottomSlide * h));
    ActionUtil::inOrOutAction(bottomLayer_, slideTime(), bottomHome_, ORIENTATION_UP, true);
}

void PopupLayer::outAction() {
    if (backdrop_) ActionUtil::inOrOutAction(backdrop_, slideTime(), backdrop_->getPosition(), 0, false);
    if (style_.entry == PopupEntry::kPop) {
        topLayer_->runAction(FadeOut::create(slideTime()));
        return;
    }
    // Pop-ups with no entry animation come through here as well, so they appear at once but still
    // slide out.
    const float h = Director::getInstance()->getVisibleSize().height;
    // The sign picks the side: with a share of 0.05 and a height of 1000 the top panel ends 50
    // units above its rest place, or 50 below it when topExitsDown is set.
    const float topExit = style_.topExitsDown ? -style_.topSlide : style_.topSlide;
    ActionUtil::inOrOutAction(topLayer_, slideTime(), topHome_ + Vec2(0, topExit * h), style_.topExitOvershoot, false);
    ActionUtil::inOrOutAction(bottomLayer_, slideTime(), bottomHome_ - Vec2(0, style_.bottomSlide * h), ORIENTATION_UP,
                              false);
}

void PopupLayer::close() {
    // A second call during the exit would otherwise start the animations again and restart the
    // guard.
    if (leaving_) return;
    leaving_ = true;
    GameData* g = GameData::getInstance();
    // The id is cleared only while it still names this pop-up; one opened later may have stored
    // its own, which has to survive.
    if (style_.popupId != 0 && g->topLayerId == style_.popupId) g->topLayerId = kNoPopupId;
    outAction();
    armGuard(slideTime());
    scheduleOnce([this](float dt) { delayRemove(dt); }, slideTime(), kRemoveKey);
}

void PopupLayer::delayRemove(float) {
    RefPtr<PopupLayer> keep(this);  // closed() may drop the last outside reference
    // Runs before the removal, so an override can still reach the parent and the screen beneath.
    closed();
    removeFromParent();
}

// ---- the taps guard: a listener ahead of every other that claims and
// swallows touches while the entry or exit runs. It lets touches through
// while the director is paused (actions stand still then, so an animation
// could never end) and once its time has run out.

void PopupLayer::armGuard(float seconds) {
    if (seconds <= 0) return;
    guardLeft_ = seconds;
    if (!isRunning()) return;  // onEnter arms it
    // When close() comes while the entry guard is still up, the listener and the countdown are
    // reused and only the time left starts afresh.
    if (!guard_) {
        guard_ = EventListenerTouchOneByOne::create();
        guard_->setSwallowTouches(true);
        guard_->onTouchBegan = [this](Touch*, Event*) { return isGuarding(); };
        // It holds back taps only; the wheel still reaches the pop-up's lists.
        guard_->setLetsScrollThrough(true);
        Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(guard_, kGuardPriority);
    }
    if (!isScheduled(kGuardKey)) {
        schedule(
            [this](float dt) {
                guardLeft_ -= dt;
                if (guardLeft_ <= 0) {
                    unschedule(kGuardKey);
                    disarmGuard();
                }
            },
            kGuardKey);
    }
}

// May run twice, from the countdown and again from onExit(); the second call finds no listener and
// just zeroes the time. That zero also keeps a later onEnter() from arming the guard again.
void PopupLayer::disarmGuard() {
    guardLeft_ = 0;
    if (!guard_) return;
    Director::getInstance()->getEventDispatcher()->removeEventListener(guard_);
    guard_.reset();
}

bool PopupLayer::isGuarding() const {
    return guardLeft_ > 0 && !Director::getInstance()->isPaused();
}

RefPtr<Menu> PopupLayer::addTapAnywhere(const std::function<void(Ref*)>& onTap, int tag, Node* parent, int z) {
    Director* d = Director::getInstance();
    const Size size = d->getVisibleSize();
    const Vec2 origin = d->getVisibleOrigin();
    auto normal = Layer::create();
    normal->setContentSize(size);
    auto pressed = Layer::create();
    pressed->setContentSize(size);
    // Two empty layers give the button its size, and opacity 0 is passed for the item. The centre
    // is in screen terms, so the parent should sit at the origin: a visible area of 640 by 1136
    // starting at (0, 100) gives (320, 668).
    return Utils::getInstance()->addSpriteMenu(
        normal, pressed, onTap, tag, Vec2(origin.x + size.width / 2, origin.y + size.height / 2), parent, z, 1.0f, 0);
}

Vec2 PopupLayer::closeButtonPos(const Vec2& design) {
    Vec2 p = Utils::getInstance()->setAbsolutePos(design);
    SpriteFrame* f = SpriteFrameCache::getInstance()->getSpriteFrameByName("close_btn.png");
    Director* d = Director::getInstance();
    const float right = d->getVisibleOrigin().x + d->getVisibleSize().width;
    // Moved in, it also moves up as far, along the panel's corner, so that it
    // stays clear of what the panel holds below it.
    if (f) {
        // With the right edge at 640 and a button 80 wide, the centre may be at most 600. A design
        // x of 620 therefore gives 20: the button moves 20 left and 20 up. A button that already
        // fits gives 0 and stays put.
        const float in = p.x - std::min(p.x, right - f->getOriginalSize().width / 2);
        p.x -= in;
        p.y += in;
    }
    return p;
}

void PopupLayer::fitTabsLeftOfClose(Node* row, float rowWidth, const Vec2& closeAt) {
    constexpr float kGap = 8;  // design units between the last tab and the close button
    SpriteFrame* f = SpriteFrameCache::getInstance()->getSpriteFrameByName("close_btn.png");
    const float closeLeft = closeAt.x - (f ? f->getOriginalSize().width / 2 : 0);
    // The row spreads evenly about its centre, so the room is twice the distance from there to the
    // gap. With the row at 300 and the button's left edge at 560 it is 2 * (560 - 8 - 300) = 504,
    // and a row 600 wide is scaled to 0.84.
    const float room = 2 * (closeLeft - kGap - row->getPositionX());
    if (rowWidth > room && rowWidth > 0) row->setScale(std::max(room, 0.0f) / rowWidth);
}

void PopupLayer::playButtonSound() {
    GameData::getInstance()->playMyEffect(kButtonSound);
}

void PopupLayer::playWarningSound() {
    GameData::getInstance()->playMyEffect(kWarningSound);
}

void PopupLayer::restoreBackgroundMusic() {
    if (!GameData::getInstance()->musicOn) return;
    AudioEngine* audio = AudioEngine::getInstance();
    if (audio->isBackgroundMusicPlaying()) {
        audio->resumeBackgroundMusic();
    } else {
        audio->playBackgroundMusic(kBackgroundMusic, true);
        // Set only for a track started here; the resume branch leaves the volume alone.
        audio->setBackgroundMusicVolume(kMusicVolume);
    }
}

// ---- reopening

void PopupLayer::setReopener(int popupId, Factory make) {
    reopeners()[popupId] = std::move(make);
}

void PopupLayer::clearReopeners() {
    reopeners().clear();
}

Node* PopupLayer::reopen(int popupId, Node* parent) {
    auto it = reopeners().find(popupId);
    // An empty std::function throws when called, so a null maker counts as none installed.
    if (it == reopeners().end() || !it->second || !parent) return nullptr;
    RefPtr<Node> popup = it->second();
    if (!popup) return nullptr;
    parent->addChild(popup, kReopenZ, popupId);
    // The local reference ends here; the parent's hold on its new child keeps the returned raw
    // pointer valid.
    return popup.get();
}
