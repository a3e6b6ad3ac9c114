/*
 * Draws the tutorial from a table with one row per step, giving places, box size, mirroring,
 * finger and whether a tap anywhere moves on. initGuideSkin empties the panel and rebuilds it from
 * the row, with the text looked up by step number. On tap-anywhere steps it also adds a button
 * leading to menuCallback, which raises the shared guideStep in GameData and draws the next step,
 * or ends the tutorial. init must have run first, since it creates the panel and loads the
 * pictures and the finger animation.
 */
#include "shift/NewGuideLayer.h"

#include <string>

#include "core/GameData.h"
#include "core/ReadJson.h"
#include "engine/core/ArmatureDataManager.h"
#include "engine/core/Director.h"
#include "engine/scene/Armature.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "shift/InGameScene.h"
#include "ui/ImageControl.h"
#include "ui/TextFormat.h"
#include "ui/Utils.h"

using namespace engine;

namespace {

enum Box { kSmall, kBig };
// Picks the Utils conversion used for the finger: setAbsolutePos for kAbsolute, setRelativePos for
// kRelative. The character and the box use setAbsolutePos.
enum FingerPlace { kNoFinger, kAbsolute, kRelative };

// One row of the step table. Its points are design positions that Utils converts, not final node
// positions. fingerPos is ignored with kNoFinger, and mirrored flips both character and box.
struct GuideStep {
    Vec2 character;
    Box box;
    Vec2 boxPos;
    bool mirrored;
    FingerPlace finger;
    Vec2 fingerPos;
    bool tapAnywhere;
};

// Steps 1..22 in order.
const GuideStep kSteps[22] = {
    {{524, 323}, kBig, {322, 131}, false, kNoFinger, {}, true},
    {{524, 323}, kBig, {322, 131}, false, kRelative, {219, 330}, false},
    {{524, 786}, kBig, {322, 593}, false, kAbsolute, {155, 378}, false},
    {{524, 664}, kSmall, {348, 472}, false, kAbsolute, {137, 775}, false},
    {{524, 664}, kSmall, {348, 472}, false, kAbsolute, {137, 868}, false},
    {{524, 664}, kSmall, {348, 472}, false, kAbsolute, {508, 178}, false},
    {{524, 664}, kSmall, {348, 472}, false, kAbsolute, {137, 868}, false},
    {{524, 448}, kBig, {321, 256}, false, kNoFinger, {}, false},
    {{524, 448}, kBig, {321, 256}, false, kAbsolute, {320, 421}, false},
    {{524, 448}, kSmall, {345, 256}, false, kAbsolute, {320, 536}, false},
    {{524, 418}, kSmall, {345, 224}, false, kAbsolute, {260, 985}, false},
    {{524, 418}, kSmall, {345, 224}, false, kAbsolute, {105, 657}, false},
    {{524, 418}, kSmall, {345, 224}, false, kAbsolute, {60, 602}, false},
    {{113, 418}, kSmall, {285, 224}, true, kAbsolute, {546, 575}, false},
    {{113, 418}, kSmall, {285, 224}, true, kNoFinger, {}, true},
    {{113, 418}, kSmall, {285, 224}, true, kRelative, {260, 782}, false},
    {{113, 418}, kSmall, {285, 224}, true, kNoFinger, {}, true},
    {{524, 418}, kSmall, {345, 224}, false, kAbsolute, {248, 682}, false},
    {{524, 418}, kSmall, {345, 224}, false, kAbsolute, {260, 782}, false},
    {{113, 418}, kSmall, {285, 224}, true, kAbsolute, {567, 334}, false},
    {{113, 418}, kSmall, {285, 224}, true, kAbsolute, {539, 661}, false},
    {{524, 418}, kSmall, {345, 224}, false, kRelative, {99, 314}, false},
};

constexpr int kGuideAtlasSet = 48;
constexpr int kLastStep = 17;  // its button ends the tutorial
constexpr float kTextSize = 25;
const Color3B kTextColor(159, 81, 14);
// A box 200 high puts the text 20 under its centre.
constexpr float kTextDrop = 0.1f;    // of the box height, below the box centre
constexpr float kTextWidth = 0.85f;  // of the box width

}  // namespace

