#pragma once
// EnergyLayer: the shop's energy page. A pack turns its price in cash into
// energy up to the cap (`powerMax`); the excess of a pack is lost. It is
// refused when the cash does not cover the price or the energy is already at
// (or above) the cap.

#include "shop/StorePage.h"

class EnergyLayer : public StorePage {
public:
    static constexpr int kKind = 2;
    static constexpr int kTagBase = 300;

    static engine::RefPtr<EnergyLayer> create();
    const char* getDescription() const override { return "EnergyLayer"; }

protected:
    bool buy(const ContentTables::ShopPack& pack, int price) override;

private:
    EnergyLayer();
};
