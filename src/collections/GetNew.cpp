/*
 * Builds a banner panel and moves it through its whole life with chained actions. create loads the
 * flash armature, then one call of initSkin fills the panel and starts inAction; its sequence ends
 * by calling outAction, whose sequence ends in removeDelay, which takes the layer away. An
 * encyclopedia banner is counted on leaving, through removeDelay or onExit, and the `reported`
 * flag they share keeps it to one count.
 */
#include "collections/GetNew.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "collections/AchievementData.h"
#include "core/GameData.h"
#include "core/ReadJson.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/core/ArmatureDataManager.h"
#include "engine/core/Director.h"
#include "engine/scene/Armature.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "ui/Utils.h"
#include "ui/TextFormat.h"

using namespace engine;

namespace {

const Vec2 kBoxPos(320, 37);
const Vec2 kIconPos(149, 65);
const Vec2 kTextPos(244, 65);
const Color3B kTextColor(159, 81, 14);
// Drawn larger than the design's 20 so that it reads at a glance on a phone,
// and wrapped to the card: it runs from its x to the card's right edge less
// this margin.
constexpr float kTextSize = 26;
constexpr float kTextMargin = 20;

// Caption images over the icon, by state, for languages other than index 0.
const char* const kCaptionFormats[] = {"", "level_cj_img_%d.png", "level_bk_img_%d.png", "level_cp_img_%d.png"};

constexpr float kBelowScreen = -0.15f;  // of the visible top
constexpr float kRiseTo = 0.0616f;
constexpr float kRiseTime = 0.2f, kSettleTime = 0.15f, kBackTime = 0.05f, kLeaveTime = 0.2f;
constexpr float kSettleDip = 10;

}  // namespace

RefPtr<GetNew> GetNew::create() {
    RefPtr<GetNew> layer = makeRef<GetNew>();
    layer->init();
    return layer;
}

bool GetNew::init() {
    Layer::init();
    // initSkin creates the armature by name, so its data has to be loaded by then.
    ArmatureDataManager::getInstance()->addArmatureFileInfo(
        "gl/Shanguangdonghua_1007.png", "gl/Shanguangdonghua_1007.plist", "gl/Shanguangdonghua_1007.xml");
    return true;
}

void GetNew::initSkin(int state) {
    newState = state;
    panelLayer = Layer::create();
    // Without it the FadeOut in outAction would fade the bare panel and leave its children opaque.
    panelLayer->setCascadeOpacityEnabled(true);
    addChild(panelLayer);
    GameData::getInstance()->playMyEffect("sound/cjtcts.mp3", false);

    auto* utils = Utils::getInstance();
    auto box = Sprite::createWithSpriteFrameName("get_new_box.png");
    box->setPosition(utils->setAbsolutePos(kBoxPos.x, kBoxPos.y));
    panelLayer->addChild(box);

    const Vec2 iconPos = utils->setAbsolutePos(kIconPos.x, kIconPos.y);
    auto icon = Sprite::createWithSpriteFrameName(formatText("get_new_icon_%d.png", state));
    icon->setPosition(iconPos);
    panelLayer->addChild(icon, 1);

    const int language = GameData::getInstance()->language;
    // The range check also keeps `state` inside kCaptionFormats, whose entry 0 only fills the
    // place. State 2 with language 3 gives level_bk_img_3.png.
    if (language != 0 && state >= NEW_STATE_ACHIEVEMENT && state <= NEW_STATE_RECIPE) {
        auto caption = Sprite::createWithSpriteFrameName(formatText(kCaptionFormats[state], language));
        caption->setPosition(iconPos);
        panelLayer->addChild(caption, 2);
    }

    auto flash = Armature::create("shanguang");
    flash->setPosition(iconPos);
    flash->getAnimation()->playWithIndex(0, -1, 1);
    panelLayer->addChild(flash, 3);

    const std::string text = ReadJson::getInstance()->getStringByKey(formatText("qtfy_new_%d", state).c_str());
    auto label = language == 0 ? Label::createWithTTF(text, "fonts/BRLNSDB.TTF", kTextSize)
                               : Label::createWithSystemFont(text, "", kTextSize);
    label->setColor(kTextColor);
    label->setAnchorPoint(Vec2(0, 0.5f));
    label->setPosition(utils->setAbsolutePos(kTextPos.x, kTextPos.y));
    // Box and label share the panel's coordinates, and the left anchor makes the label's x its
    // left edge. A box ending at 600 with the label at 244 leaves 600 - 20 - 244 = 336; the floor
    // of 1 keeps the width positive on a narrow box.
    label->setMaxLineWidth(std::max(1.0f, box->getBoundingBox().getMaxX() - kTextMargin - label->getPositionX()));
    panelLayer->addChild(label, 1);

    inAction();
}

void GetNew::inAction() {
    const float top = visibleTop();
    // The resting place is read before the panel is moved off screen. With p.y = 0 and a top of
    // 1136, y runs from -170.4 up to about 70, down to -10 and back to 0 within 0.4 s.
    const Vec2 p = panelLayer->getPosition();
    panelLayer->setPosition(p.x, kBelowScreen * top);
    panelLayer->runAction(Sequence::create(MoveTo::create(kRiseTime, Vec2(p.x, kRiseTo * top)),
                                           MoveTo::create(kSettleTime, Vec2(p.x, p.y - kSettleDip)),
                                           MoveTo::create(kBackTime, p), CallFunc::create([this] { outAction(); }),
                                           nullptr));
}

void GetNew::outAction() {
    const Vec2 p = panelLayer->getPosition();
    // The fade and the sinking run together after the wait; the removal comes last, once both have
    // ended.
    panelLayer->runAction(Sequence::create(
        DelayTime::create(displayTime),
        Spawn::create(FadeOut::create(kLeaveTime), MoveTo::create(kLeaveTime, Vec2(p.x, kBelowScreen * visibleTop())),
                      nullptr),
        CallFunc::create([this] { removeDelay(); }), nullptr));
}

void GetNew::removeDelay() {
    // Counted before the removal, which may release the last reference to this layer. The onExit
    // that the removal triggers then finds `reported` set.
    reportDiscovery();
    removeFromParent();
}

void GetNew::reportDiscovery() {
    if (reported || newState != NEW_STATE_ENCYCLOPEDIA) return;
    reported = true;
    AchievementData::getInstance()->countEncyclopediaAdd(1);
}

void GetNew::onExit() {
    // A banner taken away with its scene (the back key leaves the shift)
    // still reports the discovery it announced.
    reportDiscovery();
    Layer::onExit();
}
