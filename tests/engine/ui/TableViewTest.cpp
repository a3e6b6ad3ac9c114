// Table views: cell layout in each direction and fill order, cell reuse
// while scrolling, reloadData keeping the offset, taps versus drags, and
// rebuilding single cells.

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/ui/Menu.h"
#include "engine/ui/TableView.h"
#include "tests/support/EngineHarness.h"

using namespace engine;

namespace {

// A list of `count` cells of `cellSize`, counting how cells are obtained.
struct ListSource : TableViewDataSource, TableViewDelegate {
    ssize_t count = 0;
    Size cellSize;
    int built = 0, reused = 0, recycled = 0;
    std::vector<ssize_t> asked;
    std::vector<ssize_t> touched;
    std::map<TableViewCell*, ssize_t> shownIndex;  // what each cell was last filled with

    Size cellSizeForTable(TableView*) override { return cellSize; }
    ssize_t numberOfCellsInTableView(TableView*) override { return count; }
    RefPtr<TableViewCell> tableCellAtIndex(TableView* table, ssize_t idx) override {
        asked.push_back(idx);
        RefPtr<TableViewCell> cell = table->dequeueCell();
        if (cell) {
            ++reused;
        } else {
            cell = TableViewCell::create();
            ++built;
        }
        shownIndex[cell.get()] = idx;
        return cell;
    }
    void tableCellTouched(TableView*, TableViewCell* cell) override { touched.push_back(cell->getIdx()); }
    void tableCellWillRecycle(TableView*, TableViewCell*) override { ++recycled; }
};

class TableViewTest : public kelbotest::EngineHarness {
protected:
    // A vertical table 600 x 350 at (20, 300), 100 cells of 600 x 100.
    RefPtr<TableView> addTable(ssize_t count = 100, Size cell = Size(600, 100)) {
        source.count = count;
        source.cellSize = cell;
        auto t = TableView::create(&source, Size(600, 350));
        t->setDelegate(&source);
        t->setPosition(20, 300);
        scene()->addChild(t.get());
        return t;
    }
    // Indices of the live cells, ascending.
    static std::vector<ssize_t> liveIndices(TableView* t) {
        std::vector<ssize_t> out;
        for (ssize_t i = 0; i < t->getCellCount(); ++i)
            if (t->cellAtIndex(i)) out.push_back(i);
        return out;
    }
    ListSource source;
};

TEST_F(TableViewTest, VerticalTableStartsWithCellZeroAtTheTop) {
    auto t = addTable();
    EXPECT_EQ(t->getContentSize(), Size(600, 10000));
    EXPECT_EQ(t->getContentOffset(), Vec2(0, 350 - 10000));
    EXPECT_EQ(liveIndices(t.get()), (std::vector<ssize_t>{0, 1, 2, 3}));
    // Cell 0's top edge is the view's top edge; each next cell is below the previous one.
    for (ssize_t i = 0; i < 4; ++i) {
        TableViewCell* c = t->cellAtIndex(i);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->getIdx(), i);
        EXPECT_EQ(c->getParent(), t->getContainer());
        Vec2 topLeft = c->convertToWorldSpace(Vec2(0, 100));
        EXPECT_FLOAT_EQ(topLeft.x, 20);
        EXPECT_FLOAT_EQ(topLeft.y, 300 + 350 - 100.0f * i);
    }
}

TEST_F(TableViewTest, ShortListSitsAgainstTheTop) {
    auto t = addTable(2);
    EXPECT_EQ(liveIndices(t.get()), (std::vector<ssize_t>{0, 1}));
    EXPECT_FLOAT_EQ(t->cellAtIndex(0)->convertToWorldSpace(Vec2(0, 100)).y, 650);
    EXPECT_FLOAT_EQ(t->cellAtIndex(1)->convertToWorldSpace(Vec2(0, 0)).y, 450);
}

TEST_F(TableViewTest, LayoutByDirectionAndFillOrder) {
    struct Case {
        const char* name;
        ScrollView::Direction dir;
        TableView::VerticalFillOrder fill;
        Vec2 cell2;  // position of cell 2 in the container
    } cases[] = {
        {"top-down", ScrollView::Direction::VERTICAL, TableView::VerticalFillOrder::TOP_DOWN, {0, 1000 - 300}},
        {"bottom-up", ScrollView::Direction::VERTICAL, TableView::VerticalFillOrder::BOTTOM_UP, {0, 200}},
        {"horizontal", ScrollView::Direction::HORIZONTAL, TableView::VerticalFillOrder::TOP_DOWN, {240, 0}},
    };
    for (const Case& c : cases) {
        source = ListSource();
        source.count = 10;
        source.cellSize = Size(120, 100);
        auto t = TableView::create(&source, Size(600, 350));
        t->setDirection(c.dir);
        t->setVerticalFillOrder(c.fill);
        scene()->addChild(t.get());  // entering lays the cells out afresh
        ASSERT_NE(t->cellAtIndex(2), nullptr) << c.name;
        EXPECT_EQ(t->cellAtIndex(2)->getPosition(), c.cell2) << c.name;
        EXPECT_EQ(t->offsetFromIndex(2), c.cell2) << c.name;
        // Cell 0 is in view from the start.
        EXPECT_TRUE(t->isNodeVisible(t->cellAtIndex(0))) << c.name;
        t->removeFromParent();
    }
}

