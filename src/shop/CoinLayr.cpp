/*
 * Sells coin packs through StorePage, with buy testing cash, amount and room in the balance before
 * anything changes.
 */
#include "shop/CoinLayr.h"

#include <climits>

#include "core/GameData.h"

using namespace engine;

CoinLayr::CoinLayr() : StorePage(kKind, kTagBase, "coin_%d.png", "czfy_coin_x") {}

RefPtr<CoinLayr> CoinLayr::create() {
    RefPtr<CoinLayr> page(new CoinLayr());
    if (!page->init()) return nullptr;
    page->initSkin();
    return page;
}

bool CoinLayr::buy(const ContentTables::ShopPack& pack, int price) {
    GameData* g = GameData::getInstance();
    if (price > g->cash || pack.amount <= 0) return false;
    // Compares by subtraction because money + amount could itself overflow; the amount is already
    // known to be positive.
    if (g->money > INT_MAX - pack.amount) return false;
    if (!g->spendCash(price)) return false;
    g->addMoney(pack.amount);
    return true;
}
