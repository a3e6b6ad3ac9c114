/*
 * Builds the card of a learned dish: picture, name, stars, recipe and price, closed by a tap
 * anywhere. initSkin copies the entry, takes the popup's top layer as content and lets four skin
 * methods add their parts to it, so both must be set before they run. Recipe and price come from
 * the same components list, whose last item is treated as the kitchenware and the rest as
 * ingredients.
 */
#include "kitchen/StudyChecked.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/ContentTables.h"
#include "core/GameData.h"
#include "core/ReadJson.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "ui/ActionUtil.h"
#include "ui/ImageControl.h"
#include "ui/LabelTool.h"
#include "ui/TextFormat.h"
#include "ui/Utils.h"

using namespace engine;

namespace {

constexpr int kImageSet = 38;  // "study_checked"
const char* const kTitleFont = "fonts/BRLNSDB.TTF";

const Vec2 kBoxPos(320, 706);
const Vec2 kNamePos(320, 949);
constexpr float kDishScale = 1.5f;
constexpr float kDishBaseY = 704;
const Vec2 kRecipeBoxPos(320, 542);
constexpr float kStarsY = 661;
constexpr float kStarSpacing = 1.05f;
const Vec2 kLinePos(399, 519);
const Vec2 kIngredientSlots[StudyChecked::kMaxIngredientSlots] = {{168, 558}, {256, 558}, {344, 558},
                                                                  {168, 487}, {256, 487}, {344, 487}};
constexpr float kIconScale = 0.9f;
const Vec2 kWarePos(463, 524);
const Vec2 kPricePos(140, 615);
const Color3B kNameColour(172, 45, 6);
const Color3B kPriceColour(159, 81, 14);

// Kitchenware 301..306 are the cooking stations 7, 8, 10, 11, 12, 13.
const char* const kWareImages[6] = {"upgrade_7_1.png",  "upgrade_8_1.png",  "upgrade_10_1.png",
                                    "upgrade_11_1.png", "upgrade_12_1.png", "upgrade_13_1.png"};

Vec2 pos(const Vec2& design) { return Utils::getInstance()->setAbsolutePos(design); }
Vec2 pos(float x, float y) { return Utils::getInstance()->setAbsolutePos(x, y); }
std::string textFont() { return GameData::getInstance()->language == 0 ? kTitleFont : ""; }

// The dish's components in ascending order; the last is its kitchenware.
std::vector<int> components(int dishId) {
    int row = dishId - ContentTables::kFirstDish;
    if (row < 0 || row >= ContentTables::kDishCount) return {};
    const auto& recipes = GameData::getInstance()->recipes;
    // The loaded recipes take precedence and are returned in the order they are stored; the
    // built-in table serves only rows they do not reach.
    if (row < int(recipes.size())) return recipes[row];
    const int* r = ContentTables::kRecipeTable[row];
    // The first number of a row is its component count, held to 0..7, and the ids follow it. A row
    // 3, 305, 101, 12 becomes 12, 101, 305 after sorting.
    std::vector<int> items(r + 1, r + 1 + std::clamp(r[0], 0, 7));
    std::sort(items.begin(), items.end());
    return items;
}

}  // namespace

int StudyChecked::dishPrice(int dishId) {
    auto items = components(dishId);
    // The kitchenware is not charged: four components cost three times kPricePerIngredient. The
    // empty check also keeps the unsigned size() - 1 from wrapping round.
    return items.empty() ? 0 : kPricePerIngredient * int(items.size() - 1);
}

std::string StudyChecked::componentImage(int itemId) {
    if (itemId >= ContentTables::kFirstStation && itemId <= ContentTables::kLastStation)
        return kWareImages[itemId - ContentTables::kFirstStation];
    if (itemId == ContentTables::kBaseItem) return "btn_food_0_100.png";
    return formatText("btn_food_%d.png", itemId);
}

StudyChecked::StudyChecked()
    : PopupLayer(PopupStyle().atlas({kImageSet}).exitTopDown().topOvershoot(ORIENTATION_UP).skinLater()) {}

