/*
 * Builds and runs the reward pop-up. open() creates the layer, has initSkin() fill it and hangs it
 * on the running scene; every kind but the notice draws a reward into reward_ there and shows it.
 * A claim then takes one of two paths. menuCallback() sends off two icons, and callFunc() counts
 * their arrivals and pays out at the last one, while closeCallback() pays at once if the tapped
 * button carries kClaimTag. Both paths end by removing the layer, which frees its tag on the scene
 * so that open() can succeed again.
 */
#include "shop/FreeLayer.h"

#include <algorithm>
#include <cstdlib>

#include "collections/AchievementData.h"
#include "core/ContentTables.h"
#include "core/GameData.h"
#include "core/PlatfromBridge.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/ui/Menu.h"
#include "ui/EffectUtil.h"
#include "ui/ImageControl.h"
#include "ui/TextFormat.h"
#include "ui/Utils.h"

using namespace engine;

namespace {
constexpr int kLevelFreeSet = 49;

// The draws themselves are the content table's (ContentTables::kFreeRewards);
// coin rewards grow with the highest unlocked level.
constexpr int kCoinsPerTenLevels = 10;
// A table amount of exactly 1 stands for one cash, not one coin. rewardFor() leaves it unscaled,
// so the level bonus cannot turn it into coins.
constexpr int kCashReward = 1;

// Layout, design points.
const Vec2 kBoxPos(320, 716);
const Vec2 kNoticePos(320, 759);
const Vec2 kOkCaptionPos(320, 665);
const Vec2 kOkButtonPos(320, 660);
const Vec2 kTitlePos(320, 795);
const Vec2 kClaimCaptionPos(320, 655);
const Vec2 kClaimButtonPos(320, 650);
constexpr float kIconY = 729;
constexpr float kRewardIconX = 209;
constexpr float kPowerIconX = 395;
constexpr float kSingleIconGap = 4;  // between the icon and its amount in kind 2
const Vec2 kFlyingRewardStart(300, 650);
const Vec2 kFlyingPowerStart(340, 650);
// Counters of the top bar the icons fly to (y less aspectFactor).
constexpr float kCounterY = 1340;
constexpr float kCoinCounterX = 244;   // centred placement
constexpr float kCashCounterX = 43;    // from the left edge
constexpr float kPowerCounterX = 485;  // from the right edge

constexpr int kBoxZ = 0, kImageZ = 1, kButtonZ = 1, kCaptionZ = 2, kIconZ = 2, kAmountZ = 3, kFlyingZ = 5;

// One above the pop-up itself, so that a burst added to the same parent is drawn over it.
constexpr int kZOrderAbove = FreeLayer::kZOrder + 1;

// Each icon reports its arrival 0.55 s after launch: the flight plus the pause.
constexpr float kFlightTime = 0.5f;
constexpr float kArrivalPause = 0.05f;
constexpr float kPopStart = 0.5f;
constexpr float kPopOver = 1.1f, kPopOverTime = 0.2f, kPopSettleTime = 0.07f;

// Coins (or sparkles for cash) fly with the claimed reward to its counter,
// over the pop-up and past its closing, on the scene that holds it.
constexpr int kBurstZ = kZOrderAbove;
constexpr int kBurstCoins = 5;

constexpr const char* kAmountFont = "numFont/free_num.fnt";
constexpr const char* kArrivalSound = "sound/shou_yin.mp3";

const char* rewardIconName(const FreeLayer::Reward& r) { return r.isCash ? "free_cash.png" : "free_coin.png"; }

// The amount "+n" in the reward font, left-middle just right of `icon`.
RefPtr<Label> amountBeside(Node* parent, Sprite* icon, int amount) {
    // The bounding box includes the icon's scale, so the text starts at the drawn edge. An icon 60
    // wide centred at x 209 puts the amount at 239.
    Vec2 at(icon->getPositionX() + icon->getBoundingBox().size.width / 2, icon->getPositionY());
    auto label = Utils::getInstance()->addBMFont(kAmountFont, formatText("+%d", amount), at, parent, kAmountZ);
    label->setAnchorPoint(Vec2::ANCHOR_MIDDLE_LEFT);
    return label;
}
}  // namespace

// The standard backdrop stays put; inAction grows the content.
FreeLayer::FreeLayer() : PopupLayer(PopupStyle().enter(PopupEntry::kNone).atlas({kLevelFreeSet}).skinLater()) {}

RefPtr<FreeLayer> FreeLayer::create() {
    return make<FreeLayer>();
}

