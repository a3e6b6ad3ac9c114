/*
 * Sells energy packs through StorePage; buy makes its checks first and adds energy only once
 * spendCash has succeeded.
 */
#include "shop/EnergyLayer.h"

#include "core/GameData.h"

using namespace engine;

EnergyLayer::EnergyLayer() : StorePage(kKind, kTagBase, "power_%d.png", "czfy_power_x") {}

RefPtr<EnergyLayer> EnergyLayer::create() {
    RefPtr<EnergyLayer> page(new EnergyLayer());
    if (!page->init()) return nullptr;
    page->initSkin();
    return page;
}

bool EnergyLayer::buy(const ContentTables::ShopPack& pack, int price) {
    GameData* g = GameData::getInstance();
    // At powerMax 50, a power of 49 still allows a purchase, while 50 refuses it.
    if (price > g->cash || g->power >= g->powerMax || pack.amount <= 0) return false;
    if (!g->spendCash(price)) return false;
    g->addPower(pack.amount);
    return true;
}
