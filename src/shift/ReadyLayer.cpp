/*
 * Plays the lucky-find intro as a chain of actions that ends by starting the shift. init finds the
 * panel and the button, and initSkin needs both before it fills the panel and starts the drop. The
 * end of the drop enables the button through delayEnabled; a tap then passes from menuCallback to
 * coinAndHeartAction, and finish hands over to the shift. The flags closing and finished make the
 * tap and the handover take effect once.
 */
#include "shift/ReadyLayer.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "collections/EncyclopediaTableView.h"
#include "collections/GetNew.h"
#include "core/ConfigXml.h"
#include "core/GameData.h"
#include "core/ReadJson.h"
#include "core/SaveKeys.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/core/ArmatureDataManager.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/scene/Armature.h"
#include "engine/text/Label.h"
#include "shift/InGameScene.h"
#include "ui/ActionUtil.h"
#include "ui/EffectUtil.h"
#include "ui/ImageControl.h"
#include "ui/TextFormat.h"
#include "ui/Utils.h"

using namespace engine;

namespace {

constexpr int kReadyAtlasSet = 65;
constexpr int kEntryPicturesSet = 42;  // "baike_%d.png", shared with the encyclopedia
constexpr uint8_t kDimOpacity = 64;
// Used twice: for the popup style's slide and for the distance the panel sinks in
// coinAndHeartAction, so a change here alters both motions.
constexpr float kPanelDrop = 0.132f;  // of the visible top
const char* const kFont = "fonts/BRLNSDB.TTF";
const Color3B kBonusColor(154, 78, 11);
const Color3B kGoalColor(154, 62, 1);
constexpr float kIconScale = 0.68f;
const Vec2 kCoinBonusPos(429, 505);
const Vec2 kHeartBonusPos(313, 505);
constexpr float kGoalY = 882;
constexpr float kStarsY = 443;
constexpr float kFirstStarShare = 0.3571f;
constexpr int kBannerZ = 1000;

struct Panel {
    const char* frame;
    Vec2 pos;
    int z;
};
// Each frame name goes through formatText with the language, so only the name holding %d varies by
// language.
const Panel kPanelSprites[] = {
    {"baike_checked_box.png", {320, 699}, 1},
    {"today_goal_%d.png", {320, 956}, 2},
    {"baike_small_box_2.png", {320, 505}, 2},
    {"baike_yinying.png", {320, 684}, 1},
};
const Vec2 kItemPos(320, 707);

// The drop of the found item onto the plate: y, scale x, scale y per 1/30 s.
struct DropStep {
    float y, sx, sy;
};
// Steps 0 to 4 fall 50 units each with the item stretched tall. Step 5 is the lowest point, y 674,
// squashed to 0.80 of its height. The rest bounce up to 722 and settle at 706 with scale 1.
// delayImageAction splits the table at these indices, so keep its ranges in step with any edit.
const DropStep kDrop[16] = {
    {898, 0.74f, 1.63f}, {848, 0.76f, 1.56f}, {798, 0.79f, 1.49f}, {748, 0.81f, 1.43f},
    {698, 0.83f, 1.36f}, {674, 1.02f, 0.80f}, {686, 1.03f, 0.82f}, {698, 1.04f, 0.84f},
    {710, 1.04f, 0.86f}, {722, 1.05f, 0.88f}, {713, 1.04f, 0.90f}, {702, 1.04f, 0.92f},
    {693, 1.03f, 0.94f}, {698, 1.02f, 0.96f}, {702, 1.01f, 0.98f}, {706, 1.00f, 1.00f},
};
constexpr float kDropStepTime = 1.0f / 30;

// Language 0 is drawn with the font file in kFont, while every other language gets the system
// font.
RefPtr<Label> languageLabel(const std::string& text, float size) {
    if (GameData::getInstance()->language == 0) return Label::createWithTTF(text, kFont, size);
    return Label::createWithSystemFont(text, "", size);
}

// Builds the steps from `from` to `to`, both included, as one sequence; 0 to 2 gives three steps,
// or 0.1 s. Both indices must stay within kDrop.
RefPtr<FiniteTimeAction> dropSteps(int from, int to) {
    auto* utils = Utils::getInstance();
    std::vector<FiniteTimeAction*> steps;
    // Owns the steps until the sequence is made. The other vector holds raw pointers, which would
    // dangle once each loop pass released its own reference.
    std::vector<RefPtr<FiniteTimeAction>> keep;
    for (int i = from; i <= to; ++i) {
        RefPtr<FiniteTimeAction> step =
            Spawn::create(MoveTo::create(kDropStepTime, utils->setAbsolutePos(kItemPos.x, kDrop[i].y)),
                          ScaleTo::create(kDropStepTime, kDrop[i].sx, kDrop[i].sy), nullptr);
        keep.push_back(step);
        steps.push_back(step.get());
    }
    return Sequence::create(steps);
}
}  // namespace

