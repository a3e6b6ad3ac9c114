/*
 * Fills a pop-up with one encyclopedia entry and closes it on a tap. Creation alone leaves the
 * card empty, because the overrides without arguments do nothing. The caller then passes the
 * entries and an id to initSkin, which builds the frame, adds the matching entry's content, starts
 * the entrance and schedules the moment when taps are accepted. Positions are design coordinates
 * that pass through Utils before use.
 */
#include "collections/CheckedEncyclopedia.h"

#include <algorithm>

#include "core/GameData.h"
#include "core/ReadJson.h"
#include "engine/core/Director.h"
#include "engine/core/SpriteFrameCache.h"
#include "ui/ActionUtil.h"
#include "ui/LabelTool.h"
#include "ui/TextFormat.h"
#include "ui/Utils.h"

using namespace engine;

namespace {
constexpr float kSlide = 0.0519f;  // of the visible top
const char* const kTitleFont = "fonts/BRLNSDB.TTF";

const Vec2 kBoxPos(320, 698);
const Vec2 kShadowPos(320, 771);
const Vec2 kSmallBoxPos(320, 496);
const Vec2 kPicturePos(320, 799);
const Vec2 kNamePos(320, 956);
const Vec2 kGainPos(150, 654);
const Vec2 kCoinPos(313, 654);
const Vec2 kHeartPos(429, 654);
constexpr float kBonusIconScale = 0.68f;
constexpr float kAmountAfterIcon = 1 / 2.5f;       // of the icon's unscaled width
constexpr float kStarsY = 608, kStarStep = 1.05f;  // star widths apart
const Vec2 kContentPos(137, 563);
constexpr float kContentWidth = 0.94f;  // of the picture's width

const Color3B kNameColour(172, 45, 6);
const Color3B kBonusColour(154, 78, 11);
const Color3B kContentColour(179, 86, 37);
constexpr float kNameSize = 35, kGainSize = 30, kAmountSize = 25, kContentSize = 20;

// Only the top layer, which holds the whole card, gets a slide distance. The bottom layer's is
// zero.
PopupStyle detailStyle() {
    PopupStyle s;
    s.topSlide = kSlide;
    s.bottomSlide = 0;
    return s;
}

Vec2 at(const Vec2& design) {
    return Utils::getInstance()->setAbsolutePos(design);
}
Vec2 at(float x, float y) {
    return Utils::getInstance()->setAbsolutePos(x, y);
}
// The title font is used here for language 0 only. The bonus amounts in bonuses bypass this choice
// and use it in each language.
std::string textFont() {
    return GameData::getInstance()->language == 0 ? kTitleFont : "";
}
std::string text(const std::string& key) {
    const char* s = ReadJson::getInstance()->getStringByKey(key.c_str());
    return s ? s : "";
}
}  // namespace

CheckedEncyclopedia::CheckedEncyclopedia() : PopupLayer(detailStyle()) {}

RefPtr<CheckedEncyclopedia> CheckedEncyclopedia::create() {
    RefPtr<CheckedEncyclopedia> c(new CheckedEncyclopedia());
    if (!c->init()) return nullptr;
    return c;
}

// To be called once after create. The first record with the id wins. If there is none, the frame
// still appears and can be closed, but it stays without content and entryId_ keeps its earlier
// value.
void CheckedEncyclopedia::initSkin(const std::vector<Encyclopedia>& entries, int id) {
    Utils* u = Utils::getInstance();
    Layer* panel = getPanelLayer();
    // A tap anywhere closes the card: a full-screen item made of two empty layers.
    auto normal = Layer::create(), pressed = Layer::create();
    Director* d = Director::getInstance();
    // The visible area may not start at zero, so its origin is added to half its size.
    const Vec2 centre = d->getVisibleOrigin() + Vec2(d->getVisibleSize().width / 2, d->getVisibleSize().height / 2);
    tapArea_ = u->addSpriteMenu(
        normal, pressed, [this](Ref* s) { menuCallback(s); }, kTapAreaTag, centre, panel, 0);
    // Off while the card moves in, so an early tap cannot close it halfway. delayTouchEntable
    // turns it on.
    tapArea_->setEnabled(false);

    u->addSpriteFrame("baike_checked_box.png", at(kBoxPos), panel, 1);
    u->addSpriteFrame("baike_yinying.png", at(kShadowPos), panel, 2);
    // Kept as a member and created before entrySkin, which measures it to set the width of the
    // description.
    smallBox_ = u->addSpriteFrame("baike_small_box_1.png", at(kSmallBoxPos), panel, 3);
    for (const Encyclopedia& e : entries) {
        if (e.id != id) continue;
        entryId_ = id;
        entrySkin(e);
        break;
    }

    // Named with its class because this class's own inAction is empty and would start nothing.
    PopupLayer::inAction();
    // Waits for the shared transition time, the same one outAction uses.
    scheduleOnce([this](float dt) { delayTouchEntable(dt); }, ActionUtil::iOutOrInTime, "delayTouchEntable");
}