RefPtr<StudyChecked> StudyChecked::create() {
    return make<StudyChecked>();
}

void StudyChecked::initSkin(const FoodMenu& e) {
    entry = e;
    content = getTopLayer();
    panelSkin();
    starSkin();
    recipeSkin();
    priceSkin();
    // The whole screen closes the card.
    closeMenu = addTapAnywhere([this](Ref* s) { closeCallback(s); }, kCloseTag, this, 5);
    // Starts the entry only once all the parts and the closing menu are in place.
    beginEntry();
}

void StudyChecked::panelSkin() {
    Utils* u = Utils::getInstance();
    u->addSpriteFrame("study_box.png", pos(kBoxPos), content, 0);
    content->addChild(LabelTool::mLabel(entry.name, textFont(), 35, pos(kNamePos), kNameColour), 1);
    // Created at a placeholder position, because the final one depends on the picture's height:
    // 100 high puts it at design y 754. The content size ignores the 1.5 scale.
    auto dish = u->addSpriteFrame(formatText("ss_%d.png", entry.dishId), Vec2(), content, 1, kDishScale);
    dish->setPosition(pos(320, kDishBaseY + dish->getContentSize().height / 2));
    u->addSpriteFrame("study_yx_box.png", pos(kRecipeBoxPos), content, 1);
    u->addSpriteFrame("study_line.png", pos(kLinePos), content, 2);
}

void StudyChecked::starSkin() {
    Utils* u = Utils::getInstance();
    auto probe = Sprite::createWithSpriteFrameName("study_star_m.png");
    float step = probe->getContentSize().width * kStarSpacing;
    Vec2 centre = pos(320, kStarsY);
    // Centres the row whatever the count: with a step of 50 around x 320, three stars stand at
    // 270, 320 and 370, and two at 295 and 345.
    float first = centre.x - step * (entry.stars - 1) / 2;
    for (int i = 0; i < entry.stars; ++i) {
        auto star = u->addSpriteFrame("study_star_m.png", Vec2(first + step * i, centre.y), content, 2);
        // Stars start transparent, and the value passed to starAction grows by 0.05 for each: 0,
        // 0.05, 0.1.
        star->setOpacity(0);
        ActionUtil::starAction(star, 0.05f * i);
    }
}

void StudyChecked::recipeSkin() {
    Utils* u = Utils::getInstance();
    auto items = components(entry.dishId);
    if (items.empty()) return;
    // Stops before the last item, which is drawn apart as the kitchenware. Four items fill three
    // slots; seven fill all six, and ingredients beyond that are not drawn.
    for (size_t i = 0; i + 1 < items.size() && i < size_t(kMaxIngredientSlots); ++i)
        u->addSpriteFrame(componentImage(items[i]), pos(kIngredientSlots[i]), content, 2, kIconScale);
    u->addSpriteFrame(componentImage(items.back()), pos(kWarePos), content, 2, kIconScale);
}

void StudyChecked::priceSkin() {
    const char* fmt = ReadJson::getInstance()->getStringByKey("cdfy_price");
    // Without a text for the key, the bare number is shown.
    std::string line = fmt ? formatText(fmt, dishPrice(entry.dishId)) : formatText("%d", dishPrice(entry.dishId));
    auto label = LabelTool::mLabel(line, textFont(), 25, pos(kPricePos), kPriceColour);
    label->setAnchorPoint(Vec2::ANCHOR_MIDDLE_LEFT);
    content->addChild(label, 2);
    auto coin = Sprite::createWithSpriteFrameName("study_price_coin.png");
    coin->setAnchorPoint(Vec2::ANCHOR_MIDDLE_LEFT);
    // The label is anchored at its left, so its x plus its width is its right edge, and the coin
    // follows a price of any length.
    coin->setPosition(label->getPositionX() + label->getContentSize().width, label->getPositionY());
    content->addChild(coin, 2);
}

void StudyChecked::closeCallback(Ref*) {
    // A further tap while the card is already leaving is ignored, so the sound and close() are not
    // repeated.
    if (isLeaving()) return;
    closeMenu->setEnabled(false);
    playButtonSound();
    close();
}
