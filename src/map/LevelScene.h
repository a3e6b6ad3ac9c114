#pragma once
// The level map: a tall scrolling picture of 48 background tiles with one
// button per level (630 and one after the last) along a winding path, the
// chapter lock that cuts the scroll off above the last open chapter, and the
// head-up display (top bar, star counter, energy countdown, the buttons of
// the daily screens and the fold-out side menu).
//
// The scene and the layer both carry tag 1000; pop-ups that belong to the
// map find the layer as the running scene's child with that tag.

#include <vector>

#include "engine/core/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/ScrollView.h"

class LevelButton;
class LockLayer;

class LevelScene : public engine::Layer, public engine::ScrollViewDelegate {
public:
    static constexpr int kTag = 1000;
    const char* getDescription() const override { return "LevelScene"; }
    // Tags of the pop-ups the map opens on its layer.
    static constexpr int kPanelTag = 70002;
    static constexpr int kSignInTag = 70008;
    static constexpr int kSideMenuTag = 5;
    static constexpr int kFreeVideoMenuTag = 10003;
    static constexpr int kRewardPopupTag = 12345;
    static constexpr int kGuideTag = 100;

    static engine::RefPtr<engine::Scene> createScene();
    static engine::RefPtr<LevelScene> create();
    ~LevelScene() override;

    bool init() override;
    void uiSkin();
    void createBtn(engine::Node* content);
    void countDown();
    void updataCount(float dt);
    // Puts the energy clock beside the time, which changes width as it counts.
    void placeCountClock();
    void updataData(float dt);
    void levelCallback(engine::Ref* sender);
    void uiCallback(engine::Ref* sender);
    void toggleCallback(engine::Ref* sender);
    void isCanChecked(float dt);
    void updataLock();
    void guideStep(float dt);
    void onEnterTransitionDidFinish() override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event);

    // The scroll view's call-backs do nothing.
    void scrollViewDidScroll(engine::ScrollView*) override {}
    void scrollViewDidZoom(engine::ScrollView*) override {}

    engine::ScrollView* getScrollView() const { return scrollView_.get(); }
    engine::Node* getContentLayer() const { return content_.get(); }
    const std::vector<engine::RefPtr<LevelButton>>& getButtons() const { return buttons_; }
    LockLayer* getLock() const;
    float getScrollLimit() const { return scrollLimit_; }
    bool isOpeningPanel() const { return openingPanel_; }
    engine::Label* getCountLabel() const { return countLabel_.get(); }
    engine::Sprite* getCountBackground() const { return countBg_.get(); }
    engine::Sprite* getSignInRedPoint() const { return signRedPoint_.get(); }
    engine::Sprite* getToggleRedPoint() const { return toggleRedPoint_.get(); }
    engine::MenuItemToggle* getSideToggle() const { return sideToggle_.get(); }
    // Shows the side-menu toggle's red point when the menu is folded and a
    // red-point flag is set (a screen opened without the menu has closed).
    void refreshToggleRedPoint();

private:
    void buildBackground();
    void fillEncyclopediaFinds();
    void addDecorations();
    void addStarCounter();
    void addButtons();
    void addSideToggle();
    // The menu of a one-button HUD entry with its caption, or null.
    engine::Menu* addHudButton(const char* frame, const std::string& caption, int tag, const engine::Vec2& pos);
    void applyScrollLimit();
    void openPanel();
    void openSignIn();
    bool anySideMenuRedPoint() const;
    // Whether a pop-up, a celebration, the tutorial overlay or a banner shows
    // over the map: a screen that opens by itself waits until none does.
    bool somethingShowsOverTheMap() const;
    void refreshRedFlags();

    engine::RefPtr<engine::ScrollView> scrollView_;
    engine::RefPtr<engine::Node> content_;
    std::vector<engine::RefPtr<LevelButton>> buttons_;
    engine::RefPtr<engine::Node> lock_;
    float contentHeight_ = 0;
    float scrollLimit_ = 0;
    bool openingPanel_ = false;
    engine::RefPtr<engine::Sprite> countBg_;
    engine::RefPtr<engine::Label> countLabel_;
    engine::RefPtr<engine::Sprite> signRedPoint_;
    engine::RefPtr<engine::Sprite> toggleRedPoint_;
    engine::RefPtr<engine::MenuItemToggle> sideToggle_;
    engine::RefPtr<engine::Menu> freeVideoMenu_;
    engine::RefPtr<engine::Sprite> freeVideoRedPoint_;
    engine::RefPtr<engine::Node> guide_;
    engine::RefPtr<engine::EventListenerKeyboard> keyListener_;
};
