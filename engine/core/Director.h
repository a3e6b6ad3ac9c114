#pragma once
// The director owns the scene stack, the frame step, the scheduler, the
// action manager and the event dispatcher.
//
// Scene changes requested during a frame take effect at the start of the
// next frame step (with the texture cache loading in the background, of the
// first step, at most kMaxSceneChangeHold later, at which the textures asked
// for have arrived): the outgoing scene gets onExitTransitionDidStart and
// onExit (and cleanup unless it stays on the stack), then the incoming scene
// gets onEnter and onEnterTransitionDidFinish.
//
// pause() stops timers and actions; drawing and input go on.
// stopAnimation() stops frame steps altogether (the application is in the
// background) until startAnimation().

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;
class Texture2D;

enum class ResolutionPolicy { EXACT_FIT, NO_BORDER, SHOW_ALL, FIXED_HEIGHT, FIXED_WIDTH };

// The view: window size in pixels and the design resolution mapped onto it.
class GLView : public Ref {
public:
    static RefPtr<GLView> create(const std::string& name);
    // The platform runner opens its window when the game creates its view.
    static void setCreateHook(std::function<void(GLView*)> hook);
    const std::string& getViewName() const { return name_; }
    void setFrameSize(float w, float h);
    Size getFrameSize() const { return frameSize_; }
    void setDesignResolutionSize(float w, float h, ResolutionPolicy policy);
    // With FIXED_HEIGHT the design width follows the window's aspect.
    Size getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Window pixel (y down) to design point (y up), and back.
    Vec2 windowToDesign(const Vec2& px) const;
    Vec2 designToWindow(const Vec2& p) const;

private:
    void update();
    std::string name_;
    Size frameSize_{640, 1385};
    Size requestedDesign_{640, 1385};
    Size designSize_{640, 1385};
    ResolutionPolicy policy_ = ResolutionPolicy::FIXED_HEIGHT;
    float scaleX_ = 1, scaleY_ = 1;
    Vec2 viewportOrigin_;
};

class Director {
public:
    static constexpr int kMaxSceneChangeHold = 30;

    static Director* getInstance();
    static Director* getInstanceIfExists();
    // Ends every scene and drops all timers, actions and listeners, leaving
    // the director as on first use (for tests and restarts).
    static void reset();

    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return view_.get(); }
    void setRenderer(Renderer* r) { renderer_ = r; }
    Renderer* getRenderer() const { return renderer_; }

    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    Scene* getRunningScene() const { return running_.get(); }
    size_t getSceneStackSize() const { return stack_.size(); }

    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    void startAnimation();
    void stopAnimation();
    bool isAnimating() const { return animating_; }
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }
    void setContentScaleFactor(float f) { contentScale_ = f; }
    float getContentScaleFactor() const { return contentScale_; }
    void end() { ended_ = true; }
    bool isEnded() const { return ended_; }

    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_.get(); }

    // One frame: step(dt), then drawing (when a renderer is set). Nothing
    // while animation is stopped.
    void mainLoop(float dt);
    // The frame's logic without drawing: pending scene change, actions and
    // timers (unless paused), finished asynchronous loads. False (and nothing
    // done) while animation is stopped or after end(). A real-time loop runs
    // as many fixed steps as time has passed, then draws once.
    bool step(float dt);
    void drawScene();
    // Total game time stepped so far (excluding paused frames), and frames.
    double getTotalTime() const { return totalTime_; }
    uint64_t getTotalFrames() const { return frames_; }
    float getDeltaTime() const { return lastDt_; }

private:
    Director();
    ~Director();
    void setNextScene();
    // The textures a scene's first frame would draw.
    std::vector<Texture2D*> texturesDrawnBy(Scene* scene);

    RefPtr<GLView> view_;
    Renderer* renderer_ = nullptr;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> eventDispatcher_;
    RefPtr<Scene> running_;
    RefPtr<Scene> next_;
    std::vector<RefPtr<Scene>> stack_;
    bool sendCleanupToScene_ = false;
    bool paused_ = false;
    bool animating_ = true;
    bool displayStats_ = false;
    bool ended_ = false;
    double animationInterval_ = 1.0 / 60;
    float contentScale_ = 1;
    double totalTime_ = 0;
    uint64_t frames_ = 0;
    float lastDt_ = 0;
    int holdFrames_ = 0;              // steps a scene change has waited for its textures
    uint64_t changeRequestedIn_ = 0;  // the frame whose step asked for the last scene change
};

}  // namespace engine
