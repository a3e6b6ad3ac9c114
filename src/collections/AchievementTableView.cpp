/*
 * Feeds a scrolling table with achievement cards built from the shared AchievementData list. The
 * table asks for a size, a count and cells; each requested cell gets a fresh card whose lower
 * right part depends on the record's status. A tap on a claim button goes to menuCallback, which
 * looks the record up by the button's tag, marks it claimed, pays it and starts the stamp and
 * flight effects. When the stamp ends, the table reloads, and the card is rebuilt from the changed
 * record. The cards are also kept in cellBoxes, so that the whole list can be faded in or out
 * together.
 */
#include "collections/AchievementTableView.h"

#include <algorithm>
#include <string>

#include "collections/AchievementData.h"
#include "core/GameData.h"
#include "core/ReadJson.h"
#include "core/SaveKeys.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/ui/Menu.h"
#include "ui/ActionUtil.h"
#include "ui/EffectUtil.h"
#include "ui/LabelTool.h"
#include "ui/ListUtil.h"
#include "ui/PopupLayer.h"
#include "ui/TextFormat.h"
#include "ui/Utils.h"

using namespace engine;

namespace {

const char* const kCardDone = "chengjiu_cell_box.png";
const char* const kCardOpen = "chengjiu_cell_box_0.png";
const char* const kViewFrame = "chengjiu_touming.png";
const char* const kAmountFont = "fonts/BRLNSDB.TTF";
const char* const kBarFont = "numFont/chengjiu_font.fnt";
const char* const kClaimSound = "sound/cjtcts.mp3";
// The top bar's coin and cash counters the claimed reward flies to (y less
// aspectFactor), and the flight's z-order over the pop-up's panels.
constexpr float kTopBarY = 1340, kTopBarCoinX = 244, kTopBarCashX = 43;
constexpr int kRewardEffectZ = 10;
const Vec2 kTableCentre(320, 630);
constexpr float kViewInset = 4;
constexpr float kCellHeightShare = 1.01f;

// Card contents: x as shares of the card width w, y of its height H.
const Vec2 kMedalAt(0.18f, 0.5f);
const Vec2 kNameAt(0.35f, 0.87f);
constexpr float kTextWidth = 0.6f;
constexpr float kConditionGap = 0.01f;  // of w, below the name
constexpr float kAwardY = 0.13f;
constexpr float kIconGap = 0.25f;          // of an icon's width, between a text and the next icon
constexpr float kAmountAfterIcon = 0.65f;  // of the icon's width, from its centre
const Vec2 kStampAt(0.55f, 0.22f);
const Vec2 kButtonAt(0.8f, 0.22f);
const Vec2 kBarAt(0.77f, 0.15f);
constexpr float kSlashDrop = 0.15f;  // of the slash's height

const Color3B kNameColour(113, 52, 0);
const Color3B kConditionColour(159, 81, 14);
const Color3B kAwardColour(174, 101, 39);
constexpr float kNameSize = 25, kConditionSize = 22, kAwardSize = 25, kAmountSize = 20;

// Achievements whose condition stays secret until they are completed.
constexpr int kSecretIds[] = {87, 88, 89};
constexpr float kStampFade = 0.2f, kStampStep = 0.1f;
constexpr float kStampStartScale = 0.2f, kStampOvershoot = 1.2f;

Size frameSize(const char* name) {
    SpriteFrame* f = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    // A frame missing from the cache counts as zero size instead of being dereferenced.
    return f ? f->getOriginalSize() : Size(0, 0);
}

std::string text(const char* key) {
    const char* s = ReadJson::getInstance()->getStringByKey(key);
    return s ? s : "";
}

bool isSecret(int id) {
    return std::find(std::begin(kSecretIds), std::end(kSecretIds), id) != std::end(kSecretIds);
}

RefPtr<Label> leftLabel(const std::string& s, const char* font, float size, const Vec2& at, const Vec2& anchor,
                        const Color3B& colour) {
    auto label = LabelTool::mLabel(s, font, size, at, colour);
    label->setAnchorPoint(anchor);
    label->setAlignment(TextHAlignment::LEFT);
    return label;
}

}  // namespace

