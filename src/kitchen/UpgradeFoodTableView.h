#pragma once
// The list of the ingredient-upgrade screen: one row per ingredient the
// player has reached (its first stage at or below smallLevel), with its
// picture, name and explanation, five steps of stars and "+5 %" ... "+25 %"
// boxes, and an upgrade button carrying the star price of the next level
// ("max" at level 5).
//
// An upgrade spends 3 x L + 3 stars to go from level L to L + 1: stored as
// gUseStar/useStar and gIngredients/ingredients_%d at once. The stored
// values are clamped on read (levels to 0..5, spent stars to 0..totalStars),
// so a damaged save shows a usable list and never a negative star count.

#include <sys/types.h>

#include <vector>

#include "engine/scene/Scene.h"
#include "engine/ui/TableView.h"
#include "kitchen/UpgradeFoodModel.h"

class UpgradeFoodTableView : public engine::Layer, public engine::TableViewDataSource {
public:
    static constexpr int kTopLevel = 5;
    static constexpr int kPriceLabelTagOffset = 1000;  // hidden price label: ingredient id + this
    static constexpr const char* kUpgradeSound = "sound/scsj.mp3";

    static engine::RefPtr<UpgradeFoodTableView> create();
    bool init() override;
    ~UpgradeFoodTableView() override;

    // Rebuilds the rows from the ingredient table, smallLevel and the save.
    void initList();
    void createTableView();
    // The row of model `idx` (a node of the row size, its parts inside).
    engine::RefPtr<engine::Node> cellBox(ssize_t idx);
    // Upgrade button; its tag is the ingredient id.
    void menuCallback(engine::Ref* sender);
    // Fades every row node in (true) or out over the panel time.
    void cellBoxAction(bool in);
    // Reloads the rows, keeping the scroll offset.
    void updataCell();

    // ---- the rules the screen shares
    // Stars to go from `level` to the next one.
    static int upgradePrice(int level);
    // The stored level of an ingredient, clamped to 0..5.
    static int storedLevel(int ingredientId);
    // usedStars clamped to 0..totalStars.
    static int spentStars();
    // totalStars - spentStars(), never negative.
    static int availableStars();
    // Spends `price` stars on the next level of an ingredient; false (the
    // warning plays, nothing changes) with fewer stars available.
    static bool spendStars(int ingredientId, int price);

    // TableViewDataSource
    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::RefPtr<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, ssize_t idx) override;
    ssize_t numberOfCellsInTableView(engine::TableView* table) override;

    const std::vector<UpgradeFoodModel>& getModels() const { return models_; }
    engine::TableView* getTableView() const { return tableView_.get(); }
    const engine::Size& getRowSize() const { return rowSize_; }
    const std::vector<engine::RefPtr<engine::Node>>& getRowNodes() const { return rowNodes_; }
    const char* getDescription() const override { return "UpgradeFoodTableView"; }

private:
    // The parts of a row, in drawing order.
    void rowPicture(engine::Node* row, const UpgradeFoodModel& m);
    void rowSteps(engine::Node* row, const UpgradeFoodModel& m);
    void rowAction(engine::Node* row, const UpgradeFoodModel& m);
    void rowTexts(engine::Node* row, const UpgradeFoodModel& m);
    engine::RefPtr<engine::Node> priceButtonFace(int price, bool pressed);
    UpgradeFoodModel* findModel(int ingredientId);

    std::vector<UpgradeFoodModel> models_;
    engine::Size rowSize_;
    engine::RefPtr<engine::TableView> tableView_;
    std::vector<engine::RefPtr<engine::Node>> rowNodes_;
};
