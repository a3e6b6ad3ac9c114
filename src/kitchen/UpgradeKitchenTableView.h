#pragma once
// The list of the kitchen-upgrade screen: one row per kitchenware record of
// GameData::upgradeList (the 13 items), each with its picture, name and
// introduction, the effect now and at the next level, the price of the next
// step in cash and coins, the level stars and an action slot: "max" at the
// top level, "level to unlock N" while the map level is too low, else a buy
// (level 0) or upgrade button.
//
// A press of a button charges both prices when both balances cover them,
// raises the stored level and counts the item's achievement; when a balance
// is short nothing is charged and the top-up hint names the missing
// currency, cash first. Either way the top bar and the list are refreshed,
// and the list keeps its scroll offset.

#include <sys/types.h>

#include <vector>

#include "core/UpgradeMarket.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TableView.h"

class UpgradeKitchenTableView : public engine::Layer, public engine::TableViewDataSource {
public:
    // What a press of a buy or upgrade button did.
    enum class Outcome { kBought, kUpgraded, kCashShort, kCoinsShort, kUnavailable };
    // The top-up hint's kinds.
    static constexpr int kHintCash = 0;
    static constexpr int kHintCoins = 1;
    static constexpr int kNoHint = -1;
    static constexpr const char* kPurchaseSound = "sound/cjtcts.mp3";

    static engine::RefPtr<UpgradeKitchenTableView> create();
    bool init() override;
    ~UpgradeKitchenTableView() override;

    void createTableView();
    // The row of record `idx` (a node of the row size, its parts inside).
    engine::RefPtr<engine::Node> cellBox(ssize_t idx);
    // Buy/upgrade button; its tag is the item's wareIndex.
    void menuCallback(engine::Ref* sender);
    // Fades every row node in (true) or out over the panel time.
    void cellBoxAction(bool in);
    // Reloads the rows from upgradeList, keeping the scroll offset.
    void updataCell();

    // The purchase rule for item `wareIndex`: charges, stores and counts on
    // success; changes nothing otherwise.
    static Outcome upgrade(int wareIndex);
    // Which top-up hint a shortfall opens: cash first, then coins; kNoHint
    // when both balances cover the price.
    static int shortfallHint(const UpgradeMarket& item, int cash, int money);

    // TableViewDataSource
    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::RefPtr<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, ssize_t idx) override;
    ssize_t numberOfCellsInTableView(engine::TableView* table) override;

    engine::TableView* getTableView() const { return tableView_.get(); }
    const engine::Size& getRowSize() const { return rowSize_; }
    const std::vector<engine::RefPtr<engine::Node>>& getRowNodes() const { return rowNodes_; }
    const char* getDescription() const override { return "UpgradeKitchenTableView"; }

private:
    // The parts of a row, in drawing order.
    void rowPicture(engine::Node* row, const UpgradeMarket& m);
    void rowTexts(engine::Node* row, const UpgradeMarket& m);
    void rowEffect(engine::Node* row, const UpgradeMarket& m);
    void rowPrices(engine::Node* row, const UpgradeMarket& m);
    void rowAction(engine::Node* row, const UpgradeMarket& m);
    void rowStars(engine::Node* row, const UpgradeMarket& m);
    // Opens the top-up hint of `kind` on the kitchen-upgrade pop-up.
    void openTopUpHint(int kind);

    engine::Size rowSize_;
    engine::RefPtr<engine::TableView> tableView_;
    std::vector<engine::RefPtr<engine::Node>> rowNodes_;
};
