/*
 * Gives pop-ups a touch barrier tied to a node and a way to get the background music going again
 * after an interruption.
 */
#include "shop/PopupSupport.h"

#include <cstdio>

#include "core/GameData.h"
#include "engine/core/AudioEngine.h"
#include "engine/core/Director.h"
#include "ui/TextFormat.h"

using namespace engine;

namespace popup_support {

RefPtr<EventListenerTouchOneByOne> swallowTouches(Node* owner) {
    auto listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Only a claimed touch is swallowed, so returning true is what stops it from reaching
    // listeners below.
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, owner);
    return listener;
}

void restoreBackgroundMusic() {
    if (!GameData::getInstance()->musicOn) return;
    AudioEngine* audio = AudioEngine::getInstance();
    // A playing track is resumed where it stands; starting it again would jump back to the
    // beginning.
    if (audio->isBackgroundMusicPlaying()) {
        audio->resumeBackgroundMusic();
    } else {
        audio->playBackgroundMusic(kBackgroundMusic, true);
        audio->setBackgroundMusicVolume(kMusicVolume);
    }
}

}  // namespace popup_support
