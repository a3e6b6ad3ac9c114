#pragma once
// Small pieces the reward and rating pop-ups share.

#include <string>

#include "engine/core/EventDispatcher.h"
#include "engine/scene/Node.h"
#include "ui/TextFormat.h"

namespace popup_support {

constexpr uint8_t kBackdropOpacity = 153;
constexpr const char* kButtonSound = "sound/buttondown.mp3";
constexpr const char* kBackgroundMusic = "sound/backgroundMusic.mp3";
constexpr float kMusicVolume = 0.8f;

// A listener on `owner` that claims and swallows every touch, so nothing
// under the pop-up reacts.
engine::RefPtr<engine::EventListenerTouchOneByOne> swallowTouches(engine::Node* owner);
// When music is on: resumes the background music, or starts it looping at
// volume 0.8 when none is playing.
void restoreBackgroundMusic();

}  // namespace popup_support