RefPtr<AchievementTableView> AchievementTableView::create() {
    RefPtr<AchievementTableView> v(new AchievementTableView());
    if (!v->init()) return nullptr;
    return v;
}

AchievementTableView::~AchievementTableView() {
    // The table is absent if init stopped early. Otherwise it is detached first, because another
    // owner may keep it alive and it would then call into a destroyed view.
    if (tableView) {
        tableView->setDataSource(nullptr);
        tableView->setDelegate(nullptr);
    }
}

bool AchievementTableView::init() {
    if (!Layer::init()) return false;
    Size card = frameSize(kCardDone);
    // Set before the list is created, since the table reads it through cellSizeForTable. A card
    // 200 high gives a cell 1.01 * 200 - 4 = 198 high.
    cellSize = Size(card.width - kViewInset, card.height * kCellHeightShare - kViewInset);
    Size frame = frameSize(kViewFrame);
    Size view(frame.width - kViewInset, frame.height - kViewInset);
    tableView = ListUtil::addVerticalList(this, this, this, view, kTableCentre, 0);
    return true;
}

Size AchievementTableView::cellSizeForTable(TableView*) {
    return cellSize;
}

ssize_t AchievementTableView::numberOfCellsInTableView(TableView*) {
    return ssize_t(AchievementData::getInstance()->getAchievementList().size());
}

RefPtr<TableViewCell> AchievementTableView::tableCellAtIndex(TableView* table, ssize_t idx) {
    // A null result means there is no used cell to recycle, so a new one is made below. Either way
    // the card is built anew, so nothing from an earlier record shows through.
    RefPtr<TableViewCell> cell = table->dequeueCell();
    if (cell) {
        // The card it held gives way to the new one.
        if (Node* old = cell->getChildByTag(kCardTag)) {
            // Matched by pointer and dropped from cellBoxes as well as from the cell. Otherwise
            // the vector would grow with each recycled cell, and cellBoxAction would go on fading
            // cards that are no longer shown.
            cellBoxes.erase(std::remove_if(cellBoxes.begin(), cellBoxes.end(),
                                           [old](const RefPtr<Sprite>& s) { return s.get() == old; }),
                            cellBoxes.end());
        }
        cell->removeAllChildren();
    } else {
        cell = TableViewCell::create();
    }
    cell->addChild(cellBox(idx), 0, kCardTag);
    return cell;
}

RefPtr<Sprite> AchievementTableView::cellBox(ssize_t row) {
    const auto& list = AchievementData::getInstance()->getAchievementList();
    // A row outside the list is pulled to the nearest record: with 90 records, row 95 shows record
    // 89 and row -1 shows record 0. The list must hold at least one record.
    const Achievement& a = list[size_t(std::clamp<ssize_t>(row, 0, ssize_t(list.size()) - 1))];
    Utils* u = Utils::getInstance();
    auto box = Sprite::createWithSpriteFrameName(a.status != 0 ? kCardDone : kCardOpen);
    // Lets the medal, texts and buttons follow the card's opacity, which is the only value
    // cellBoxAction animates.
    box->setCascadeOpacityEnabled(true);
    box->setPosition(cellSize.width / 2, cellSize.height / 2);
    // Registers the card for cellBoxAction. This happens for each call, so a caller other than
    // tableCellAtIndex also adds a card to the vector.
    cellBoxes.push_back(box);

    const Size H = box->getContentSize();
    // A completed or claimed record shows the medal of its own grade, so grade 3 gives
    // chengjiu_level_3.png. An open one shows one of two shared pictures: grade 4 takes the first,
    // grade 5 the second.
    std::string medal = a.status != 0 ? formatText("chengjiu_level_%d.png", a.grade)
                                      : (a.grade > 4 ? "chengjiu_level_hui_2.png" : "chengjiu_level_hui_1.png");
    auto medalSprite = u->addSpriteFrame(medal, Vec2(kMedalAt.x * cellSize.width, kMedalAt.y * H.height), box, 1);
    nameAndCondition(a, box);
    // The reward row starts flush with the medal. A medal 80 wide centred at x 100 gives a left
    // edge of 60.
    const float medalLeft = medalSprite->getPositionX() - medalSprite->getContentSize().width / 2;
    rewards(a, box, medalLeft);
    // An invisible label that carries the record's id, so it can be read back from the card
    // through the kIdLabel tag.
    auto id = LabelTool::mLabel(formatText("%d", a.id), "", 1, Vec2::ZERO, Color3B::WHITE);
    id->setVisible(false);
    box->addChild(id, 0, kIdLabel);
    statusPart(a, box);
    return box;
}

