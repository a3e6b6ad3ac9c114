#pragma once
// Helpers shared by the InGameScene sources: text formatting, the design-to-
// screen placement of the UI helpers, effects and frame animations.

#include <string>

#include "core/GameData.h"
#include "engine/actions/Animation.h"
#include "engine/base/Types.h"
#include "engine/core/Director.h"
#include "ui/TextFormat.h"
#include "ui/Utils.h"

namespace shiftui {

template <class... A>
std::string fmt(const char* f, A... a) {
    return formatText(f, a...);
}

inline engine::Vec2 absPos(float x, float y) { return Utils::getInstance()->setAbsolutePos(x, y); }
inline engine::Vec2 relPos(float x, float y) { return Utils::getInstance()->setRelativePos(x, y); }
inline engine::Vec2 rightPos(float x, float y) { return Utils::getInstance()->setAbsoluteRightPos(x, y); }
inline engine::Size visibleSize() { return engine::Director::getInstance()->getVisibleSize(); }
inline engine::Vec2 visibleOrigin() { return engine::Director::getInstance()->getVisibleOrigin(); }
inline void effect(const char* path, bool loop = false) { GameData::getInstance()->playMyEffect(path, loop); }
inline void warning() { effect("sound/stagelimitationwarning.mp3"); }

// An animation of the frames format(first) .. format(last); frames that are
// missing are left out.
engine::RefPtr<engine::Animate> frameAnimate(const char* format, int first, int last, float delay,
                                             unsigned loops = 1);

}  // namespace shiftui
