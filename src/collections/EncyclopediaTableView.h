#pragma once
// The encyclopedia catalogue and one grid of the encyclopedia screen.
//
// The static members own the catalogue: three process-wide lists (dishes,
// ingredients, tools) of every entry in id order, available or not, with
// whether the player has discovered it. The pre-shift lucky find draws from
// them.
//
// An instance is one tab of the screen: a copy of one list shown as a grid
// of cards, three a row. A locked card shows only its lock; a discovered one
// its picture (a button that opens the detail card, CheckedEncyclopedia),
// name, rarity stars and the coin and heart bonus.

#include <sys/types.h>

#include <vector>

#include "core/Encyclopedia.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/TableView.h"

class EncyclopediaTableView : public engine::Layer,
                              public engine::TableViewDataSource,
                              public engine::TableViewDelegate {
public:
    // Rebuilds the three lists from the compiled catalogue and the save store.
    static void initAoEncyclopedia();

    static std::vector<Encyclopedia> aoCuisine;   // dishes 101..123
    static std::vector<Encyclopedia> aoMaterial;  // ingredients 201..209
    static std::vector<Encyclopedia> aoTool;      // tools 301..309

    // The list for a kind: 0 dishes, 1 ingredients, 2 tools.
    static std::vector<Encyclopedia>& listOfKind(int kind);
    // The pre-shift lottery: every entry with weight > 0, available and
    // firstStage <= stageIndex <= lastStage enters `weight` times, empty
    // entries fill it up to 101 places, it is shuffled and place
    // floor(rand / 2^31 * 100) is drawn. A record with id 0 means no find.
    static Encyclopedia drawLuckyFind(const std::vector<Encyclopedia>& entries, int stageIndex);
    static constexpr int kLotterySize = 101;

    // Empties the three lists (their state before the first build).
    static void resetLists();

    // ---- one grid of the screen
    static constexpr int kCardsPerRow = 3;
    // z-order of the detail card on the running scene.
    static constexpr int kDetailZ = 100;

    static engine::RefPtr<EncyclopediaTableView> create();
    bool init() override;
    ~EncyclopediaTableView() override;

    // Copies the list of `kind` and builds the grid.
    void initSkin(int kind);
    void createTableView();
    // The card of entry `index` of the copy.
    engine::RefPtr<engine::Sprite> countCell(int index);
    // A discovered card's picture was tapped (its tag is the entry id).
    void menuCallback(engine::Ref* sender);
    // Fades the cards built so far in (from transparent) or out.
    void fadeCards(bool in);

    // TableViewDataSource
    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::RefPtr<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, ssize_t idx) override;
    ssize_t numberOfCellsInTableView(engine::TableView* table) override;

    int getKind() const { return kind; }
    int getRowCount() const { return rowCount; }
    const std::vector<Encyclopedia>& getEntries() const { return entries; }
    engine::TableView* getTableView() const { return tableView.get(); }
    const std::vector<engine::RefPtr<engine::Sprite>>& getCards() const { return cards; }
    const char* getDescription() const override { return "EncyclopediaTableView"; }

private:
    void foundCard(const Encyclopedia& e, engine::Sprite* card);
    void bonusRow(const Encyclopedia& e, engine::Sprite* card);

    int kind = 0;
    std::vector<Encyclopedia> entries;
    int rowCount = 0;
    engine::Size cellSize;
    engine::RefPtr<engine::TableView> tableView;
    std::vector<engine::RefPtr<engine::Sprite>> cards;
};
