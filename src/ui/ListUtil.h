#pragma once
// ListUtil: what the game's scrolling lists share (the recipe menu, the
// kitchen and ingredient upgrades, the achievements, the encyclopedia):
// a vertical table filled from the top and centred on a design point, and a
// rebuild of every row that keeps the player's scroll position.

#include "engine/base/Types.h"
#include "engine/ui/TableView.h"

namespace ListUtil {

// A vertical table of `size` filled from the top, centred on the design
// point `centre`, added to `parent` at `z` and loaded. `delegate` may be null.
engine::RefPtr<engine::TableView> addVerticalList(engine::Node* parent, engine::TableViewDataSource* source,
                                                  engine::TableViewDelegate* delegate, const engine::Size& size,
                                                  const engine::Vec2& centre, int z);

// Rebuilds every row from the data source and scrolls back to where the
// list was (a purchase or a claim must not throw the player to the top).
void reloadKeepingOffset(engine::TableView* table);

}  // namespace ListUtil