// skinLater fits a panel whose content depends on the entry: initSkin receives that data after
// creation and calls beginEntry itself.
ReadyLayer::ReadyLayer()
    : PopupLayer(PopupStyle()
                     .dim(kDimOpacity)
                     .atlas({kReadyAtlasSet, kEntryPicturesSet})
                     .topSlideShare(kPanelDrop)
                     .slideSeconds(ActionUtil::iOutOrInTimeDouble)
                     .skinLater()) {}

RefPtr<ReadyLayer> ReadyLayer::create() {
    return make<ReadyLayer>();
}

bool ReadyLayer::init() {
    if (!PopupLayer::init()) return false;
    panelLayer = getTopLayer();
    // The armature files are registered here because smokeAction and newAction later create their
    // armatures by name.
    auto* armatures = ArmatureDataManager::getInstance();
    armatures->addArmatureFileInfo("gl/Yyanwudonghua_1007new.png", "gl/Yyanwudonghua_1007new.plist",
                                   "gl/Yyanwudonghua_1007new.xml");
    armatures->addArmatureFileInfo("gl/New donghua_1007.png", "gl/New donghua_1007.plist",
                                   "gl/New donghua_1007.xml");

    auto* d = Director::getInstance();
    const Vec2 centre = d->getVisibleOrigin() + Vec2(d->getVisibleSize().width / 2, d->getVisibleSize().height / 2);
    // Two empty layers stand in for the button's pictures, so the tap target draws nothing of its
    // own.
    buttonMenu = Utils::getInstance()->addSpriteMenu(Layer::create(), Layer::create(),
                                                     [this](Ref* s) { menuCallback(s); }, kButtonTag, centre, this, 0);
    // The cast gives null when no menu item has the tag, hence the null checks at each later use.
    // The button starts disabled so that a tap cannot cut into the drop.
    button = dynamic_cast<MenuItem*>(buttonMenu->getChildByTag(kButtonTag));
    if (button) button->setEnabled(false);
    return true;
}

// Call it once per layer: a second call would add another set of sprites and start another drop. A
// bonus of 0 means there is none of that kind.
void ReadyLayer::initSkin(int id, int coins, int hearts, int stars) {
    entryId = id;
    coinBonus = coins;
    heartBonus = hearts;
    auto* utils = Utils::getInstance();
    const int language = GameData::getInstance()->language;
    for (const auto& p : kPanelSprites)
        utils->addSpriteFrame(formatText(p.frame, language), utils->setAbsolutePos(p.pos.x, p.pos.y), panelLayer, p.z);
    auto item = utils->addSpriteFrame(formatText("baike_%d.png", id), utils->setAbsolutePos(kItemPos.x, kItemPos.y),
                                      panelLayer, 2);

    // A saved value of 0 means the entry was not found before. The save and the encyclopedia lists
    // in memory are both updated, so the lists agree with the save without a reload. isNew stays
    // set for newAction, which runs after the drop.
    if (loadSaved(save_keys::kEncyclopedia, id) == 0) {
        isNew = true;
        storeSavedAt(save_keys::kEncyclopedia, 1, id);
        for (int kind = 0; kind < 3; ++kind)
            for (auto& e : EncyclopediaTableView::listOfKind(kind))
                if (e.id == id && e.available) e.found = true;
    }

    for (int i = 0; i < stars; ++i) {
        auto star = Sprite::createWithSpriteFrameName("baike_star.png");
        const float w = star->getContentSize().width;
        // A single star lands on x 320, and more stars spread to both sides of it. They stay
        // transparent until delayEnabled passes them to starAction.
        star->setPosition(utils->setAbsolutePos(320 - 1.05f * w * (stars - 1) / 2 + 1.1f * w * i, kStarsY));
        star->setOpacity(0);
        panelLayer->addChild(star, 4);
        starIcons.push_back(star);
    }

    auto gain = languageLabel(ReadJson::getInstance()->getStringByKey("bkfy_gain"), 25);
    gain->setColor(kBonusColor);
    gain->setAnchorPoint(Vec2(0, 0.5f));
    gain->setPosition(utils->setAbsolutePos(150, 505));
    panelLayer->addChild(gain, 4);
    const struct {
        int amount;
        const char* frame;
        Vec2 pos;
    } bonuses[] = {{coinBonus, "ready_coin.png", kCoinBonusPos}, {heartBonus, "ready_heart.png", kHeartBonusPos}};
    for (const auto& b : bonuses) {
        // A zero bonus gets neither icon nor label, and coinAndHeartAction likewise flies no icon
        // for it.
        if (b.amount == 0) continue;
        auto icon = utils->addSpriteFrame(b.frame, utils->setAbsolutePos(b.pos.x, b.pos.y), panelLayer, 4, kIconScale);
        auto label = Label::createWithTTF(formatText("+ %d", b.amount), kFont, 25);
        label->setColor(kBonusColor);
        label->setAnchorPoint(Vec2(0, 0.5f));
        label->setPosition(icon->getPositionX() + icon->getContentSize().width / 2.5f, icon->getPositionY());
        panelLayer->addChild(label, 4);
    }

    initGoalSkin();
    // The entry begins only after the panel has its content, and the item's drop is queued after
    // that.
    beginEntry();
    delayImageAction(item);
}

