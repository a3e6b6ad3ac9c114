/*
 * Measures cells into the running totals of positions_, then uses those to find the cells in view,
 * place them and map touches to indices. reloadData recycles, measures, sets the offset and lays
 * out; later scrolls go through layoutCells, which moves cells between live_, keyed by index, and
 * free_, where dequeueCell finds them. A new count or size from the data source takes effect only
 * at reloadData.
 */
#include "engine/ui/TableView.h"

#include <algorithm>

namespace engine {

RefPtr<TableView> TableView::create(TableViewDataSource* dataSource, const Size& viewSize, Node* container) {
    RefPtr<TableView> t(new TableView());
    t->initWithViewSize(viewSize, container);
    t->setDataSource(dataSource);
    if (dataSource) t->reloadData();
    return t;
}

bool TableView::initWithViewSize(const Size& viewSize, Node* container) {
    ScrollView::initWithViewSize(viewSize, container);
    direction_ = Direction::VERTICAL;
    return true;
}

void TableView::setDelegate(TableViewDelegate* delegate) {
    tableDelegate_ = delegate;
    ScrollView::setDelegate(delegate);
}

void TableView::setVerticalFillOrder(VerticalFillOrder order) { fillOrder_ = order; }

void TableView::onEnter() {
    ScrollView::onEnter();
    // The setters only record a choice, so it is compared with what the last reload used.
    if (dataSource_ && (!loadedOnce_ || layoutDirection_ != direction_ || layoutFill_ != fillOrder_)) reloadData();
}

// ---------------------------------------------------------------- layout

void TableView::updatePositions() {
    positions_.clear();
    ssize_t n = dataSource_ ? std::max<ssize_t>(0, dataSource_->numberOfCellsInTableView(this)) : 0;
    positions_.reserve(size_t(n) + 1);
    float pos = 0;
    positions_.push_back(0);
    for (ssize_t i = 0; i < n; ++i) {
        Size s = dataSource_->tableCellSizeForIndex(this, i);
        pos += std::max(0.0f, isVerticalLayout() ? s.height : s.width);
        positions_.push_back(pos);
    }
}

void TableView::updateContentSize() {
    float total = positions_.empty() ? 0 : positions_.back();
    if (isVerticalLayout()) {
        setContentSize(Size(viewSize_.width, total));
    } else {
        setContentSize(Size(total, viewSize_.height));
    }
}

Vec2 TableView::offsetFromIndex(ssize_t idx) const {
    ssize_t n = getCellCount();
    if (idx < 0 || idx >= n) return Vec2::ZERO;
    if (!isVerticalLayout()) return Vec2(positions_[size_t(idx)], 0);
    if (fillOrder_ == VerticalFillOrder::BOTTOM_UP) return Vec2(0, positions_[size_t(idx)]);
    float height = container_->getContentSize().height;
    // Distances run down from the top but y runs up, so the bottom edge is where the cell ends: in
    // a container 60 high, a first cell of 10 sits at y 50.
    return Vec2(0, height - positions_[size_t(idx) + 1]);
}

// Finds the last cell starting at or before d. With starts 0, 10, 30, distance 10 gives cell 1, so
// a shared edge belongs to the later cell.
ssize_t TableView::indexAtDistance(float d) const {
    ssize_t n = getCellCount();
    auto it = std::upper_bound(positions_.begin(), positions_.end(), d);
    ssize_t i = ssize_t(it - positions_.begin()) - 1;
    return std::min(std::max<ssize_t>(i, 0), n - 1);
}

ssize_t TableView::indexFromContainerPoint(const Vec2& p) const {
    ssize_t n = getCellCount();
    if (n == 0) return -1;
    float d = !isVerticalLayout() ? p.x
              : fillOrder_ == VerticalFillOrder::BOTTOM_UP ? p.y
                                                           : container_->getContentSize().height - p.y;
    // indexAtDistance clamps, so without this check a point outside the content would hit the
    // first or last cell.
    if (d < 0 || d >= positions_.back()) return -1;
    return indexAtDistance(d);
}

bool TableView::visibleRange(ssize_t& first, ssize_t& last) const {
    ssize_t n = getCellCount();
    if (n == 0) return false;
    Vec2 offset = getContentOffset();
    float start, extent;
    if (!isVerticalLayout()) {
        start = -offset.x;
        extent = viewSize_.width;
    } else if (fillOrder_ == VerticalFillOrder::BOTTOM_UP) {
        start = -offset.y;
        extent = viewSize_.height;
    } else {
        // With content 60 high and a view of 25, offset -35 gives start 0 (the top) and offset 0
        // gives 35.
        start = container_->getContentSize().height + offset.y - viewSize_.height;
        extent = viewSize_.height;
    }
    float end = start + extent;
    if (end <= 0 || start >= positions_.back()) return false;
    first = indexAtDistance(std::max(0.0f, start));
    // Takes the last cell starting before end: one that starts exactly at the view's edge is left
    // out.
    auto it = std::lower_bound(positions_.begin(), positions_.end(), end);
    last = std::min(std::max<ssize_t>(ssize_t(it - positions_.begin()) - 1, 0), n - 1);
    return first <= last;
}

void TableView::reloadData() {
    // Delegate and data source calls made below could release the table; this reference keeps it
    // alive until the end.
    RefPtr<TableView> keep(this);
    // Makes layoutCells return at once until sizes and offset agree again.
    reloading_ = true;
    std::vector<ssize_t> shown;
    // Indices are copied first because recycle erases from live_.
    for (auto& kv : live_) shown.push_back(kv.first);
    for (ssize_t idx : shown) recycle(idx);
    updatePositions();
    updateContentSize();
    if (!loadedOnce_ || layoutDirection_ != direction_ || layoutFill_ != fillOrder_) {
        loadedOnce_ = true;
        layoutDirection_ = direction_;
        layoutFill_ = fillOrder_;
        if (isVerticalLayout() && fillOrder_ == VerticalFillOrder::TOP_DOWN) {
            setContentOffset(Vec2(0, minContainerOffset().y));
        } else if (isVerticalLayout()) {
            setContentOffset(Vec2(0, maxContainerOffset().y));
        } else {
            setContentOffset(Vec2::ZERO);
        }
    } else {
        // The content may have shrunk, leaving the old offset out of range.
        setOffsetRaw(clampOffset(getContentOffset()));
    }
    reloading_ = false;
    layoutCells();
}

void TableView::layoutCells() {
    // inLayout_ stops a callback from starting a nested pass that would change live_ during this
    // one.
    if (inLayout_ || reloading_ || !dataSource_ || !container_) return;
    inLayout_ = true;
    RefPtr<TableView> keep(this);
    ssize_t first = 0, last = -1;
    bool any = visibleRange(first, last);
    std::vector<ssize_t> out;
    for (auto& kv : live_)
        if (!any || kv.first < first || kv.first > last) out.push_back(kv.first);
    // Recycling comes before showing, so cells that leave can be dequeued for those that enter.
    for (ssize_t idx : out) recycle(idx);
    if (any) {
        for (ssize_t idx = first; idx <= last; ++idx)
            if (!live_.count(idx)) showCell(idx);
    }
    inLayout_ = false;
}

void TableView::recycle(ssize_t idx) {
    auto it = live_.find(idx);
    if (it == live_.end()) return;
    RefPtr<TableViewCell> cell = it->second;
    // Erased before the delegate is called, so cellAtIndex no longer finds it; the local reference
    // keeps the cell alive.
    live_.erase(it);
    if (tableDelegate_) tableDelegate_->tableCellWillRecycle(this, cell.get());
    if (cell == touched_) {
        if (tableDelegate_) tableDelegate_->tableCellUnhighlight(this, cell.get());
        touched_.reset();
    }
    // The index is cleared only after the delegate calls, which can still read it.
    cell->reset();
    if (cell->getParent() == container_.get()) container_->removeChild(cell.get(), true);
    free_.push_back(cell);
}

void TableView::showCell(ssize_t idx) {
    RefPtr<TableViewCell> cell = dataSource_->tableCellAtIndex(this, idx);
    // The slot stays empty, and layoutCells asks again on its next pass while the index is in
    // view.
    if (!cell) return;
    // A data source may hand back a cell it kept: take it off the other lists.
    free_.erase(std::remove(free_.begin(), free_.end(), cell), free_.end());
    for (auto it = live_.begin(); it != live_.end(); ++it) {
        if (it->second == cell) {
            live_.erase(it);
            break;
        }
    }
    cell->setIdx(idx);
    // Together with the anchor this makes the position mean the bottom-left corner, as
    // offsetFromIndex returns it.
    cell->setIgnoreAnchorPointForPosition(false);
    cell->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    cell->setPosition(offsetFromIndex(idx));
    // A cell without a size of its own takes its slot's, so that it can be hit-tested and culled.
    if (cell->getContentSize() == Size::ZERO) {
        float along = positions_[size_t(idx) + 1] - positions_[size_t(idx)];
        cell->setContentSize(isVerticalLayout() ? Size(viewSize_.width, along) : Size(along, viewSize_.height));
    }
    if (cell->getParent() != container_.get()) {
        if (cell->getParent()) cell->removeFromParent();
        container_->addChild(cell.get());
    }
    live_[idx] = cell;
}

// Sizes are not asked again, so the cell keeps its measured slot.
void TableView::updateCellAtIndex(ssize_t idx) {
    if (!dataSource_ || idx < 0 || idx >= getCellCount()) return;
    RefPtr<TableView> keep(this);
    recycle(idx);
    showCell(idx);
}

TableViewCell* TableView::cellAtIndex(ssize_t idx) const {
    auto it = live_.find(idx);
    return it == live_.end() ? nullptr : it->second.get();
}

// Hands out the cell that has waited longest.
RefPtr<TableViewCell> TableView::dequeueCell() {
    if (free_.empty()) return nullptr;
    RefPtr<TableViewCell> cell = free_.front();
    free_.erase(free_.begin());
    return cell;
}

// ---------------------------------------------------------------- scrolling and touches

void TableView::onScrolled() {
    layoutCells();
    ScrollView::onScrolled();
}

void TableView::onTouchDown(const Vec2& worldPoint) {
    // A point outside gives -1, which is never a live index, so the cell is null.
    TableViewCell* cell = cellAtIndex(indexFromContainerPoint(container_->convertToNodeSpace(worldPoint)));
    touched_ = cell;
    if (cell && tableDelegate_) tableDelegate_->tableCellHighlight(this, cell);
}

void TableView::onDragStarted() {
    if (touched_ && tableDelegate_) tableDelegate_->tableCellUnhighlight(this, touched_.get());
    touched_.reset();
}

void TableView::onTapped(const Vec2& worldPoint) {
    // Looked up and held before the unhighlight call, which might recycle it.
    RefPtr<TableViewCell> cell(cellAtIndex(indexFromContainerPoint(container_->convertToNodeSpace(worldPoint))));
    if (touched_) {
        RefPtr<TableViewCell> was = touched_;
        // Cleared before the callback, so a recycle inside it cannot unhighlight the cell twice.
        touched_.reset();
        if (tableDelegate_) tableDelegate_->tableCellUnhighlight(this, was.get());
    }
    if (cell && tableDelegate_) tableDelegate_->tableCellTouched(this, cell.get());
}

void TableView::onTouchFinished() {
    // Already empty after a tap, a drag or a recycle, which send their own unhighlight.
    if (!touched_) return;
    RefPtr<TableViewCell> was = touched_;
    touched_.reset();
    if (tableDelegate_) tableDelegate_->tableCellUnhighlight(this, was.get());
}

}  // namespace engine