FreeLayer* FreeLayer::open(int kind) {
    Scene* running = Director::getInstance()->getRunningScene();
    // The tag is what keeps the pop-up single, so this lookup and the addChild() below must use
    // the same one.
    if (!running || running->getChildByTag(kTag)) return nullptr;
    auto layer = create();
    // The skin is built before the layer joins the scene, so getParent() is still null inside
    // initSkin().
    layer->initSkin(kind);
    running->addChild(layer, kZOrder, kTag);
    // The scene now holds a reference, so the raw pointer stays valid after the local one goes,
    // until the layer is removed.
    return layer.get();
}

void FreeLayer::installNoVideoNotice() {
    // The hook captures no object, so it can outlive any pop-up. If one is already showing, open()
    // returns null and the notice is dropped.
    PlatfromBridge::setNoVideoNotice([] { open(KIND_NO_VIDEO); });
}

int FreeLayer::drawIndex(int n) {
    // Dividing by 2^31 keeps the quotient below 1 for values up to 2^31 - 1, so the result never
    // reaches n. With n = 8, a draw of 1073741824 gives 0.5 * 8 = 4. An n of 0 gives 0.
    return int(double(std::rand()) / 2147483648.0 * n);
}

FreeLayer::Reward FreeLayer::rewardFor(int kind, int index, int maxLevel) {
    // The default reward of amount 0 is the answer for a kind without draws or a non-positive
    // table entry; grantReward() ignores it.
    Reward r;
    const int draws = ContentTables::freeRewardDraws(kind);
    if (draws == 0) return r;
    // The index is clamped into the table: with 8 draws, -1 reads entry 0 and 12 reads entry 7.
    const int amount = ContentTables::freeRewardAmount(kind, std::max(0, std::min(index, draws - 1)));
    if (amount <= 0) return r;
    // The integer division makes the bonus grow in steps: a draw of 20 at level 37 gives 20 + 10 *
    // 3 = 50 coins, and levels 0 to 9 add nothing.
    r.amount = amount == kCashReward ? kCashReward : amount + kCoinsPerTenLevels * (maxLevel / 10);
    r.isCash = r.amount == kCashReward;
    return r;
}

void FreeLayer::initSkin(int kind) {
    kind_ = kind;
    Utils* u = Utils::getInstance();
    Node* content = getTopLayer();
    GameData* data = GameData::getInstance();
    int language = data->language;
    u->addSpriteFrame("free_box.png", u->setAbsolutePos(kBoxPos), content, kBoxZ);

    // This kind leaves reward_ at amount 0 and gives its button tag 0, so closeCallback() only
    // closes.
    if (kind == KIND_NO_VIDEO) {
        u->addSpriteFrame(formatText("no_video_%d.png", language), u->setAbsolutePos(kNoticePos), content, kImageZ);
        u->addSpriteFrame(formatText("free_ok_%d.png", language), u->setAbsolutePos(kOkCaptionPos), content, kCaptionZ);
        u->addMenuFrame(
            "free_claim_btn.png", "", "", [this](Ref* s) { closeCallback(s); }, 0, u->setAbsolutePos(kOkButtonPos),
            content, kButtonZ);
    } else {
        bool video = kind == KIND_VIDEO;
        u->addSpriteFrame(formatText("you_get_a_reward_%d.png", language), u->setAbsolutePos(kTitlePos), content,
                          kImageZ);
        u->addSpriteFrame(formatText("free_claim_%d.png", language), u->setAbsolutePos(kClaimCaptionPos), content,
                          kCaptionZ);
        // The choice of callback sets the payout path: the video claim waits for both flights, the
        // other one pays on the tap through kClaimTag.
        if (video)
            u->addMenuFrame(
                "free_claim_btn.png", "", "", [this](Ref* s) { menuCallback(s); }, 0,
                u->setAbsolutePos(kClaimButtonPos), content, kButtonZ);
        else
            u->addMenuFrame(
                "free_claim_btn.png", "", "", [this](Ref* s) { closeCallback(s); }, kClaimTag,
                u->setAbsolutePos(kClaimButtonPos), content, kButtonZ);

        // Drawn once and kept, so the reward shown is the one granted later.
        reward_ = rewardFor(kind, drawIndex(ContentTables::freeRewardDraws(kind)), data->maxLevel);
        if (video) {
            rewardIcon_ =
                u->addSpriteFrame(rewardIconName(reward_), u->setAbsolutePos(kRewardIconX, kIconY), content, kIconZ);
            amountBeside(content, rewardIcon_, reward_.amount);
            auto power = u->addSpriteFrame("free_power.png", u->setAbsolutePos(kPowerIconX, kIconY), content, kIconZ);
            // This shown amount must match the addPowerToCap(1) in callFunc().
            amountBeside(content, power, 1);
        } else {
            rewardIcon_ = u->addSpriteFrame(rewardIconName(reward_), u->setAbsolutePos(320, kIconY), content, kIconZ);
            auto amount = u->addBMFont(kAmountFont, formatText("+%d", reward_.amount), u->setAbsolutePos(320, kIconY),
                                       content, kAmountZ);
            Director* d = Director::getInstance();
            // The x of 320 given to both parts is provisional; the pair is centred here on the
            // middle of the visible area, which may start at a non-zero origin.
            u->twoCenter(rewardIcon_, amount, d->getVisibleOrigin().x + d->getVisibleSize().width / 2, kSingleIconGap);
        }
    }

    // Comes last so that the entry starts on finished contents.
    beginEntry();
}

