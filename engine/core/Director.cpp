/*
 * Maps window pixels to design coordinates and runs the frame loop over a stack of scenes. Push,
 * replace and pop only edit the stack and set next_; the switch itself happens in a later step(),
 * through setNextScene(). Each step runs queued work, then a due scene change, then actions,
 * scheduler and finished texture loads, and mainLoop() draws afterwards. The pending scene, the
 * cleanup flag and the hold counter are the state these methods share.
 */
#include "engine/core/Director.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionManager.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scheduler.h"
#include "engine/core/TextureCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/null/NullRenderer.h"
#include "engine/scene/Scene.h"

namespace engine {

// ---------------------------------------------------------------- view

namespace {
// A function-local static is built on first use, so a hook can be set even from another static
// initialiser.
std::function<void(GLView*)>& createHook() {
    static std::function<void(GLView*)> hook;
    return hook;
}
}  // namespace

void GLView::setCreateHook(std::function<void(GLView*)> hook) { createHook() = std::move(hook); }

RefPtr<GLView> GLView::create(const std::string& name) {
    RefPtr<GLView> v(new GLView());
    v->name_ = name;
    v->update();
    if (createHook()) createHook()(v.get());
    return v;
}

void GLView::setFrameSize(float w, float h) {
    frameSize_ = Size(w, h);
    update();
}

void GLView::setDesignResolutionSize(float w, float h, ResolutionPolicy policy) {
    requestedDesign_ = Size(w, h);
    policy_ = policy;
    update();
}

// Works from requestedDesign_, not designSize_, so repeated calls do not compound. A size of zero
// or less leaves the previous mapping in place. With FIXED_HEIGHT, a 1000x500 frame and a 400x250
// request give scale 2 and a design width of 500.
void GLView::update() {
    float fw = frameSize_.width, fh = frameSize_.height;
    float dw = requestedDesign_.width, dh = requestedDesign_.height;
    if (fw <= 0 || fh <= 0 || dw <= 0 || dh <= 0) return;
    scaleX_ = fw / dw;
    scaleY_ = fh / dh;
    designSize_ = requestedDesign_;
    switch (policy_) {
        case ResolutionPolicy::FIXED_HEIGHT:
            scaleX_ = scaleY_;
            designSize_.width = fw / scaleX_;
            break;
        case ResolutionPolicy::FIXED_WIDTH:
            scaleY_ = scaleX_;
            designSize_.height = fh / scaleY_;
            break;
        case ResolutionPolicy::SHOW_ALL:
            scaleX_ = scaleY_ = std::min(scaleX_, scaleY_);
            break;
        case ResolutionPolicy::NO_BORDER:
            scaleX_ = scaleY_ = std::max(scaleX_, scaleY_);
            break;
        case ResolutionPolicy::EXACT_FIT:
            break;
    }
    // Centres the content. For a 1000x500 frame and a 400x400 design, SHOW_ALL scales by 1.25 and
    // leaves 250 px on the left; NO_BORDER scales by 2.5 and gives y = -250, cutting off equal
    // strips at top and bottom.
    viewportOrigin_ = Vec2((fw - designSize_.width * scaleX_) / 2, (fh - designSize_.height * scaleY_) / 2);
}

Size GLView::getVisibleSize() const {
    if (policy_ == ResolutionPolicy::NO_BORDER)
        return Size(frameSize_.width / scaleX_, frameSize_.height / scaleY_);
    return designSize_;
}

// Only NO_BORDER hides part of the design area. In the 1000x500 over 400x400 case 400x200 is
// visible, starting at (0, 100).
Vec2 GLView::getVisibleOrigin() const {
    if (policy_ == ResolutionPolicy::NO_BORDER) {
        Size v = getVisibleSize();
        return Vec2((designSize_.width - v.width) / 2, (designSize_.height - v.height) / 2);
    }
    return Vec2::ZERO;
}

// Window y runs down from the top and design y runs up from the bottom, hence the flip;
// designToWindow() is the exact inverse and must change with it.
Vec2 GLView::windowToDesign(const Vec2& px) const {
    return Vec2((px.x - viewportOrigin_.x) / scaleX_, (frameSize_.height - px.y - viewportOrigin_.y) / scaleY_);
}

Vec2 GLView::designToWindow(const Vec2& p) const {
    return Vec2(p.x * scaleX_ + viewportOrigin_.x, frameSize_.height - (p.y * scaleY_ + viewportOrigin_.y));
}

// ---------------------------------------------------------------- director

namespace {
Director* gDirector = nullptr;
}

Director* Director::getInstance() {
    if (!gDirector) gDirector = new Director();
    return gDirector;
}

Director* Director::getInstanceIfExists() { return gDirector; }

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      eventDispatcher_(std::make_unique<EventDispatcher>()) {}

Director::~Director() = default;

// Returns the director to its initial state without deleting it, so pointers from getInstance()
// stay valid.
void Director::reset() {
    Director* d = gDirector;
    if (!d) return;
    // End scenes while the director still answers, then drop everything.
    if (d->running_) {
        d->running_->onExitTransitionDidStart();
        d->running_->onExit();
        d->running_->cleanup();
    }
    // The running scene usually sits on the stack too and has just been cleaned up, so it is
    // skipped here.
    for (auto& s : d->stack_)
        if (s != d->running_) s->cleanup();
    d->next_.reset();
    d->running_.reset();
    d->stack_.clear();
    d->actionManager_->removeAllActions();
    d->scheduler_->unscheduleAll();
    d->eventDispatcher_->removeAllEventListeners();
    d->view_.reset();
    d->renderer_ = nullptr;
    d->paused_ = false;
    d->animating_ = true;
    d->ended_ = false;
    d->displayStats_ = false;
    d->animationInterval_ = 1.0 / 60;
    d->contentScale_ = 1;
    d->totalTime_ = 0;
    d->frames_ = 0;
    d->holdFrames_ = 0;
    d->scheduler_->setTimeScale(1);
}

void Director::setOpenGLView(GLView* view) { view_ = view; }

Size Director::getWinSize() const { return view_ ? view_->getDesignResolutionSize() : Size(640, 1385); }
Size Director::getVisibleSize() const { return view_ ? view_->getVisibleSize() : Size(640, 1385); }
Vec2 Director::getVisibleOrigin() const { return view_ ? view_->getVisibleOrigin() : Vec2::ZERO; }

// Accepts a scene only while nothing runs and the stack is empty; otherwise the call is ignored.
void Director::runWithScene(Scene* scene) {
    if (!scene || running_ || !stack_.empty()) return;
    pushScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    changeRequestedIn_ = frames_;
    if (stack_.empty()) {
        runWithScene(scene);
        return;
    }
    if (scene == next_.get()) return;
    if (next_) {
        // A scene that was about to come in but never ran.
        if (next_->isRunning()) {
            next_->onExitTransitionDidStart();
            next_->onExit();
        }
        next_->cleanup();
    }
    sendCleanupToScene_ = true;
    // Overwriting the top slot keeps the stack depth, so a later popScene() still returns to the
    // scene below.
    stack_.back() = scene;
    next_ = scene;
}

void Director::pushScene(Scene* scene) {
    if (!scene) return;
    changeRequestedIn_ = frames_;
    // The outgoing scene stays on the stack to be entered again after a pop, so it must exit
    // without cleanup.
    sendCleanupToScene_ = false;
    stack_.emplace_back(scene);
    next_ = scene;
}

void Director::popScene() {
    if (stack_.empty()) return;
    changeRequestedIn_ = frames_;
    stack_.pop_back();
    // With no scene left to return to, popping ends the run instead of setting next_.
    if (stack_.empty()) {
        end();
        return;
    }
    sendCleanupToScene_ = true;
    next_ = stack_.back();
}

// The local references keep both scenes alive through their callbacks. next_ is cleared before any
// callback runs, so a change requested inside one survives until the next step instead of being
// wiped.
void Director::setNextScene() {
    RefPtr<Scene> outgoing = running_;
    RefPtr<Scene> incoming = next_;
    next_.reset();
    if (outgoing) {
        outgoing->onExitTransitionDidStart();
        outgoing->onExit();
        if (sendCleanupToScene_) outgoing->cleanup();
    }
    running_ = incoming;
    if (incoming) {
        incoming->onEnter();
        // onEnter() may itself have changed running_, for example through reset(); the finish call
        // is then skipped.
        if (running_ == incoming) incoming->onEnterTransitionDidFinish();
    }
}

void Director::pause() { paused_ = true; }
void Director::resume() { paused_ = false; }
void Director::startAnimation() { animating_ = true; }
void Director::stopAnimation() { animating_ = false; }

void Director::mainLoop(float dt) {
    if (step(dt)) drawScene();
}

// False means nothing advanced, and mainLoop() then skips drawing. A paused director still returns
// true: scene changes, the frame count and drawing go on.
bool Director::step(float dt) {
    if (ended_ || !animating_) return false;
    lastDt_ = dt;
    // Work from other threads (host commands) runs first, on this thread.
    MainThreadQueue::runPending();
    // A scene change requested from inside a scene's entry handler happens on
    // the next frame. While textures load in the background, the outgoing
    // scene stays a few frames more until the incoming one's have arrived.
    if (next_) {
        TextureCache* cache = TextureCache::getInstance();
        // What the incoming scene draws first, then what was loaded as it was built.
        if (holdFrames_ == 0 && running_ && cache->isBackgroundLoading()) {
            // Runs only while holdFrames_ is 0, so a held change does not repeat the recording
            // draw each frame.
            cache->prefetch(texturesDrawnBy(next_.get()));
            cache->prefetch(cache->getTexturesAddedInFrame(changeRequestedIn_));
        }
        // The first scene never waits, as there is nothing to show meanwhile. The hold counter
        // caps the delay, so a load that never settles cannot block the change for good.
        if (!running_ || holdFrames_ >= kMaxSceneChangeHold || cache->isSettled()) {
            holdFrames_ = 0;
            setNextScene();
        } else {
            ++holdFrames_;
        }
    }
    if (!paused_) {
        actionManager_->update(dt);
        scheduler_->update(dt);
        TextureCache::getInstance()->deliverAsyncLoads();
        totalTime_ += dt;
    }
    ++frames_;
    return true;
}

std::vector<Texture2D*> Director::texturesDrawnBy(Scene* scene) {
    // A draw of the scene into a renderer that only records.
    NullRenderer recorder;
    recorder.setRecording(true);
    Rect visible(getVisibleOrigin(), getVisibleSize());
    recorder.beginFrame(visible, Color4B(0, 0, 0, 255));
    VisitContext ctx;
    ctx.renderer = &recorder;
    ctx.cullRect = visible;
    scene->visit(ctx, AffineTransform::IDENTITY, false);
    std::vector<Texture2D*> out;
    // The linear search drops repeats but keeps first-drawn order, which is the order handed to
    // prefetch(). The pointers are plain and own nothing.
    for (const auto& r : recorder.getRecords())
        if (r.texture && std::find(out.begin(), out.end(), r.texture) == out.end())
            out.push_back(const_cast<Texture2D*>(r.texture));
    return out;
}

void Director::drawScene() {
    // Without a renderer the step has still advanced the game; only the picture is left out.
    if (!renderer_) return;
    TextureCache::getInstance()->prepareForDraw(renderer_);
    Vec2 o = getVisibleOrigin();
    Size s = getVisibleSize();
    Rect visible(o, s);
    renderer_->beginFrame(visible, Color4B(0, 0, 0, 255));
    // With no running scene the frame is still begun and ended, with nothing visited in between.
    if (running_) {
        VisitContext ctx;
        ctx.renderer = renderer_;
        ctx.cullRect = visible;
        running_->visit(ctx, AffineTransform::IDENTITY, false);
    }
    renderer_->endFrame();
}

}  // namespace engine
