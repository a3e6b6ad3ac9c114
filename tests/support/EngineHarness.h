/*
 * Gives each test a newly reset engine with a null renderer and an entered scene, and lets it
 * drive time and touches by hand. SetUp() and TearDown() both go through resetEngine(), because
 * the engine lives in singletons that would otherwise carry state from one test to the next. Time
 * moves only when a test calls step() or stepSeconds(); touches go straight to the dispatcher.
 */
#pragma once
// Test support: a fresh engine with a headless director, a recording null
// renderer and a running scene; helpers to step the virtual clock and to
// touch design points.

#include <gtest/gtest.h>

#include "engine/core/ArmatureDataManager.h"
#include "engine/core/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/FileUtils.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/TextureCache.h"
#include "engine/render/null/NullRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/text/BMFontConfiguration.h"
#include "engine/text/Label.h"

namespace kelbotest {

class EngineHarness : public ::testing::Test {
protected:
    void SetUp() override {
        resetEngine();
        auto* d = engine::Director::getInstance();
        view_ = engine::GLView::create("test");
        view_->setFrameSize(640, 1385);
        // Equal to the frame size, so design points and frame pixels have the same scale.
        view_->setDesignResolutionSize(640, 1385, engine::ResolutionPolicy::FIXED_HEIGHT);
        d->setOpenGLView(view_.get());
        d->setRenderer(&renderer_);
        scene_ = engine::Scene::create();
        d->runWithScene(scene_.get());
        // The director needs its view, renderer and scene before this call; a step of 0 lets the
        // scene enter without advancing the clock.
        d->mainLoop(0);  // the scene enters
    }
    // Runs before the fixture's members are destroyed, so the director is reset while the renderer
    // it was given by pointer still exists.
    void TearDown() override { resetEngine(); }

    static void resetEngine() {
        engine::Director::reset();
        engine::SpriteFrameCache::reset();
        engine::TextureCache::reset();
        engine::FileUtils::reset();
        engine::BMFontConfiguration::purgeCache();
        engine::Label::setFontBackend(nullptr);
        engine::ArmatureDataManager::reset();
        engine::AudioEngine::reset();
    }

    void step(int frames = 1, float dt = 1.0f / 60) {
        // A count of 0 or less runs no frame.
        for (int i = 0; i < frames; ++i) engine::Director::getInstance()->mainLoop(dt);
    }
    // Steps whole frames of 1/60 s covering `seconds`.
    void stepSeconds(double seconds) { step(int(seconds * 60 + 0.5)); }

    void touchBegan(float x, float y, int id = 0) { dispatcher()->dispatchTouch(engine::TouchPhase::BEGAN, id, {x, y}); }
    void touchMoved(float x, float y, int id = 0) { dispatcher()->dispatchTouch(engine::TouchPhase::MOVED, id, {x, y}); }
    void touchEnded(float x, float y, int id = 0) { dispatcher()->dispatchTouch(engine::TouchPhase::ENDED, id, {x, y}); }
    // Begins and ends the touch with no frame between, so effects that need time show only after a
    // step().
    void tap(float x, float y, int id = 0) {
        touchBegan(x, y, id);
        touchEnded(x, y, id);
    }
    engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }
    engine::Scene* scene() { return scene_.get(); }

    engine::NullRenderer renderer_;
    engine::RefPtr<engine::GLView> view_;
    engine::RefPtr<engine::Scene> scene_;
};

}  // namespace kelbotest
