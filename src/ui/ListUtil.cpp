/*
 * Creates top-down tables centred on a design point and refreshes them in place, pulling the rows
 * from the caller's data source.
 */
#include "ui/ListUtil.h"

#include "ui/Utils.h"

using namespace engine;

namespace ListUtil {

RefPtr<TableView> addVerticalList(Node* parent, TableViewDataSource* source, TableViewDelegate* delegate,
                                  const Size& size, const Vec2& centre, int z) {
    RefPtr<TableView> table = TableView::create(source, size);
    table->setDirection(ScrollView::Direction::VERTICAL);
    table->setVerticalFillOrder(TableView::VerticalFillOrder::TOP_DOWN);
    if (delegate) table->setDelegate(delegate);
    const Vec2 at = Utils::getInstance()->setAbsolutePos(centre);
    // The position is the table's lower-left corner: a 400 by 600 table centred on (320, 500) goes
    // to (120, 200).
    table->setPosition(at.x - size.width / 2, at.y - size.height / 2);
    parent->addChild(table, z);
    table->reloadData();
    return table;
}

void reloadKeepingOffset(TableView* table) {
    // Must be read before the reload, which may move the content.
    const Vec2 offset = table->getContentOffset();
    table->reloadData();
    table->setContentOffset(offset);
}

}  // namespace ListUtil
