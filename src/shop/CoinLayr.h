#pragma once
// CoinLayr: the shop's coin page. A pack turns its price in cash into its
// coins; it is refused when the cash does not cover the price, or when the
// coins would not fit in the balance (the player never pays for coins that
// cannot be credited).

#include "shop/StorePage.h"

class CoinLayr : public StorePage {
public:
    static constexpr int kKind = 1;
    static constexpr int kTagBase = 200;

    static engine::RefPtr<CoinLayr> create();
    const char* getDescription() const override { return "CoinLayr"; }

protected:
    bool buy(const ContentTables::ShopPack& pack, int price) override;

private:
    CoinLayr();
};