void ReadyLayer::initGoalSkin() {
    auto* utils = Utils::getInstance();
    auto* game = GameData::getInstance();
    // The coins for the first star: a coinGoal of 1000 gives 357.1 + 1, rounded down to 358.
    const int firstStar = int(std::floor(kFirstStarShare * game->coinGoal + 1));
    auto goalLabel = [](const std::string& text) {
        auto label = Label::createWithTTF(text, kFont, 40);
        label->setColor(kGoalColor);
        return label;
    };
    // Stage 1 shows the coin goal alone, centred on x 320. Other stages put coins on the right and
    // leave the left place for a second goal.
    if (game->levelStage == 1) {
        auto icon = utils->addSpriteFrame("ready_coin.png", utils->setAbsolutePos(320, kGoalY), panelLayer, 4);
        auto label = goalLabel(formatText("%d", firstStar));
        label->setPosition(icon->getPosition());
        panelLayer->addChild(label, 4);
        utils->twoCenter(icon, label, utils->setAbsolutePos(320, kGoalY).x, 5);
        return;
    }
    auto placeLabel = [&](Sprite* icon, const std::string& text) {
        auto label = goalLabel(text);
        label->setAnchorPoint(Vec2(0, 0.5f));
        label->setPosition(icon->getPositionX() + icon->getContentSize().width / 1.8f, icon->getPositionY());
        panelLayer->addChild(label, 4);
    };
    auto coin = utils->addSpriteFrame("ready_coin.png", utils->setAbsolutePos(372, kGoalY), panelLayer, 4);
    placeLabel(coin, formatText("%d", firstStar));
    // The left place holds one goal. Hearts win over guests when both are set, and it stays empty
    // when both are 0.
    if (game->heartGoal != 0) {
        auto heart = utils->addSpriteFrame("ready_heart.png", utils->setAbsolutePos(176, kGoalY), panelLayer, 4);
        placeLabel(heart, formatText("x%d", game->heartGoal));
    } else if (game->guestGoal != 0) {
        auto people = utils->addSpriteFrame("ready_people.png", utils->setAbsolutePos(176, kGoalY), panelLayer, 4);
        placeLabel(people, formatText("x%d", game->guestGoal));
    }
}

void ReadyLayer::delayImageAction(Sprite* item) {
    item->setOpacity(0);
    // The 0.1 s fade spans the first three steps of 1/30 s. The smoke starts right after step 5,
    // when the item is at its lowest, and the button is enabled only after step 15.
    item->runAction(Sequence::create(
        DelayTime::create(3 * ActionUtil::iOutOrInTime),
        Spawn::create(dropSteps(0, 2).get(), FadeIn::create(0.1f), nullptr), dropSteps(3, 5).get(),
        CallFunc::create([this] { smokeAction(); }), dropSteps(6, 15).get(),
        CallFunc::create([this] { delayEnabled(); }), nullptr));
}