void FreeLayer::inAction() {
    Node* content = getTopLayer();
    // ScaleTo starts from the current scale, so the small size has to be set before the action
    // runs.
    content->setScale(kPopStart);
    content->runAction(
        Sequence::create(ScaleTo::create(kPopOverTime, kPopOver), ScaleTo::create(kPopSettleTime, 1.0f), nullptr));
}

void FreeLayer::burstTo(const Vec2& from, const Vec2& to) {
    // The parent hosts the effects because closeCallback() removes this layer right after starting
    // them; as children of the layer they would vanish with it.
    Node* host = getParent() ? getParent() : this;
    EffectUtil::flash(host, from, kBurstZ, 160, Color3B(255, 236, 150));
    EffectUtil::coinBurst(host, from, to, kBurstCoins, kBurstZ, nullptr,
                          reward_.isCash ? EffectUtil::kSparkFrame : EffectUtil::kCoinFrame);
}

void FreeLayer::menuCallback(Ref*) {
    GameData* data = GameData::getInstance();
    playButtonSound();
    // Only the first tap launches icons. More flights would upset the count in arrivalsLeft_,
    // which starts at 2 for exactly the two launched below.
    if (claimed_) return;
    claimed_ = true;

    Utils* u = Utils::getInstance();
    float y = kCounterY - data->aspectFactor;
    Node* content = getTopLayer();
    auto flyingReward =
        u->addSpriteFrame(rewardIconName(reward_), u->setAbsolutePos(kFlyingRewardStart), content, kFlyingZ);
    auto flyingPower = u->addSpriteFrame("free_power.png", u->setAbsolutePos(kFlyingPowerStart), content, kFlyingZ);
    // Each counter keeps the screen edge or centre it is laid out from, so the target follows the
    // screen width.
    const Vec2 counter = reward_.isCash ? u->setAbsoluteLeftPos(kCashCounterX, y) : u->setAbsolutePos(kCoinCounterX, y);
    spriteAction(flyingReward, counter);
    spriteAction(flyingPower, u->setAbsoluteRightPos(kPowerCounterX, y));
    burstTo(rewardIcon_ ? rewardIcon_->getPosition() : flyingReward->getPosition(), counter);
}

void FreeLayer::spriteAction(Sprite* icon, const Vec2& target) {
    icon->runAction(Sequence::create(MoveTo::create(kFlightTime, target), DelayTime::create(kArrivalPause),
                                     CallFuncN::create([this](Node* n) {
                                         n->removeFromParent();
                                         // Comes last because the final arrival removes the whole
                                         // layer; nothing here may touch the icon or the layer
                                         // afterwards.
                                         callFunc();
                                     }),
                                     nullptr));
}

void FreeLayer::callFunc() {
    GameData* data = GameData::getInstance();
    --arrivalsLeft_;
    data->playMyEffect(kArrivalSound);
    // The count goes 2, 1, 0 and pays at 0 alone. A further call would take it to -1 and return
    // here, so nothing is granted twice.
    if (arrivalsLeft_ != 0) return;
    grantReward();
    data->addPowerToCap(1);
    restoreBackgroundMusic();
    removeFromParent();
}

void FreeLayer::closeCallback(Ref* sender) {
    playButtonSound();
    restoreBackgroundMusic();
    auto* item = dynamic_cast<Node*>(sender);
    if (item && item->getTag() == kClaimTag) {
        // An empty reward still closes the pop-up, but without a burst.
        if (reward_.amount > 0) {
            Utils* u = Utils::getInstance();
            const float y = kCounterY - GameData::getInstance()->aspectFactor;
            burstTo(rewardIcon_ ? rewardIcon_->getPosition() : u->setAbsolutePos(320, kIconY),
                    reward_.isCash ? u->setAbsoluteLeftPos(kCashCounterX, y) : u->setAbsolutePos(kCoinCounterX, y));
        }
        grantReward();
        // Emptied after the payout, so another tap on the same button finds nothing to grant.
        reward_.amount = 0;
    }
    removeFromParent();
}

void FreeLayer::grantReward() {
    GameData* data = GameData::getInstance();
    // Covers the default reward, a failed draw and one already paid out.
    if (reward_.amount <= 0) return;
    if (reward_.isCash)
        data->addCash(1);
    else
        data->addMoney(reward_.amount);
}
