#pragma once
// The level map as the benchmarks open it: a player in the middle of the
// game (level 120 reached, the chapter lock at 121) who has already signed
// in today, so that the map is measured without the sign-in pop-up that
// would otherwise open over it half a second in, with the atlas sets the
// loading scene leaves loaded; and a scroller that drags the map up and down
// at a brisk pace, turning at either end.

#include <stdlib.h>

#include <string>

#include "core/ConfigXml.h"
#include "core/GameData.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/scene/Scene.h"
#include "map/LevelScene.h"
#include "map/SignInLayer.h"
#include "ui/ImageControl.h"

namespace mapbench {

constexpr int kFrontier = 120;
// Design units the map moves each frame while measuring: a brisk drag.
constexpr float kScrollPerFrame = 40;

inline void setUpGame(engine::Renderer* renderer, const engine::Size& frame) {
    using namespace engine;
    Director::reset();
    Director* d = Director::getInstance();
    static RefPtr<GLView> view;
    view = GLView::create("bench");
    view->setFrameSize(frame.width, frame.height);
    view->setDesignResolutionSize(640, 1385, ResolutionPolicy::FIXED_HEIGHT);
    d->setOpenGLView(view.get());
    d->setRenderer(renderer);
    static std::string saveDir;
    if (saveDir.empty()) {
        char templ[] = "/tmp/kelbo_bench_map_XXXXXX";
        saveDir = mkdtemp(templ) ? templ : "/tmp";
    }
    FileUtils::getInstance()->setWritablePath(saveDir);
    FileUtils::getInstance()->setSearchPaths({KELBO_RESOURCE_DIR});
    Clock::useVirtual(1797768000);
    GameData* g = GameData::getInstance();
    g->maxLevel = kFrontier;
    g->lockLevel = kFrontier + 1;
    g->smallLevel = (kFrontier - 1) * 3;
    g->power = 10;
    g->powerMax = 18;
    g->initAllStarVec(630);
    for (int level = 1; level < kFrontier; ++level) g->levelStars[level - 1] = {3, 2, 1};
    g->totalStars = (kFrontier - 1) * 6;
    const std::string today = std::to_string(SignInLayer::dateNumber(Clock::localTime(Clock::now())));
    ConfigXml::setProp("gDate", "date", today.c_str(), false);
    // What the loading scene leaves loaded, and the map's own sets.
    for (int set : {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 25, 29})
        ImageControl::initImageResourse(set);
}

inline void tearDownGame() {
    engine::Director::reset();
    SignInLayer::resetStatics();
}

// Runs a fresh map scene and returns its layer.
inline LevelScene* runMap() {
    using namespace engine;
    auto scene = LevelScene::createScene();
    Director::getInstance()->runWithScene(scene);
    Director::getInstance()->mainLoop(0);
    return dynamic_cast<LevelScene*>(scene->getChildByTag(LevelScene::kTag));
}

// Whether no pop-up has opened over the map (the measurement is of the map).
inline bool mapIsAlone() {
    return GameData::getInstance()->topLayerId == 70000;
}

// Scrolls the map up and down by kScrollPerFrame each frame.
class Scroller {
public:
    explicit Scroller(LevelScene* map) : map_(map) {}
    void step() {
        engine::ScrollView* view = map_->getScrollView();
        engine::Vec2 o = view->getContentOffset();
        engine::Vec2 next(o.x, o.y + dir_ * kScrollPerFrame);
        view->setContentOffset(next);
        if (view->getContentOffset().y != next.y) dir_ = -dir_;
    }

private:
    LevelScene* map_;
    float dir_ = -1;
};

}  // namespace mapbench