RefPtr<NewGuideLayer> NewGuideLayer::create() {
    RefPtr<NewGuideLayer> layer = makeRef<NewGuideLayer>();
    layer->init();
    return layer;
}

bool NewGuideLayer::init() {
    Layer::init();
    ImageControl::initImageResourse(kGuideAtlasSet);
    ArmatureDataManager::getInstance()->addArmatureFileInfo("gl/yindaodonghua.png", "gl/yindaodonghua.plist",
                                                            "gl/yindaodonghua.xml");
    panelLayer = Layer::create();
    // Lets a change of the panel's opacity reach everything drawn on it.
    panelLayer->setCascadeOpacityEnabled(true);
    addChild(panelLayer);
    return true;
}

// The panel is cleared before the range check, so a step such as 0 hides the tutorial. shownStep
// records the number even when it has no row.
void NewGuideLayer::initGuideSkin(int step) {
    panelLayer->removeAllChildren();
    shownStep = step;
    if (step < 1 || step > 22) return;
    // Steps count from 1 and rows from 0: step 17 uses row 16.
    const GuideStep& s = kSteps[step - 1];
    auto* utils = Utils::getInstance();

    auto character = Sprite::createWithSpriteFrameName("guide_Emma.png");
    character->setPosition(utils->setAbsolutePos(s.character.x, s.character.y));
    character->setFlippedX(s.mirrored);
    panelLayer->addChild(character, 0);

    auto box = Sprite::createWithSpriteFrameName(s.box == kBig ? "guide_b_box.png" : "guide_s_box.png");
    box->setPosition(utils->setAbsolutePos(s.boxPos.x, s.boxPos.y));
    box->setFlippedX(s.mirrored);
    panelLayer->addChild(box, 1);

    const std::string text = ReadJson::getInstance()->getStringByKey(formatText("ydfy_guide_%d", step).c_str());
    const Size boxSize = box->getContentSize();
    // Only the width is fixed, at 0.85 of the box; the text wraps inside it and takes the height
    // it needs.
    const Size textArea(kTextWidth * boxSize.width, 0);
    auto label = GameData::getInstance()->language == 0
                     ? Label::createWithTTF(text, "fonts/BRLNSDB.TTF", kTextSize, textArea, TextHAlignment::CENTER)
                     : Label::createWithSystemFont(text, "", kTextSize, textArea, TextHAlignment::CENTER);
    label->setColor(kTextColor);
    label->setPosition(box->getPositionX(), box->getPositionY() - kTextDrop * boxSize.height);
    panelLayer->addChild(label, 2);

    if (s.finger != kNoFinger) {
        auto finger = Armature::create("yindaodonghua");
        finger->setPosition(s.finger == kRelative ? utils->setRelativePos(s.fingerPos.x, s.fingerPos.y)
                                                  : utils->setAbsolutePos(s.fingerPos.x, s.fingerPos.y));
        // Plays the first movement in a loop, so the finger keeps pointing until the panel is
        // rebuilt.
        finger->getAnimation()->playWithIndex(0, -1, 1);
        panelLayer->addChild(finger, 3);
    }

    if (s.tapAnywhere) {
        auto* d = Director::getInstance();
        const Vec2 centre = d->getVisibleOrigin() + Vec2(d->getVisibleSize().width / 2, d->getVisibleSize().height / 2);
        // Two empty layers serve as the button's pictures, so nothing is seen of it. It belongs to
        // the panel and therefore goes away with the step it was made for.
        utils->addSpriteMenu(Layer::create(), Layer::create(), [this](Ref* sender) { menuCallback(sender); }, step,
                             centre, panelLayer, 0, 1.0f, 255, Vec2(0.5f, 0.5f));
    }
}

// Goes by guideStep, not by shownStep or the sender, so the two must agree when a step is drawn: a
// tap on step 1 sets guideStep to 2 and draws step 2.
void NewGuideLayer::menuCallback(Ref*) {
    auto* game = GameData::getInstance();
    if (game->guideStep == kLastStep) {
        // Reset before finishGuide, so the shift already sees guideStep as 0. The panel is not
        // redrawn on this path.
        game->guideStep = 0;
        if (InGameScene* shift = InGameScene::running()) shift->finishGuide();
        return;
    }
    game->guideStep += 1;
    initGuideSkin(game->guideStep);
}
