/*
 * Builds the shared animations as action sequences and starts them on the caller's node. The pops
 * are tables of duration and scale: appendSteps turns a table into scale actions and sequenceOf
 * chains them behind whatever delay or fade the method put first. Slides, the reward flight and
 * the list fade are put together directly. Only fadeAll stops what a node is already running; the
 * other methods just add their action to it.
 */
#include "ui/ActionUtil.h"

#include "core/GameData.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInterval.h"
#include "engine/core/Director.h"

using namespace engine;

namespace {
constexpr float kOvershoot = 10;

// Scale steps of the pop animations: {duration, scale}.
struct ScaleStep {
    float duration, scale;
};
// The scales are absolute targets, so each pop table ends at 1 whatever scale the node had before.
// This one lasts 0.15 + 0.09 + 0.03 = 0.27 s.
constexpr ScaleStep kLayerPop[] = {{0.15f, 1.2f}, {0.09f, 0.9f}, {0.03f, 1.0f}};
constexpr float kLayerPopStart = 0.5f;
constexpr ScaleStep kStarPop[] = {{0.1f, 0.6f}, {0.1f, 1.1f}, {0.1f, 1.0f}};
constexpr float kStarFadeIn = 0.05f;
constexpr ScaleStep kGoalPop[] = {{0.1125f, 0.4f}, {0.075f, 1.15f}, {0.056f, 0.85f}, {0.0375f, 1.0f}};
constexpr float kGoalFadeIn = 0.05f;
// The same scales as the goal pop in about half the time, 0.14 s against 0.28 s.
constexpr ScaleStep kFoodButtonPop[] = {{0.056f, 0.4f}, {0.0375f, 1.15f}, {0.028f, 0.85f}, {0.0186f, 1.0f}};
constexpr ScaleStep kFoodBump[] = {{0.1f, 1.3f}, {0.07f, 1.0f}};

constexpr float kGiveDuration = 0.3f;
constexpr float kGiveEndScale = 0.3f;
constexpr float kGiveControlHeight = 0.3f;  // second control point, as a share of the visible top
constexpr const char* kGiveSound = "sound/target_board_gone.mp3";

// The array length N is deduced from the table, so tables of three, four or two steps share this
// code.
template <size_t N>
void appendSteps(std::vector<RefPtr<FiniteTimeAction>>& keep, const ScaleStep (&steps)[N]) {
    for (const ScaleStep& s : steps) keep.push_back(ScaleTo::create(s.duration, s.scale));
}

// The sequence is made from plain pointers, so `keep` has to hold the actions alive until create()
// returns.
RefPtr<Sequence> sequenceOf(const std::vector<RefPtr<FiniteTimeAction>>& keep) {
    std::vector<FiniteTimeAction*> raw;
    for (const auto& a : keep) raw.push_back(a.get());
    return Sequence::create(raw);
}
}  // namespace

const float ActionUtil::iOutOrInTime = 0.07f;
const float ActionUtil::iOutOrInTimeDouble = 0.15f;

// An unknown direction gives no offset, so a slide then goes straight to its point without
// overshooting.
Vec2 ActionUtil::orientationOffset(int direction) {
    switch (direction) {
        case ORIENTATION_UP: return {0, kOvershoot};
        case ORIENTATION_RIGHT: return {kOvershoot, 0};
        case ORIENTATION_DOWN: return {0, -kOvershoot};
        case ORIENTATION_LEFT: return {-kOvershoot, 0};
        default: return {0, 0};
    }
}

// The two ways differ in length: in takes t + t / 2, out takes t + t because the spawn lasts as
// long as its longer part, the fade. With t = 0.07 that is 0.105 s and 0.14 s. On the way out the
// last move happens after the fade has ended, so it is not seen.
void ActionUtil::inOrOutAction(Node* node, float t, const Vec2& p, int direction, bool in) {
    Vec2 over = p + orientationOffset(direction);
    if (in) {
        node->setOpacity(0);
        node->runAction(Sequence::create(Spawn::create(FadeIn::create(t), MoveTo::create(t, over), nullptr),
                                         MoveTo::create(t / 2, p), nullptr));
    } else {
        node->runAction(Sequence::create(Spawn::create(FadeOut::create(t), MoveTo::create(t / 2, over), nullptr),
                                         MoveTo::create(t, p), nullptr));
    }
}

void ActionUtil::layerAction(Node* node) {
    node->setScale(kLayerPopStart);
    std::vector<RefPtr<FiniteTimeAction>> steps;
    appendSteps(steps, kLayerPop);
    node->runAction(sequenceOf(steps));
}

// The node's opacity is left alone until the delay is over, so a star that should be hidden while
// it waits must be transparent before the call.
void ActionUtil::starAction(Node* node, float delay) {
    std::vector<RefPtr<FiniteTimeAction>> steps{DelayTime::create(delay), FadeIn::create(kStarFadeIn)};
    appendSteps(steps, kStarPop);
    node->runAction(sequenceOf(steps));
}

// Unlike starAction this hides the node at once, so it stays unseen through the delay. The fade
// finishes before the first scale step starts.
void ActionUtil::goalPopAction(float delay, Node* node) {
    node->setOpacity(0);
    std::vector<RefPtr<FiniteTimeAction>> steps{DelayTime::create(delay), FadeIn::create(kGoalFadeIn)};
    appendSteps(steps, kGoalPop);
    node->runAction(sequenceOf(steps));
}

// There is no fade here: the button keeps its look through the delay and then pops.
void ActionUtil::foodButtonAction(Node* node, float delay) {
    std::vector<RefPtr<FiniteTimeAction>> steps{DelayTime::create(delay)};
    appendSteps(steps, kFoodButtonPop);
    node->runAction(sequenceOf(steps));
}

// The bump returns to scale 1, not to the scale the node had, so it suits nodes that rest at 1.
void ActionUtil::foodAction(Node* node) {
    std::vector<RefPtr<FiniteTimeAction>> steps;
    appendSteps(steps, kFoodBump);
    node->runAction(sequenceOf(steps));
}

// The target is a point in the space of the node's parent. The node is not removed at the end: it
// stays at the target, transparent and at scale 0.3, for the caller to deal with.
void ActionUtil::giveAction(const Vec2& target, Node* node) {
    GameData::getInstance()->playMyEffect(kGiveSound);
    Director* d = Director::getInstance();
    Vec2 origin = d->getVisibleOrigin();
    Size size = d->getVisibleSize();
    BezierConfig curve;
    curve.controlPoint_1 = node->getPosition();
    // Horizontal middle of the visible area, at 30% of its top edge: with origin 0 and a size of
    // 640 x 960 this is (320, 288).
    curve.controlPoint_2 = Vec2(origin.x + size.width / 2, kGiveControlHeight * (origin.y + size.height));
    curve.endPosition = target;
    auto flight = Spawn::create(BezierTo::create(kGiveDuration, curve), ScaleTo::create(kGiveDuration, kGiveEndScale),
                                FadeOut::create(kGiveDuration), nullptr);
    node->runAction(EaseSineIn::create(flight));
}

void ActionUtil::fadeAll(const std::vector<RefPtr<Node>>& nodes, bool in) {
    for (const auto& node : nodes) {
        // Drops a fade still running from an earlier call, which would otherwise work against the
        // new one; it also ends every other action of the node.
        node->stopAllActions();
        if (in) {
            node->setOpacity(0);
            node->runAction(FadeIn::create(iOutOrInTime));
        } else {
            node->runAction(FadeOut::create(iOutOrInTime));
        }
    }
}