TEST_F(TableViewTest, HorizontalTableCellsRunLeftToRight) {
    source.count = 12;
    source.cellSize = Size(150, 350);
    auto t = TableView::create(&source, Size(600, 350));
    t->setDirection(ScrollView::Direction::HORIZONTAL);
    t->reloadData();
    scene()->addChild(t.get());
    EXPECT_EQ(t->getContentSize(), Size(1800, 350));
    EXPECT_EQ(liveIndices(t.get()), (std::vector<ssize_t>{0, 1, 2, 3}));
    t->setContentOffset(Vec2(-375, 0));
    EXPECT_EQ(liveIndices(t.get()), (std::vector<ssize_t>{2, 3, 4, 5, 6}));
}

TEST_F(TableViewTest, ScrollingReusesCellsAndKeepsFewAlive) {
    auto t = addTable();
    const size_t fit = size_t(std::ceil(350.0 / 100));
    int builtAtStart = source.built;
    // Scroll through the whole list in uneven steps, checking what is alive.
    for (float y = t->getContentOffset().y; y <= 0; y += 37) {
        t->setContentOffset(Vec2(0, y));
        EXPECT_LE(t->getLiveCellCount(), fit + 1) << y;
        // Every live cell is the one the data source last filled for its index.
        for (ssize_t i : liveIndices(t.get())) {
            EXPECT_EQ(source.shownIndex[t->cellAtIndex(i)], i);
            EXPECT_TRUE(t->isNodeVisible(t->cellAtIndex(i))) << i;
        }
        // The container holds exactly the live cells.
        EXPECT_EQ(t->getContainer()->getChildrenCount(), t->getLiveCellCount());
    }
    EXPECT_NE(t->cellAtIndex(99), nullptr);
    EXPECT_LE(source.built, int(fit + 2));
    EXPECT_GE(builtAtStart, int(fit));
    EXPECT_GT(source.reused, 90);
    EXPECT_EQ(source.built + source.reused, int(source.asked.size()));
    EXPECT_GT(source.recycled, 90);
}

TEST_F(TableViewTest, DraggingThroughTheListReusesCellsToo) {
    auto t = addTable();
    for (int i = 0; i < 10; ++i) {
        touchBegan(300, 400);
        for (int k = 1; k <= 10; ++k) touchMoved(300, 400 + 20 * k);
        touchEnded(300, 600);
        stepSeconds(1);
        EXPECT_LE(t->getLiveCellCount(), 5u);
    }
    EXPECT_GT(t->getContentOffset().y, 350 - 10000 + 1500);
    EXPECT_LE(source.built, 6);
}

TEST_F(TableViewTest, ReloadDataKeepsTheOffset) {
    auto t = addTable();
    t->setContentOffset(Vec2(0, -5000));
    auto before = liveIndices(t.get());
    source.asked.clear();
    t->reloadData();
    EXPECT_EQ(t->getContentOffset(), Vec2(0, -5000));
    EXPECT_EQ(liveIndices(t.get()), before);
    std::vector<ssize_t> asked = source.asked;
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, before);  // every cell in view was asked for again
    // Fewer rows: the offset is pulled back into the new extent, which here
    // is its top end.
    source.count = 40;
    t->reloadData();
    EXPECT_EQ(t->getContentOffset(), Vec2(0, 350 - 4000));
    EXPECT_EQ(liveIndices(t.get()), (std::vector<ssize_t>{0, 1, 2, 3}));
}

TEST_F(TableViewTest, ReloadWithFewerRowsKeepsTheSameRowsInView) {
    // The game restores the saved offset after a reload with the same rows.
    auto t = addTable();
    t->setContentOffset(Vec2(0, -3000));
    Vec2 saved = t->getContentOffset();
    auto before = liveIndices(t.get());
    t->reloadData();
    t->setContentOffset(saved);
    EXPECT_EQ(liveIndices(t.get()), before);
    // An empty list leaves no cells.
    source.count = 0;
    t->reloadData();
    EXPECT_EQ(t->getLiveCellCount(), 0u);
    EXPECT_EQ(t->getContainer()->getChildrenCount(), 0u);
}

