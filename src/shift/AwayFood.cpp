#include "shift/AwayFood.h"

#include <string>

#include "core/ContentTables.h"
#include "engine/core/SpriteFrameCache.h"
#include "ui/TextFormat.h"

using namespace engine;

namespace {

constexpr int kFirstDrink = 2000;
constexpr int kFirstDrinkPicture = 2011;  // ids from here on are drink stations
const Color3B kStockColor(157, 89, 12);
const Color3B kNoStockColor(217, 50, 31);

// Card content, in fractions of the card's size.
const Vec2 kPicturePos(0.5f, 0.61f);
const Vec2 kTickPos(0.5f, 0.55f);
const Vec2 kCoinPos(0.22f, 0.22f);
const Vec2 kPricePos(0.4f, 0.185f);
const Vec2 kStockPos(0.9f, 0.95f);
const Vec2 kBubblePos(0.9f, 0.92f);
// The widest picture the card holds; wider ones (the base item's tub) shrink to it.
constexpr float kPictureMaxWidth = 0.8f;
// The price is drawn larger than its bitmap font, so that it reads at a
// glance next to its coin.
constexpr float kPriceScale = 1.2f;  // as large as the card's bottom band holds

std::string pictureOf(int foodId) {
    if (foodId < kFirstDrinkPicture) return formatText("btn_food_%d.png", foodId);
    return formatText("upgrade_%d_%d.png", (foodId - kFirstDrink) / 10, (foodId - kFirstDrink) % 10);
}

Vec2 at(const Size& s, const Vec2& f) {
    return Vec2(f.x * s.width, f.y * s.height);
}

}  // namespace

RefPtr<AwayFood> AwayFood::create(int foodId, int price, int stock) {
    RefPtr<AwayFood> card = makeRef<AwayFood>();
    card->init();
    card->setSpriteFrame("pane.png");
    card->price = price;
    card->stock = stock;
    card->setTag(foodId);
    card->initCard(foodId);
    return card;
}

void AwayFood::initCard(int foodId) {
    const Size s = getContentSize();
    auto picture = Sprite::createWithSpriteFrameName(pictureOf(foodId));
    picture->setPosition(at(s, kPicturePos));
    const float w = picture->getContentSize().width;
    if (w > kPictureMaxWidth * s.width) picture->setScale(kPictureMaxWidth * s.width / w);
    addChild(picture, 1);

    tick = Sprite::createWithSpriteFrameName("tick.png");
    tick->setPosition(at(s, kTickPos));
    tick->setOpacity(0);
    addChild(tick, 4);

    auto coin = Sprite::createWithSpriteFrameName("phone_coin.png");
    coin->setPosition(at(s, kCoinPos));
    addChild(coin, 2);

    priceLabel = Label::createWithBMFont("numFont/num.fnt", formatText("%d", price));
    priceLabel->setAnchorPoint(Vec2(0, 0.5f));
    priceLabel->setScale(kPriceScale);
    priceLabel->setPosition(at(s, kPricePos));
    addChild(priceLabel, 3);

    stockLabel = Label::createWithTTF(formatText("%d", stock), "fonts/BRLNSDB.TTF", 25);
    stockLabel->setColor(stock == 0 ? kNoStockColor : kStockColor);
    stockLabel->setPosition(at(s, kStockPos));
    addChild(stockLabel, 4);

    auto bubble = Sprite::createWithSpriteFrameName("phone_qi_pao.png");
    bubble->setPosition(at(s, kBubblePos));
    addChild(bubble, 3);
}

void AwayFood::setTicked(bool on) {
    if (tick) tick->setOpacity(on ? 255 : 0);
}