void CheckedEncyclopedia::entrySkin(const Encyclopedia& e) {
    Utils* u = Utils::getInstance();
    Sprite* smallBox = smallBox_.get();
    Layer* panel = getPanelLayer();
    auto picture = u->addSpriteFrame(formatText("baike_%d.png", e.id), at(kPicturePos), panel, 3);
    panel->addChild(LabelTool::mLabel(e.name, textFont(), kNameSize, at(kNamePos), kNameColour), 3);
    auto gain = LabelTool::mLabel(text("bkfy_gain"), textFont(), kGainSize, at(kGainPos), kBonusColour);
    gain->setAnchorPoint(Vec2::ANCHOR_MIDDLE_LEFT);
    panel->addChild(gain, 3);
    bonuses(e);
    stars(e);
    auto content = LabelTool::mLabel(text(formatText("bkfy_content_%d", e.id)), textFont(), kContentSize,
                                     at(kContentPos), kContentColour);
    content->setAnchorPoint(Vec2::ANCHOR_TOP_LEFT);
    content->setAlignment(TextHAlignment::LEFT);
    // The box's width inside the margin the text starts at (the pictures
    // here are narrower than the box they stand over).
    const float margin = kContentPos.x - (kSmallBoxPos.x - smallBox->getContentSize().width / 2);
    // The wider of two limits applies. With a small box 450 wide, its left edge is at 320 - 225 =
    // 95 and the margin is 137 - 95 = 42, leaving 450 - 84 = 366. A picture 300 wide would allow
    // only 282, so the text wraps at 366.
    content->setMaxLineWidth(
        std::max(kContentWidth * picture->getContentSize().width, smallBox->getContentSize().width - 2 * margin));
    panel->addChild(content, 4);
}

// Each non-zero bonus: its icon and "+ n".
void CheckedEncyclopedia::bonuses(const Encyclopedia& e) {
    Layer* panel = getPanelLayer();
    auto add = [&](const char* icon, const Vec2& design, int amount) {
        // The two bonuses have fixed places, so a missing coin bonus leaves a gap and the heart
        // does not move.
        if (amount == 0) return;
        auto sprite = Utils::getInstance()->addSpriteFrame(icon, at(design), panel, 3, kBonusIconScale);
        // The amount starts right of the icon's centre by 0.4 of its width: 20 for an icon 50
        // wide.
        auto label = LabelTool::mLabel(
            formatText("+ %d", amount), kTitleFont, kAmountSize,
            sprite->getPosition() + Vec2(sprite->getContentSize().width * kAmountAfterIcon, 0), kBonusColour);
        label->setAnchorPoint(Vec2::ANCHOR_MIDDLE_LEFT);
        panel->addChild(label, 3);
    };
    add("ready_coin.png", kCoinPos, e.coinBonus);
    add("ready_heart.png", kHeartPos, e.heartBonus);
}

void CheckedEncyclopedia::stars(const Encyclopedia& e) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName("baike_star.png");
    const float sw = frame ? frame->getOriginalSize().width : 0;
    for (int k = 0; k < e.stars; ++k) {
        // Centres the row on x 320 of the 640 wide design. Three stars 40 wide are 42 apart, so
        // the first is at (640 - 84) / 2 = 278, then 320 and 362. A single star lands at 320.
        const float x = (640 - kStarStep * sw * (e.stars - 1)) / 2 + kStarStep * sw * k;
        Utils::getInstance()->addSpriteFrame("baike_star.png", at(x, kStarsY), getPanelLayer(), 3);
    }
}

void CheckedEncyclopedia::delayTouchEntable(float) {
    // If the card is already closing when the timer fires, the tap area stays off.
    if (tapArea_ && !isLeaving()) tapArea_->setEnabled(true);
}

void CheckedEncyclopedia::menuCallback(Ref*) {
    // Further taps during the closing movement are ignored, so the sound and close run once.
    if (isLeaving()) return;
    playButtonSound();
    close();
}

void CheckedEncyclopedia::outAction() {
    const float h = visibleTop();
    // The backdrop is given its own position as the target, so it stays in place while the panel
    // slides.
    if (LayerColor* dim = getBackdrop())
        ActionUtil::inOrOutAction(dim, ActionUtil::iOutOrInTime, dim->getPosition(), 0, false);
    // The target is the panel's home lowered by the slide share: about 59 when the visible top is
    // 1136.
    ActionUtil::inOrOutAction(getPanelLayer(), ActionUtil::iOutOrInTime, topHome_ - Vec2(0, kSlide * h), ORIENTATION_UP,
                              false);
}