void AchievementTableView::nameAndCondition(const Achievement& a, Sprite* box) {
    const float w = cellSize.width;
    // A share of the cell's height, whereas the medal, reward row and status part use the card
    // sprite's own height.
    const float top = kNameAt.y * cellSize.height;
    auto name = leftLabel(a.name, "", kNameSize, Vec2(kNameAt.x * w, top), Vec2::ANCHOR_TOP_LEFT, kNameColour);
    // The wrap width has to be set before the height is read below, because a name that breaks
    // into two lines pushes the condition further down.
    name->setMaxLineWidth(kTextWidth * w);
    box->addChild(name, 1);
    if (isSecret(a.id) && a.status == 0) return;
    // With the name's top at 174, a name 60 high and a card width of 600, the condition starts at
    // 174 - 60 - 6 = 108.
    const float below = top - name->getContentSize().height - kConditionGap * w;
    auto condition =
        leftLabel(a.condition, "", kConditionSize, Vec2(kNameAt.x * w, below), Vec2::ANCHOR_TOP_LEFT, kConditionColour);
    condition->setMaxLineWidth(kTextWidth * w);
    box->addChild(condition, 1);
}

// "Reward:" then the cash and the coin reward, each an icon and its amount,
// left to right from the medal's left edge.
void AchievementTableView::rewards(const Achievement& a, Sprite* box, float medalLeft) {
    const float y = kAwardY * box->getContentSize().height;
    auto award =
        leftLabel(text("cjfy_award"), "", kAwardSize, Vec2(medalLeft, y), Vec2::ANCHOR_MIDDLE_LEFT, kAwardColour);
    box->addChild(award, 1);
    // The running right edge of the row. addReward captures it by reference and moves it past each
    // amount it places.
    float right = medalLeft + award->getContentSize().width;
    auto addReward = [&](int amount, const char* icon, int tag) {
        // A zero reward leaves the edge where it was, so the coin reward moves up directly behind
        // the caption when there is no cash.
        if (amount == 0) return;
        auto sprite = Sprite::createWithSpriteFrameName(icon);
        const float iw = sprite->getContentSize().width;
        // With the edge at 150 and an icon 40 wide, the icon's centre lands at 150 + 10 + 20 = 180
        // and its amount starts at 180 + 0.65 * 40 = 206.
        sprite->setPosition(right + kIconGap * iw + iw / 2, y);
        box->addChild(sprite, 1);
        auto label =
            leftLabel(formatText("%d", amount), kAmountFont, kAmountSize,
                      Vec2(sprite->getPositionX() + kAmountAfterIcon * iw, y), Vec2::ANCHOR_MIDDLE_LEFT, kAwardColour);
        box->addChild(label, 1, tag);
        right = label->getPositionX() + label->getContentSize().width;
    };
    addReward(a.cashReward, "chengjiu_cash.png", kCashAmount);
    addReward(a.coinReward, "chengjiu_coin.png", kCoinAmount);
}

