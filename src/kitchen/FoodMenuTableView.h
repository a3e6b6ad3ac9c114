#pragma once
// One tab of the recipe menu: a grid of recipe cells, three per row, over
// one of the three recipe-menu lists of the state record. A cell shows a
// locked dish, a new one (an animated gift box) or a learned one (the dish
// with its kind and difficulty stars). Tapping a new dish opens the learning
// celebration (Studyed), a learned one its recipe card (StudyChecked).
//
// The static members own the lists themselves: how they are built from the
// dish table and the stored recipe states, and whether any dish is new.

#include <sys/types.h>

#include <vector>

#include "core/FoodMenu.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TableView.h"

class FoodMenuTableView : public engine::Layer,
                          public engine::TableViewDataSource,
                          public engine::TableViewDelegate {
public:
    // Recipe states of a dish (stored as gStudyState/studyState_%d).
    // STATE_LOCKED is never stored: it marks list entries whose dish is not
    // unlocked yet, and the empty fillers.
    enum { STATE_LOCKED = 0, STATE_NEW = 3, STATE_LEARNED = 4, STATE_COOKED = 5 };
    static constexpr int kCellsPerRow = 3;
    static constexpr int kMaxLockedPerTab = 9;
    static constexpr int kMinFilledEntries = 9;
    static constexpr int kStudyedZ = 16;
    static constexpr int kCheckedZ = 10;

    // Rebuilds the three recipe-menu lists (GameData::menuLists).
    static void initAoFoodMenu();
    // True when an entry of any list is new (not learned yet).
    static bool foodMenuRedPoint();
    // The stored recipe state of a dish: values below 4, and no value, read as new.
    static int readStudyState(int dishId);
    // Difficulty stars of a dish: its recipe's component count less 2, at least 1.
    static int dishStars(int dishId);
    // The recipe-menu tab that lists a dish, 0 when the dish is unknown.
    static int dishTab(int dishId);
    // End of a shift: every learned dish on the level's menu becomes cooked.
    static void promoteCookedDishes();

    static engine::RefPtr<FoodMenuTableView> create();
    bool init() override;
    ~FoodMenuTableView() override;

    void initSkin(int tab, int focusDishId);
    void createTableView();
    // The node of one entry of the tab's list.
    engine::RefPtr<engine::Node> countCell(int index);
    void menu1Callback(engine::Ref* sender);
    void openChickedCell(float dt);
    // Reloads the cells and keeps the scroll position.
    void updataTableView();
    // Fades the cells built so far in or out over the panel time.
    void fadeCells(bool in);

    // TableViewDataSource
    engine::Size tableCellSizeForIndex(engine::TableView* table, ssize_t idx) override;
    engine::RefPtr<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, ssize_t idx) override;
    ssize_t numberOfCellsInTableView(engine::TableView* table) override;

    int getTab() const { return tab; }
    int getFocusDishId() const { return focusDishId; }
    int getRowCount() const { return rowCount; }
    engine::TableView* getTableView() const { return tableView.get(); }
    const std::vector<engine::RefPtr<engine::Node>>& getCells() const { return cells; }

private:
    const std::vector<FoodMenu>& entries() const;
    const FoodMenu* findEntry(int dishId) const;
    void openStudyed(const FoodMenu& entry);
    void openChecked(const FoodMenu& entry);

    int tab = 0;
    int focusDishId = 0;
    int rowCount = 0;
    engine::Size tableSize;
    engine::Size rowSize;
    engine::RefPtr<engine::TableView> tableView;
    std::vector<engine::RefPtr<engine::Node>> cells;
};
