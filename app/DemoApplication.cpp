/*
 * Builds one scene in code and hands it to the director: a backdrop, a pulsing logo, a masked
 * radial bar, and listeners for touches and the back key. The view and its design size are set
 * first, because the layout is computed from the visible size. From then on actions, a scheduled
 * callback and input events drive the scene. Touches raise a file-level counter, which dumpState
 * writes out.
 */
#include "app/DemoApplication.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {
int gTaps = 0;
}

bool DemoApplication::applicationDidFinishLaunching() {
    Director* d = Director::getInstance();
    if (!d->getOpenGLView()) d->setOpenGLView(GLView::create("Kelbo"));
    d->getOpenGLView()->setDesignResolutionSize(640, 1385, ResolutionPolicy::FIXED_HEIGHT);
    d->setAnimationInterval(1.0 / 60);

    auto scene = Scene::create();
    Size vs = d->getVisibleSize();
    scene->addChild(LayerColor::create(Color4B(246, 236, 214, 255)));

    auto bg = Sprite::create("welcome_bg.png");
    bg->setPosition(vs.width / 2, vs.height / 2);
    // Only the width is stretched: a visible width of 720 gives a factor of 1.125, and the height
    // stays as drawn.
    bg->setScaleX(vs.width / 640);
    scene->addChild(bg);

    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("pvr/welcome.plist", "pvr/welcome.pvr.ccz");
    auto logo = Sprite::createWithSpriteFrameName("welcome_image.png");
    logo->setPosition(vs.width / 2, 900);
    scene->addChild(logo, 1);
    logo->runAction(RepeatForever::create(Sequence::create(
        EaseSineIn::create(ScaleTo::create(0.6f, 1.05f)), ScaleTo::create(0.6f, 1.0f), nullptr)));

    // A bar that fills and empties, inside a round mask.
    auto barSprite = Sprite::create("LoadingLogo.png");
    auto bar = ProgressTimer::create(barSprite.get());
    bar->setType(ProgressTimer::Type::RADIAL);
    bar->setPercentage(0);
    auto clip = ClippingNode::create(Sprite::create("LoadingLogo.png"));
    clip->setAlphaThreshold(0.5f);
    clip->setPosition(vs.width / 2, 420);
    clip->addChild(bar);
    scene->addChild(clip, 2);
    // The call that finds 100 goes back to 0, so a full cycle takes 101 calls, about 1.7 seconds
    // at 60 a second.
    bar->schedule([bar](float) { bar->setPercentage(bar->getPercentage() >= 100 ? 0 : bar->getPercentage() + 1); },
                  0, "fill");

    auto listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [scene](Touch* t, Event*) {
        ++gTaps;
        auto puff = LayerColor::create(Color4B(200, 40, 40, 200), 40, 40);
        // Half the puff's 40 x 40 size is taken off to centre it: a touch at (300, 500) puts its
        // corner at (280, 480).
        puff->setPosition(t->getLocation() - Vec2(20, 20));
        scene->addChild(puff, 5);
        // Without the removal at the end, each tap would leave an invisible layer in the scene.
        puff->runAction(Sequence::create(FadeOut::create(0.4f), RemoveSelf::create(), nullptr));
        return true;
    };
    d->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    auto keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [](KeyCode k, Event*) {
        if (isBackKey(k)) Director::getInstance()->end();
    };
    d->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);
    d->runWithScene(scene);
    return true;
}

void DemoApplication::applicationDidEnterBackground() {
    Director::getInstance()->stopAnimation();
    Director::getInstance()->pause();
}

void DemoApplication::applicationWillEnterForeground() {
    Director::getInstance()->resume();
    Director::getInstance()->startAnimation();
}

// Writes a bare key and value, so the caller must already have an object open in the writer.
void DemoApplication::dumpState(rapidjson::Writer<rapidjson::StringBuffer>& w) {
    w.Key("taps");
    w.Int(gTaps);
}