TEST_F(TableViewTest, TapOnACellIsReportedAndADragIsNot) {
    auto t = addTable();
    // Cell 1 spans world y 450..550 at the start.
    tap(300, 500);
    EXPECT_EQ(source.touched, std::vector<ssize_t>{1});
    touchBegan(300, 500);
    touchMoved(300, 530);
    touchMoved(300, 560);
    touchEnded(300, 560);
    EXPECT_EQ(source.touched, std::vector<ssize_t>{1});
    stepSeconds(2);
    // After scrolling, the same point shows another cell.
    Vec2 local = t->getContainer()->convertToNodeSpace(Vec2(300, 500));
    ssize_t under = t->indexFromContainerPoint(local);
    ASSERT_GE(under, 0);
    tap(300, 500);
    EXPECT_EQ(source.touched, (std::vector<ssize_t>{1, under}));
    EXPECT_NE(under, 1);
}

TEST_F(TableViewTest, TapOnAMenuInsideACellGoesToTheMenu) {
    struct MenuSource : ListSource {
        std::vector<int> pressed;
        RefPtr<TableViewCell> tableCellAtIndex(TableView* table, ssize_t idx) override {
            RefPtr<TableViewCell> cell = table->dequeueCell();
            if (!cell) cell = TableViewCell::create();
            cell->removeAllChildren();
            RefPtr<Node> n = Node::create(), s = Node::create();
            n->setContentSize(Size(80, 60));
            s->setContentSize(Size(80, 60));
            int tag = int(idx);
            auto item = MenuItemSprite::create(n.get(), s.get(), [this, tag](Ref*) { pressed.push_back(tag); });
            item->setPosition(500, 50);
            auto menu = Menu::createWithItem(item.get());
            menu->setPosition(0, 0);
            cell->addChild(menu.get());
            return cell;
        }
    } src;
    src.count = 30;
    src.cellSize = Size(600, 100);
    auto t = TableView::create(&src, Size(600, 350));
    t->setDelegate(&src);
    t->setPosition(20, 300);
    scene()->addChild(t.get());
    tap(520, 500);  // the button of cell 1
    EXPECT_EQ(src.pressed, std::vector<int>{1});
    EXPECT_TRUE(src.touched.empty());
    tap(100, 500);  // beside it: the cell itself
    EXPECT_EQ(src.touched, std::vector<ssize_t>{1});
    // A drag that starts on a button scrolls the table.
    Vec2 before = t->getContentOffset();
    touchBegan(520, 400);
    touchMoved(520, 450);
    touchMoved(520, 550);
    touchEnded(520, 550);
    EXPECT_EQ(src.pressed, std::vector<int>{1});
    EXPECT_FLOAT_EQ(t->getContentOffset().y, before.y + 150);
}

TEST_F(TableViewTest, UpdateCellAtIndexRebuildsThatCellOnly) {
    auto t = addTable();
    source.asked.clear();
    t->updateCellAtIndex(2);
    EXPECT_EQ(source.asked, std::vector<ssize_t>{2});
    TableViewCell* now = t->cellAtIndex(2);
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->getIdx(), 2);
    EXPECT_EQ(now->getPosition(), t->offsetFromIndex(2));
    EXPECT_EQ(t->getLiveCellCount(), 4u);
    // Out of range: nothing happens.
    source.asked.clear();
    t->updateCellAtIndex(100);
    t->updateCellAtIndex(-1);
    EXPECT_TRUE(source.asked.empty());
}

TEST_F(TableViewTest, CellsOfDifferentSizesStackWithoutGaps) {
    struct VarSource : ListSource {
        Size tableCellSizeForIndex(TableView*, ssize_t idx) override { return Size(600, float(50 + 10 * idx)); }
    } src;
    src.count = 8;
    auto t = TableView::create(&src, Size(600, 350));
    scene()->addChild(t.get());
    t->setContentOffset(Vec2(0, 10000));  // the bottom end
    float total = 0;
    for (int i = 0; i < 8; ++i) total += 50 + 10 * i;
    EXPECT_EQ(t->getContentSize().height, total);
    // With the list scrolled to its bottom, cell 7's bottom is the container's bottom.
    ASSERT_NE(t->cellAtIndex(7), nullptr);
    EXPECT_FLOAT_EQ(t->cellAtIndex(7)->getPositionY(), 0);
    ASSERT_NE(t->cellAtIndex(6), nullptr);
    EXPECT_FLOAT_EQ(t->cellAtIndex(6)->getPositionY(), 50 + 10 * 7);
}

TEST_F(TableViewTest, DelegateMayRemoveTheTableFromACellTouch) {
    struct RemovingSource : ListSource {
        void tableCellTouched(TableView* table, TableViewCell* cell) override {
            touched.push_back(cell->getIdx());
            table->removeFromParent();
        }
    } src;
    src.count = 10;
    src.cellSize = Size(600, 100);
    {
        auto t = TableView::create(&src, Size(600, 350));
        t->setDelegate(&src);
        t->setPosition(20, 300);
        scene()->addChild(t.get());
    }
    tap(300, 600);
    step();
    tap(300, 600);
    EXPECT_EQ(src.touched, std::vector<ssize_t>{0});
}

}  // namespace
