/*
 * Creates cells and initialises them before handing them out.
 */
#include "engine/ui/TableViewCell.h"

namespace engine {

RefPtr<TableViewCell> TableViewCell::create() {
    RefPtr<TableViewCell> c(new TableViewCell());
    c->init();
    return c;
}

}  // namespace engine
