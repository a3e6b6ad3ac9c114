#include "collections/EncyclopediaTableView.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "core/ConfigXml.h"
#include "core/ContentTables.h"
#include "core/ReadJson.h"

std::vector<Encyclopedia> EncyclopediaTableView::aoCuisine;
std::vector<Encyclopedia> EncyclopediaTableView::aoMaterial;
std::vector<Encyclopedia> EncyclopediaTableView::aoTool;

namespace {

// Catalogue columns.
enum { kId, kAvailable, kStars, kCoinBonus, kHeartBonus, kFirstStage, kLastStage, kWeight };

// The kind of an entry from its id: 101.. dishes, 201.. ingredients, 301.. tools.
int kindOfId(int id) { return id / 100 - 1; }

// A uniform index below n from rand().
size_t randomBelow(size_t n) { return size_t(double(std::rand()) / 2147483648.0 * double(n)); }

}  // namespace

std::vector<Encyclopedia>& EncyclopediaTableView::listOfKind(int kind) {
    if (kind == 1) return aoMaterial;
    if (kind == 2) return aoTool;
    return aoCuisine;
}

void EncyclopediaTableView::resetLists() {
    aoCuisine.clear();
    aoMaterial.clear();
    aoTool.clear();
}

void EncyclopediaTableView::initAoEncyclopedia() {
    for (int kind = 0; kind < 3; ++kind) {
        auto& list = listOfKind(kind);
        list.clear();
        for (const auto& row : ContentTables::kEncyclopediaCatalogue) {
            if (kindOfId(row[kId]) != kind) continue;
            Encyclopedia e;
            e.id = row[kId];
            e.stars = row[kStars];
            e.coinBonus = row[kCoinBonus];
            e.heartBonus = row[kHeartBonus];
            e.firstStage = row[kFirstStage];
            e.lastStage = row[kLastStage];
            e.weight = row[kWeight];
            e.available = row[kAvailable] != 0;
            if (e.available) {
                char key[32];
                std::snprintf(key, sizeof key, "encyclopedia_%d", e.id);
                e.found = ConfigXml::getProp("gEncyclopedia", key) != 0;
                std::snprintf(key, sizeof key, "bkfy_name_%d", e.id);
                e.name = ReadJson::getInstance()->getStringByKey(key);
            }
            list.push_back(e);
        }
    }
}

Encyclopedia EncyclopediaTableView::drawLuckyFind(const std::vector<Encyclopedia>& entries, int stageIndex) {
    std::vector<const Encyclopedia*> lottery;
    for (const auto& e : entries)
        if (e.weight > 0 && e.available && e.firstStage <= stageIndex && stageIndex <= e.lastStage)
            for (int i = 0; i < e.weight; ++i) lottery.push_back(&e);
    while (lottery.size() < size_t(kLotterySize)) lottery.push_back(nullptr);
    for (size_t i = lottery.size() - 1; i > 0; --i) std::swap(lottery[i], lottery[randomBelow(i + 1)]);
    const Encyclopedia* drawn = lottery[randomBelow(kLotterySize - 1)];
    return drawn ? *drawn : Encyclopedia();
}
