#pragma once
// PopupLayer: the base of every pop-up. It owns the modal life cycle, so a
// screen only says what is on it and what its buttons do:
// - a listener that claims and swallows every touch, so nothing beneath the
//   pop-up reacts;
// - the black backdrop at opacity 153;
// - a top and a bottom panel layer with cascading opacity, for the screen's
//   `topSkin` and `bottomSkin`;
// - the entry (panels slide in from above and below, or the content pops in)
//   and, while it runs, every tap on the screen is ignored;
// - `topLayerId` set to the pop-up's id on entry and back to 70000 when it
//   closes itself;
// - the exit (the backdrop fades in place, the panels slide out; taps are
//   ignored again) and the delayed removal.
//
// A subclass passes its PopupStyle to the constructor, makes itself with a
// static factory that calls init(), and overrides the skin hooks. Closing
// goes through close(), which runs outAction() once and removes the pop-up
// after ActionUtil::iOutOrInTime; a pop-up removed by someone else (the shop
// hint removes the pop-up that carried it) leaves `topLayerId` naming it, so
// the shop can bring it back.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "ui/ActionUtil.h"

// How a pop-up enters.
enum class PopupEntry {
    kSlide,  // top panel from above, bottom panel from below (ActionUtil::inOrOutAction)
    kPop,    // the top panel (the content) pops in with ActionUtil::layerAction
    kNone,   // shown at once
};

struct PopupStyle {
    // `topLayerId` while open; 0 leaves `topLayerId` alone.
    int popupId = 0;
    bool backdrop = true;
    uint8_t backdropOpacity = 153;  // PopupLayer::kBackdropOpacity
    engine::Color3B backdropTint = engine::Color3B(0, 0, 0);
    PopupEntry entry = PopupEntry::kSlide;
    // Slide distances, shares of the visible height: the top panel starts
    // this far above its place, the bottom panel this far below.
    float topSlide = 0.0467f;
    float bottomSlide = 0.0519f;
    // Seconds a slide and the exit take; 0 is ActionUtil::iOutOrInTime.
    float slideTime = 0;
    // Exit of a sliding top panel: back up (the default) or down, and the
    // direction of its short overshoot on the way (ActionUtil::inOrOutAction).
    bool topExitsDown = false;
    int topExitOvershoot = ORIENTATION_DOWN;
    // False: init() builds the scaffolding only; the screen builds its skin
    // from its own arguments afterwards and then calls beginEntry().
    bool skinInInit = true;
    // Atlas sets loaded before the skin is built.
    std::vector<int> atlasSets;

    // Chainable setters, so that a screen states its style where it calls
    // the base: PopupLayer(PopupStyle().id(70002).atlas({47})).
    PopupStyle& id(int value) {
        popupId = value;
        return *this;
    }
    PopupStyle& noBackdrop() {
        backdrop = false;
        return *this;
    }
    PopupStyle& dim(uint8_t opacity) {
        backdropOpacity = opacity;
        return *this;
    }
    PopupStyle& tint(const engine::Color3B& colour) {
        backdropTint = colour;
        return *this;
    }
    PopupStyle& enter(PopupEntry how) {
        entry = how;
        return *this;
    }
    PopupStyle& topSlideShare(float share) {
        topSlide = share;
        return *this;
    }
    PopupStyle& slideSeconds(float seconds) {
        slideTime = seconds;
        return *this;
    }
    PopupStyle& exitTopDown() {
        topExitsDown = true;
        return *this;
    }
    PopupStyle& topOvershoot(int direction) {
        topExitOvershoot = direction;
        return *this;
    }
    PopupStyle& skinLater() {
        skinInInit = false;
        return *this;
    }
    PopupStyle& atlas(std::vector<int> sets) {
        atlasSets = std::move(sets);
        return *this;
    }
};

class PopupLayer : public engine::Layer {
public:
    static constexpr uint8_t kBackdropOpacity = 153;
    // `topLayerId` when no pop-up is open.
    static constexpr int kNoPopupId = 70000;
    static constexpr const char* kButtonSound = "sound/buttondown.mp3";
    static constexpr const char* kWarningSound = "sound/stagelimitationwarning.mp3";
    // Guard listener priority: ahead of every scene-graph listener.
    static constexpr int kGuardPriority = -100;