void ReadyLayer::smokeAction() {
    auto* d = Director::getInstance();
    auto smoke = Armature::create("yanwudonghua");
    // With this anchor the armature's bottom right corner sits on the middle of the screen's
    // width.
    smoke->setAnchorPoint(Vec2(1, 0));
    smoke->setPosition(d->getVisibleOrigin().x + d->getVisibleSize().width / 2, 0.43f * visibleTop());
    smoke->getAnimation()->playWithIndex(0);
    panelLayer->addChild(smoke, 5);
}

void ReadyLayer::delayEnabled() {
    // The stars are staggered by 0.05 s, so the third gets a delay value of 0.1.
    if (button && !closing) button->setEnabled(true);
    for (size_t i = 0; i < starIcons.size(); ++i) ActionUtil::starAction(starIcons[i], 0.05f * i);
    newAction();
}

// The badge belongs to the panel and leaves with it. The banner is added to the running scene
// instead, so removing this layer does not take it away.
void ReadyLayer::newAction() {
    if (!isNew) return;
    auto badge = Armature::create("new!");
    badge->setPosition(Utils::getInstance()->setAbsolutePos(449, 568));
    badge->getAnimation()->playWithIndex(0, -1, 1);
    panelLayer->addChild(badge, 110);
    if (auto* scene = Director::getInstance()->getRunningScene()) {
        auto banner = GetNew::create();
        banner->initSkin(NEW_STATE_ENCYCLOPEDIA);
        scene->addChild(banner, kBannerZ);
    }
}

void ReadyLayer::menuCallback(Ref*) {
    if (closing) return;
    // Set before anything else so that a second tap during the flight returns early and cannot
    // start another one.
    closing = true;
    playButtonSound();
    if (button) button->setEnabled(false);
    coinAndHeartAction();
}

void ReadyLayer::coinAndHeartAction() {
    auto* utils = Utils::getInstance();
    auto* game = GameData::getInstance();
    const Vec2 home = panelLayer->getPosition();
    ActionUtil::inOrOutAction(panelLayer, ActionUtil::iOutOrInTimeDouble,
                              Vec2(home.x, home.y - kPanelDrop * visibleTop()), 1, false);
    // Four times the time passed for the panel's exit, so the icons are still flying after the
    // panel has sunk.
    const float t = 4 * ActionUtil::iOutOrInTimeDouble;
    if (heartBonus != 0) {
        // The flying icons are new sprites on this layer. As children of the panel they would be
        // carried down with it.
        auto heart =
            utils->addSpriteFrame("ready_heart.png", utils->setAbsolutePos(kHeartBonusPos.x, kHeartBonusPos.y), this,
                                  10, kIconScale);
        heart->runAction(MoveTo::create(t, utils->setAbsoluteLeftPos(33, 1350 - game->aspectFactor)));
    }
    if (coinBonus != 0) {
        auto coin = utils->addSpriteFrame("ready_coin.png", utils->setAbsolutePos(kCoinBonusPos.x, kCoinBonusPos.y),
                                          this, 10, kIconScale);
        const Vec2 counter = utils->setRelativePos(220, 1317 - game->aspectFactor);
        // With a coin bonus, the end of this flight is what calls finish, so the shift waits for
        // the coin to arrive.
        coin->runAction(Sequence::create(MoveTo::create(t, counter), CallFunc::create([this] { finish(); }), nullptr));
        // The find's coins burst along with it, on the shift: they outlive the intro by a moment.
        if (Node* host = getParent()) {
            // The burst belongs to the parent, so both its ends are converted from this layer's
            // space through world space to the parent's. Without a parent the burst is skipped,
            // but the flight still ends in finish.
            const Vec2 from = host->convertToNodeSpace(convertToWorldSpace(coin->getPosition()));
            EffectUtil::flash(host, from, getLocalZOrder() + 1, 170, Color3B(255, 236, 150));
            EffectUtil::coinBurst(host, from, host->convertToNodeSpace(convertToWorldSpace(counter)),
                                  EffectUtil::coinsFor(coinBonus), getLocalZOrder() + 1);
        }
    } else {
        // Without a coin flight the shift would never start: start it when
        // the flight would have ended.
        runAction(Sequence::create(DelayTime::create(t), CallFunc::create([this] { finish(); }), nullptr));
    }
}

void ReadyLayer::finish() {
    if (finished) return;
    finished = true;
    // If no shift is running, the intro is just removed. Removal comes last because it may release
    // the final reference to this layer.
    if (InGameScene* shift = InGameScene::running()) shift->startGame();
    removeFromParent();
}
