#pragma once
// The scrolling list of the achievement screen: one card per record of the
// AchievementData list, in the list's current order (the table keeps no
// copy). A card shows the medal, name, condition and reward, and then by
// status a progress bar (open), a claim button (completed) or the claimed
// stamp. Claiming pays the reward through GameData, marks the record
// claimed, plays the stamp and reloads the table where it was scrolled to.

#include <sys/types.h>

#include <vector>

#include "collections/Achievement.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/TableView.h"

class AchievementTableView : public engine::Layer,
                             public engine::TableViewDataSource,
                             public engine::TableViewDelegate {
public:
    // Tags inside a card.
    enum CardTag { kClaimCaption = 10, kClaimStamp = 11, kCashAmount = 101, kCoinAmount = 102, kIdLabel = 103 };
    // Tag of the cell background inside a table cell.
    static constexpr int kCardTag = 1;

    static engine::RefPtr<AchievementTableView> create();
    bool init() override;
    ~AchievementTableView() override;

    // The card of the record at `row` of the list.
    engine::RefPtr<engine::Sprite> cellBox(ssize_t row);
    // Claim button of a card (its tag is the achievement id).
    void menuCallback(engine::Ref* sender);
    // Fades every card built so far in (from transparent) or out.
    void cellBoxAction(bool in);
    // Reloads the table keeping the scroll offset.
    void updataCell();

    // TableViewDataSource
    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::RefPtr<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, ssize_t idx) override;
    ssize_t numberOfCellsInTableView(engine::TableView* table) override;

    engine::TableView* getTableView() const { return tableView.get(); }
    const std::vector<engine::RefPtr<engine::Sprite>>& getCellBoxes() const { return cellBoxes; }
    const char* getDescription() const override { return "AchievementTableView"; }

private:
    void nameAndCondition(const Achievement& a, engine::Sprite* box);
    void rewards(const Achievement& a, engine::Sprite* box, float medalLeft);
    void statusPart(const Achievement& a, engine::Sprite* box);
    void progressBar(const Achievement& a, engine::Sprite* box);
    void rewardFlight(engine::Node* from, int coins, int cash);
    void playStamp(engine::Node* box);

    engine::RefPtr<engine::TableView> tableView;
    std::vector<engine::RefPtr<engine::Sprite>> cellBoxes;
    engine::Size cellSize;
};
