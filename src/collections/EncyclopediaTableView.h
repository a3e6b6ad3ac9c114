#pragma once
// The encyclopedia catalogue: three process-wide lists (dishes, ingredients,
// tools) of every entry in id order, available or not, with whether the
// player has discovered it. The pre-shift lucky find draws from them and the
// encyclopedia screen's grids show them.

#include <vector>

#include "core/Encyclopedia.h"
#include "engine/scene/Scene.h"

class EncyclopediaTableView : public engine::Layer {
public:
    // Rebuilds the three lists from the compiled catalogue and the save store.
    static void initAoEncyclopedia();

    static std::vector<Encyclopedia> aoCuisine;   // dishes 101..123
    static std::vector<Encyclopedia> aoMaterial;  // ingredients 201..209
    static std::vector<Encyclopedia> aoTool;      // tools 301..309

    // The list for a kind: 0 dishes, 1 ingredients, 2 tools.
    static std::vector<Encyclopedia>& listOfKind(int kind);
    // The pre-shift lottery: every entry with weight > 0, available and
    // firstStage <= stageIndex <= lastStage enters `weight` times, empty
    // entries fill it up to 101 places, it is shuffled and place
    // floor(rand / 2^31 * 100) is drawn. A record with id 0 means no find.
    static Encyclopedia drawLuckyFind(const std::vector<Encyclopedia>& entries, int stageIndex);
    static constexpr int kLotterySize = 101;

    // Empties the three lists (their state before the first build).
    static void resetLists();
};
