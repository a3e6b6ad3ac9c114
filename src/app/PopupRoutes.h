#pragma once
// The pop-ups the shop brings back when it closes, by the `topLayerId` that
// names them. Installed once at launch (and by tests that need them), so the
// shop reaches every screen without including them.

void installPopupReopeners();