void AchievementTableView::statusPart(const Achievement& a, Sprite* box) {
    Utils* u = Utils::getInstance();
    const float w = cellSize.width, H = box->getContentSize().height;
    const int language = GameData::getInstance()->language;
    const Vec2 stampAt(kStampAt.x * w, kStampAt.y * H), buttonAt(kButtonAt.x * w, kButtonAt.y * H);
    if (a.status == 2) {
        u->addSpriteFrame("chengjiu_gou.png", stampAt, box, 3);
        u->addSpriteFrame(formatText("chengjiu_complete_%d.png", language), buttonAt, box, 1);
    } else if (a.status == 1) {
        // The achievement's id travels as the button's tag, and menuCallback finds the record by
        // it. A row number would not do, as the list's order can change.
        u->addMenuFrame(
            "chengjiu_btn.png", "", "", [this](Ref* s) { menuCallback(s); }, a.id, buttonAt, box, 1);
        auto caption = u->addSpriteFrame(formatText("chengjiu_claim_%d.png", language), buttonAt, box, 2);
        caption->setTag(kClaimCaption);
        auto stamp = u->addSpriteFrame("chengjiu_gou.png", stampAt, box, 3);
        // The stamp is already in place but transparent. playStamp finds it by its tag and reveals
        // it once the reward is claimed.
        stamp->setOpacity(0);
        stamp->setTag(kClaimStamp);
    } else {
        progressBar(a, box);
    }
}

void AchievementTableView::progressBar(const Achievement& a, Sprite* box) {
    Utils* u = Utils::getInstance();
    const Vec2 at(kBarAt.x * cellSize.width, kBarAt.y * box->getContentSize().height);
    u->addSpriteFrame("chengjiu_jindu_xia.png", at, box, 1);
    auto bar = ProgressTimer::create(Sprite::createWithSpriteFrameName("chengjiu_jindu_shang.png"));
    bar->setType(ProgressTimer::Type::BAR);
    // Anchored at the left edge and changing only in width, the bar fills from left to right.
    bar->setMidpoint(Vec2(0, 0.5f));
    bar->setBarChangeRate(Vec2(1, 0));
    // The float factor comes first, so the division is not an integer one: 3 of 8 gives 37.5.
    // Progress beyond the target stops at 100, and a target of zero or less shows an empty bar
    // without dividing.
    bar->setPercentage(a.target > 0 ? std::clamp(100.0f * a.progress / a.target, 0.0f, 100.0f) : 0);
    bar->setPosition(at);
    box->addChild(bar, 2);
    // The slash stays centred on the bar. The target is anchored by its left edge and the progress
    // by its right edge, so longer numbers grow outwards and never over the slash.
    auto slash = u->addBMFont(kBarFont, "/", at, box, 3);
    slash->setPositionY(at.y - kSlashDrop * slash->getContentSize().height);
    const float half = slash->getContentSize().width / 2;
    auto target = u->addBMFont(kBarFont, formatText("%d", a.target), Vec2(at.x + half, slash->getPositionY()), box, 3);
    target->setAnchorPoint(Vec2::ANCHOR_MIDDLE_LEFT);
    auto progress = u->addBMFont(kBarFont, formatText("%d", std::max(0, a.progress)),
                                 Vec2(at.x - half, slash->getPositionY()), box, 3);
    progress->setAnchorPoint(Vec2::ANCHOR_MIDDLE_RIGHT);
}

