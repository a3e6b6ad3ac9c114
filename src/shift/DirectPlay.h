#pragma once
// The development entry `kelbo --play LEVEL STAGE`: a shift of that level and
// stage straight away, with the current save, without the welcome, loading
// and map screens in between.

#include "engine/scene/Scene.h"

class DirectPlay {
public:
    // Loads the save into the state record, loads what the loading screen
    // would have loaded, prepares the level as the level panel would, and
    // returns the shift's scene. Null for a level or stage out of range. A
    // stage that the save does not have open is said so on standard error
    // and its result records nothing (GameData::unrecordedShift).
    static engine::RefPtr<engine::Scene> createScene(int level, int stage);
};