    // Builds the scaffolding, sets `topLayerId`, loads the atlas sets, calls
    // initSkin() and starts inAction(). Subclasses that override init() call
    // this first.
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // What is on the pop-up. The default builds topSkin() then bottomSkin().
    virtual void initSkin();
    virtual void topSkin() {}
    virtual void bottomSkin() {}

    // Entry and exit animations. Overrides may add their own actions and call
    // the base for the panels.
    virtual void inAction();
    virtual void outAction();
    // Runs after the exit: closed(), then removes the pop-up.
    virtual void delayRemove(float dt);
    // Called just before the pop-up removes itself after its own exit: red
    // points, refreshing the screen beneath. `topLayerId` is already reset.
    virtual void closed() {}

    // Records where the panels rest and starts inAction() with its taps
    // guard. init() calls it unless the style defers the skin.
    void beginEntry();

    // Leaves once: later calls do nothing. Plays no sound (buttons do).
    void close();
    bool isLeaving() const { return leaving_; }
    // True while the entry or exit runs and taps are ignored.
    bool isGuarding() const;
    // Seconds the entry takes (the taps guard lasts as long).
    float entryDuration() const;
    // Seconds of one slide and of the exit.
    float slideTime() const;

    // A button as large as the visible area on `parent` (a tap anywhere
    // closes a card, reveals the next part of a celebration, ...).
    static engine::RefPtr<engine::Menu> addTapAnywhere(const std::function<void(engine::Ref*)>& onTap, int tag,
                                                       engine::Node* parent, int z);

    // Where a close button at `design` goes: its usual place, moved in (and
    // up as far) on screens narrower than the panel so that it stays whole.
    static engine::Vec2 closeButtonPos(const engine::Vec2& design);
    // A row of tabs `rowWidth` wide centred on `row`'s position, drawn
    // smaller where it would reach the close button placed at `closeAt`.
    static void fitTabsLeftOfClose(engine::Node* row, float rowWidth, const engine::Vec2& closeAt);

    // Plays the button sound (every tap does first) or the warning sound.
    static void playButtonSound();
    static void playWarningSound();
    // After a video: when music is on, resumes the background music, or
    // starts it looping at volume 0.8 when none is playing.
    static void restoreBackgroundMusic();

    engine::LayerColor* getBackdrop() const { return backdrop_.get(); }
    engine::Layer* getTopLayer() const { return topLayer_.get(); }
    engine::Layer* getBottomLayer() const { return bottomLayer_.get(); }
    const PopupStyle& getStyle() const { return style_; }
    const char* getDescription() const override { return "PopupLayer"; }

    // ---- bringing a pop-up back by its id (the shop does when it closes)
    using Factory = std::function<engine::RefPtr<engine::Node>()>;
    // Installs the maker of the pop-up with `popupId` (replacing any).
    static void setReopener(int popupId, Factory make);
    static void clearReopeners();
    // Adds the pop-up named by `popupId` to `parent` at z-order 10 with the
    // id as tag; returns it, or null when no maker is installed for the id.
    static engine::Node* reopen(int popupId, engine::Node* parent);

protected:
    explicit PopupLayer(PopupStyle style);

    // A screen's create(): makes the pop-up and runs init() (null when it
    // fails). The screen names PopupLayer a friend when its constructor is
    // private.
    template <class T>
    static engine::RefPtr<T> make() {
        engine::RefPtr<T> popup(new T());
        if (!popup->init()) return nullptr;
        return popup;
    }

    // Where the panels rest; inAction moves them there.
    engine::Vec2 topHome_;
    engine::Vec2 bottomHome_;

private:
    void armGuard(float seconds);
    void disarmGuard();

    PopupStyle style_;
    bool leaving_ = false;
    float guardLeft_ = 0;
    engine::RefPtr<engine::LayerColor> backdrop_;
    engine::RefPtr<engine::Layer> topLayer_;
    engine::RefPtr<engine::Layer> bottomLayer_;
    engine::RefPtr<engine::EventListenerTouchOneByOne> swallow_;
    engine::RefPtr<engine::EventListenerTouchOneByOne> guard_;
};