// Checks the claim, updates the card, then records and pays the reward. The visible changes come
// first, but the status check before them decides whether anything happens at all.
void AchievementTableView::menuCallback(Ref* sender) {
    auto* item = dynamic_cast<MenuItem*>(sender);
    if (!item) return;
    AchievementData* data = AchievementData::getInstance();
    Achievement* a = data->findAchievement(item->getTag());
    // Only a completed achievement pays, and only once.
    if (!a || a->status != 1) return;
    GameData* g = GameData::getInstance();
    g->playMyEffect(kClaimSound, false);
    // The button sits in a menu and the menu in the card, so the card is two parents up.
    Node* menu = item->getParent();
    Node* box = menu ? menu->getParent() : nullptr;
    // Made transparent rather than removed, because rewardFlight still needs its position and
    // parent. The disabled menu takes no second tap while the stamp plays.
    item->setOpacity(0);
    if (auto* m = dynamic_cast<Menu*>(menu)) m->setEnabled(false);
    if (box) {
        if (Node* caption = box->getChildByTag(kClaimCaption)) caption->setVisible(false);
        playStamp(box);
    }
    // Claimed before paying: a reward that completes another achievement
    // never finds this one claimable again. The claim and its reward reach
    // the save in one write, so a kill never keeps one without the other.
    ConfigXml::Batch batch;
    a->status = 2;
    a->listOrder = 2;
    ++g->claimedAchievements;
    storeSavedAt(save_keys::kAchievementType, 2, a->id);
    // Copied before paying. The record is not read again after this line, so the amounts hold
    // whatever the payment does to the list.
    const int cash = a->cashReward, coins = a->coinReward;
    g->addCash(cash);
    g->addMoney(coins);
    rewardFlight(item, coins, cash);
}

// The claimed coins (and sparkles for cash) fly from the button to their
// counters of the top bar, over the pop-up's panels.
void AchievementTableView::rewardFlight(Node* from, int coins, int cash) {
    // The walk does not stop at the first match, so the outermost PopupLayer among the ancestors
    // becomes the host. Without one, the effects are added to this view.
    Node* host = this;
    for (Node* n = getParent(); n; n = n->getParent())
        if (dynamic_cast<PopupLayer*>(n)) host = n;
    if (!from || !from->getParent()) return;
    Utils* u = Utils::getInstance();
    const float y = kTopBarY - GameData::getInstance()->aspectFactor;
    // The button's position is relative to its menu, so it goes through world space to reach the
    // host's coordinates.
    const Vec2 start = host->convertToNodeSpace(from->getParent()->convertToWorldSpace(from->getPosition()));
    EffectUtil::flash(host, start, kRewardEffectZ, 150, Color3B(255, 236, 150));
    if (coins > 0)
        EffectUtil::coinBurst(host, start, host->convertToNodeSpace(u->setAbsolutePos(kTopBarCoinX, y)),
                              EffectUtil::coinsFor(coins), kRewardEffectZ);
    // Cash sends a fixed number of sparkles whatever the amount, while the number of coins above
    // depends on the amount claimed.
    if (cash > 0)
        EffectUtil::coinBurst(host, start, host->convertToNodeSpace(u->setAbsoluteLeftPos(kTopBarCashX, y)),
                              EffectUtil::kMinCoins, kRewardEffectZ, nullptr, EffectUtil::kSparkFrame);
}

void AchievementTableView::playStamp(Node* box) {
    Node* stamp = box->getChildByTag(kClaimStamp);
    if (!stamp) return;
    // Starts squeezed to a fifth of its width at full height, then widens to 1.2 and settles at 1.
    // The two steps of 0.1 last as long as the 0.2 fade beside them, so both finish together, and
    // only then is the table reloaded.
    stamp->setScale(kStampStartScale, 1);
    auto grow = Sequence::create(ScaleTo::create(kStampStep, kStampOvershoot, 1), ScaleTo::create(kStampStep, 1, 1));
    stamp->runAction(Sequence::create(Spawn::create(FadeIn::create(kStampFade), grow.get()).get(),
                                      CallFunc::create([this] { updataCell(); }).get()));
}

void AchievementTableView::updataCell() {
    // This runs from an action on a stamp inside a card that the reload may replace. The local
    // reference keeps the view alive until the reload returns.
    RefPtr<AchievementTableView> keep(this);
    ListUtil::reloadKeepingOffset(tableView.get());
}

void AchievementTableView::cellBoxAction(bool in) {
    for (auto& box : cellBoxes) {
        if (in) {
            // The fade in needs a transparent start. The fade out begins at whatever opacity the
            // card has.
            box->setOpacity(0);
            box->runAction(FadeIn::create(ActionUtil::iOutOrInTime));
        } else {
            box->runAction(FadeOut::create(ActionUtil::iOutOrInTime));
        }
    }
}
