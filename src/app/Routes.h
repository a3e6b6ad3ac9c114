#pragma once
// Routes: every change of scene between screens. Screens call these instead
// of building each other's scenes, so a screen depends on the way to the
// next screen, not on the next screen itself. Each replaces the running
// scene (nothing ever pops back to a screen left this way).

namespace routes {

// The level map.
void toMap();
// The shift of GameData's currentLevel and levelStage. The energy is paid
// by the caller first.
void startStage();
// The shift of the stage just played, again (energy paid by the caller).
void replayStage();
// The welcome scene (the map's back key).
void toWelcome();

}  // namespace routes
