#pragma once
// The strip of the level's dishes on the level panel: a horizontal table,
// four cells in view. A dish still to learn shows a gift box and sends the
// player to the recipe menu (in place of the panel); a learned one opens or
// closes its recipe bubble.

#include <sys/types.h>

#include <vector>

#include "engine/scene/Scene.h"
#include "engine/ui/TableView.h"

class NoodleIntroduceLayer;

class NoodleTableView : public engine::Layer,
                        public engine::TableViewDataSource,
                        public engine::TableViewDelegate {
public:
    static constexpr int kDishTag = 100;
    static constexpr int kBadgeTag = 101;
    static constexpr int kDishIdLabelTag = 102;
    static constexpr int kStateLabelTag = 103;
    static constexpr int kGiftBoxTag = 104;
    static constexpr int kBubbleZ = 10;
    static constexpr int kMapTag = 1000;
    static constexpr int kPanelTag = 70002;
    static constexpr int kMenuTag = 70005;

    static engine::RefPtr<NoodleTableView> create();
    bool init() override;
    ~NoodleTableView() override;

    // Lists the dishes of (level, stage) with their recipe states.
    void updateViewList(int level, int goalMode);
    void createTableView();

    // The open recipe bubble (the "pending marker" the panel closes).
    bool hasBubble() const { return bubble != nullptr; }
    int getBubbleDishId() const { return bubbleDishId; }
    void closeBubble();

    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::RefPtr<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, ssize_t idx) override;
    ssize_t numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    engine::TableView* getTableView() const { return tableView.get(); }
    const std::vector<int>& getDishes() const { return dishes; }

private:
    void openRecipeMenu(int dishId);

    std::vector<int> dishes;
    std::vector<int> states;
    engine::Size cellSize;
    engine::RefPtr<engine::TableView> tableView;
    engine::RefPtr<NoodleIntroduceLayer> bubble;
    int bubbleDishId = 0;
};
