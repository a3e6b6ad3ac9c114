#pragma once
// One cell of a TableView: a plain node that remembers which index it shows.
// Cells are placed by their bottom-left corner; a cell without a size of its
// own is given its slot's size (the cell size across the table's width or
// height) when the table shows it.

#include <sys/types.h>

#include "engine/scene/Node.h"

namespace engine {

class TableViewCell : public Node {
public:
    static constexpr ssize_t INVALID_INDEX = -1;
    static RefPtr<TableViewCell> create();

    ssize_t getIdx() const { return idx_; }
    void setIdx(ssize_t idx) { idx_ = idx; }
    // Forgets the index (the cell waits for reuse).
    void reset() { idx_ = INVALID_INDEX; }

    const char* getDescription() const override { return "TableViewCell"; }

private:
    ssize_t idx_ = INVALID_INDEX;
};

}  // namespace engine
