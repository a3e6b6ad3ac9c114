#pragma once
// A scroll view that shows a long list as a row (horizontal) or a column
// (vertical) of cells asked from a data source, creating only the cells
// that are in view.
//
// Cells that scroll out of view are taken out of the container and kept for
// reuse: a data source's tableCellAtIndex should first ask dequeueCell() and
// build a new cell only when it returns null. At any time there are only as
// many live cells as fit in the view, plus one when a cell is cut by an edge.
//
// Vertical tables fill top-down by default: cell 0 is at the top of the
// container and the first reload scrolls to the top. reloadData() asks the
// data source again for the count, the sizes and the cells in view, and
// keeps the current offset (clamped to the new extent).
//
// A tap (a touch that does not move past the tap threshold) on a live cell
// is reported to the delegate as tableCellTouched; a drag is not. Taps that
// land on a menu inside a cell go to the menu instead.
//
// The data source and the delegate are not owned: they must outlive the
// table or be cleared.

#include <sys/types.h>

#include <map>
#include <vector>

#include "engine/ui/ScrollView.h"
#include "engine/ui/TableViewCell.h"

namespace engine {

class TableView;

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    // Size of cell `idx`; by default every cell is cellSizeForTable.
    virtual Size tableCellSizeForIndex(TableView* table, ssize_t idx) {
        (void)idx;
        return cellSizeForTable(table);
    }
    virtual Size cellSizeForTable(TableView* table) {
        (void)table;
        return Size::ZERO;
    }
    // The cell to show at `idx` (reused through dequeueCell, or new).
    virtual RefPtr<TableViewCell> tableCellAtIndex(TableView* table, ssize_t idx) = 0;
    virtual ssize_t numberOfCellsInTableView(TableView* table) = 0;
};

class TableViewDelegate : public ScrollViewDelegate {
public:
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) {
        (void)table;
        (void)cell;
    }
    // A touch went down on the cell / left it without a tap.
    virtual void tableCellHighlight(TableView* table, TableViewCell* cell) {
        (void)table;
        (void)cell;
    }
    virtual void tableCellUnhighlight(TableView* table, TableViewCell* cell) {
        (void)table;
        (void)cell;
    }
    // The cell is about to leave the view and wait for reuse.
    virtual void tableCellWillRecycle(TableView* table, TableViewCell* cell) {
        (void)table;
        (void)cell;
    }
};

class TableView : public ScrollView {
public:
    enum class VerticalFillOrder { TOP_DOWN, BOTTOM_UP };

    static RefPtr<TableView> create(TableViewDataSource* dataSource, const Size& viewSize,
                                    Node* container = nullptr);
    bool initWithViewSize(const Size& viewSize, Node* container = nullptr);

    void setDataSource(TableViewDataSource* source) { dataSource_ = source; }
    TableViewDataSource* getDataSource() const { return dataSource_; }
    // Also receives the scroll notifications.
    void setDelegate(TableViewDelegate* delegate);
    TableViewDelegate* getDelegate() const { return tableDelegate_; }
    // A horizontal table lays cells out left to right, any other direction
    // is a column laid out in the fill order. Changes show at the next
    // reloadData(), or when the table enters the scene.
    void setVerticalFillOrder(VerticalFillOrder order);
    VerticalFillOrder getVerticalFillOrder() const { return fillOrder_; }

    void reloadData();
    // Rebuilds cell `idx` from the data source (it need not be in view).
    void updateCellAtIndex(ssize_t idx);
    // The live cell at `idx`, or null.
    TableViewCell* cellAtIndex(ssize_t idx) const;
    // A cell waiting for reuse (taken out of the free list), or null.
    RefPtr<TableViewCell> dequeueCell();
    size_t getLiveCellCount() const { return live_.size(); }
    size_t getFreeCellCount() const { return free_.size(); }
    // Number of cells the data source gave at the last reload.
    ssize_t getCellCount() const { return ssize_t(positions_.empty() ? 0 : positions_.size() - 1); }
    // Where cell `idx` sits in the container (its bottom-left corner).
    Vec2 offsetFromIndex(ssize_t idx) const;
    // The cell index under a point of the container, or -1.
    ssize_t indexFromContainerPoint(const Vec2& p) const;

    void onEnter() override;
    const char* getDescription() const override { return "TableView"; }

protected:
    void onScrolled() override;
    void onTouchDown(const Vec2& worldPoint) override;
    void onDragStarted() override;
    void onTapped(const Vec2& worldPoint) override;
    void onTouchFinished() override;

private:
    bool isVerticalLayout() const { return direction_ != Direction::HORIZONTAL; }
    void updatePositions();
    void updateContentSize();
    // Creates the cells in view and recycles those out of it.
    void layoutCells();
    void recycle(ssize_t idx);
    void showCell(ssize_t idx);
    // Cells [first, last] overlap the view; false when none.
    bool visibleRange(ssize_t& first, ssize_t& last) const;
    ssize_t indexAtDistance(float distance) const;

    TableViewDataSource* dataSource_ = nullptr;
    TableViewDelegate* tableDelegate_ = nullptr;
    VerticalFillOrder fillOrder_ = VerticalFillOrder::TOP_DOWN;
    std::vector<float> positions_;  // cell starts along the axis, plus the total
    std::map<ssize_t, RefPtr<TableViewCell>> live_;
    std::vector<RefPtr<TableViewCell>> free_;
    RefPtr<TableViewCell> touched_;
    bool loadedOnce_ = false;
    Direction layoutDirection_ = Direction::VERTICAL;
    VerticalFillOrder layoutFill_ = VerticalFillOrder::TOP_DOWN;
    bool inLayout_ = false;
    bool reloading_ = false;
};

}  // namespace engine
