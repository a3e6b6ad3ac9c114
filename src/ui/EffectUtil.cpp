/*
 * Plays short effects by adding sprites to a parent and giving each one a sequence that ends in
 * its own removal, so callers keep no handle. Every sprite comes from effectSprite, whose name
 * mark is what isEffect and countEffects look for. The spread of angles, lengths and sizes comes
 * from wobble, which gives the same values on each run. A coin burst also sets off sparkles as
 * each coin lands. Only hop and shake move the caller's own node, using tags to replace an earlier
 * run.
 */
#include "ui/EffectUtil.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {
constexpr float kTurnHalf = 3.14159265f;

// Coin bursts: the coins scatter, wait their turn, then fly.
constexpr int kCoinsPerStep = 12;  // one more coin for every 12 of the amount
constexpr float kScatterTime = 0.12f;
constexpr float kScatterRadius = 34;
constexpr float kCoinStagger = 0.05f;
constexpr float kCoinFlight = 0.42f;
constexpr float kCoinStartScale = 1.15f, kCoinEndScale = 0.7f;
constexpr float kArcLift = 0.35f;  // the arc's bulge, a share of the flight's length
constexpr float kLandSparkleRadius = 16;

// Glows and rings: from a tenth of their size to all of it while they fade.
constexpr float kFlashTime = 0.35f;
constexpr float kRingTime = 0.4f;
// Sizes in points are divided by this to get a scale, so a size of 192 gives scale 2.
constexpr float kPictureSize = 96;  // "fx_glow.png" and "fx_ring.png"

constexpr float kSparkleTime = 0.45f;
constexpr float kHeartRiseTime = 0.7f, kHeartRise = 60;
constexpr float kHeartRingTime = 0.5f;
constexpr float kPuffTime = 0.6f, kPuffRise = 34;

// The tags let hop and shake stop their own earlier run on a node without touching its other
// actions.
constexpr int kHopTag = 0x4f50, kShakeTag = 0x4f51;
constexpr float kHopUp = 0.11f, kHopDown = 0.13f;
constexpr float kShakeStep = 0.04f;
constexpr int kShakeSwings = 3;

// A spread of angles and lengths that looks random but is fixed: effects
// must not draw from the game's random generator, whose sequence the game's
// rules depend on.
float wobble(int k) {
    // Gives 11/16 for k = 0, 14/16 for 1 and 0 for 2, and repeats after 17 values. k must not be
    // negative, since the remainder would be negative too and leave the 0 to 1 range.
    return float((k * 37 + 11) % 17) / 16.0f;
}  // 0..1

// The sprite comes back already attached to the parent, so callers only set its look and run its
// action.
RefPtr<Sprite> effectSprite(Node* parent, const char* frame, const Vec2& at, int z) {
    RefPtr<Sprite> s = Sprite::createWithSpriteFrameName(frame);
    s->setName(EffectUtil::kEffectName);
    s->setPosition(at);
    parent->addChild(s.get(), z);
    return s;
}

// Additive blending adds the tint to the colours underneath, so a dark tint shows only faintly.
RefPtr<Sprite> glowSprite(Node* parent, const char* frame, const Vec2& at, int z, const Color3B& tint) {
    RefPtr<Sprite> s = effectSprite(parent, frame, at, z);
    s->setBlendMode(BlendMode::Additive);
    s->setColor(tint);
    return s;
}
}  // namespace

// An amount of 30 gives 3 + 2 = 5 coins; from 48 on the result stays at 7, and zero or a negative
// amount gives 3.
int EffectUtil::coinsFor(int amount) {
    return std::min(kMaxCoins, std::max(kMinCoins, kMinCoins + std::max(amount, 0) / kCoinsPerStep));
}

// Each part is the difference of two rounded-down running totals. For 10 over 3 coins the totals
// are 3, 6 and 10, so the parts are 3, 3 and 4. An index outside the burst carries 0.
int EffectUtil::shareOf(int amount, int k, int count) {
    if (count <= 0 || k < 0 || k >= count) return 0;
    // Cumulative rounding: the parts always add up to the amount.
    auto upTo = [&](int j) { return int((long long)amount * j / count); };
    return upTo(k + 1) - upTo(k);
}

float EffectUtil::coinBurstDuration(int count) {
    return kScatterTime + float(std::max(count - 1, 0)) * kCoinStagger + kCoinFlight;
}

// With no parent or no coins nothing starts, the result is 0 and onLand never runs, so a caller
// that does its work in onLand has to cover that case itself.
float EffectUtil::coinBurst(Node* parent, const Vec2& from, const Vec2& to, int count, int z,
                            const std::function<void(int)>& onLand, const char* frame) {
    if (!parent || count <= 0) return 0;
    const Vec2 path = to - from;
    const float length = std::sqrt(path.x * path.x + path.y * path.y);
    // The arc bulges to the side of the flight that points up.
    Vec2 side(-path.y, path.x);
    if (side.y < 0) side = Vec2(-side.x, -side.y);
    // The floor of 1 avoids dividing by zero when both points are the same.
    const float sideLength = std::max(std::sqrt(side.x * side.x + side.y * side.y), 1.0f);
    side = Vec2(side.x / sideLength, side.y / sideLength);
    for (int k = 0; k < count; ++k) {
        // Coins are spaced evenly round the circle, each pushed on by up to 0.6 radians so that
        // the burst does not look regular.
        const float angle = 2 * kTurnHalf * float(k) / float(count) + 0.6f * wobble(k);
        // Between 60% and 100% of the scatter radius, which is 20.4 to 34 points.
        const float r = kScatterRadius * (0.6f + 0.4f * wobble(k + 3));
        const Vec2 scattered(from.x + r * std::cos(angle), from.y + r * std::sin(angle));
        RefPtr<Sprite> coin = effectSprite(parent, frame, from, z);
        coin->setScale(0.3f);
        BezierConfig arc;
        // The factor runs from 0.7 to 1.3, so coins take separate arcs: over a flight of 400 the
        // bulge lies between 98 and 182 points.
        const float bulge = kArcLift * length * (0.7f + 0.6f * wobble(k + 5));
        arc.controlPoint_1 = scattered + Vec2(side.x * bulge, side.y * bulge);
        // Only 30% of the bulge is kept near the target, so the arc is widest early and closes in
        // on the end point.
        arc.controlPoint_2 = to + Vec2(side.x * bulge * 0.3f, side.y * bulge * 0.3f);
        arc.endPosition = to;
        // All coins scatter together, then coin k waits k * 0.05 s before it flies. That wait
        // keeps the landings, and so the onLand calls, in order of k.
        coin->runAction(
            Sequence::create(EaseOut::create(Spawn::create(MoveTo::create(kScatterTime, scattered),
                                                           ScaleTo::create(kScatterTime, kCoinStartScale), nullptr)
                                                 .get(),
                                             2.0f),
                             DelayTime::create(float(k) * kCoinStagger),
                             EaseSineIn::create(Spawn::create(BezierTo::create(kCoinFlight, arc),
                                                              ScaleTo::create(kCoinFlight, kCoinEndScale), nullptr)
                                                    .get()),
                             CallFuncN::create([onLand, k, z](Node* n) {
                                 // Runs before RemoveSelf, while the coin still has a parent. The
                                 // sparkles go to that parent and not to the coin, so they outlive
                                 // it.
                                 if (Node* p = n->getParent()) sparkles(p, n->getPosition(), z, 2, kLandSparkleRadius);
                                 // onLand is optional, and calling an empty std::function throws.
                                 // The lambda holds its own copy, because the caller's object may
                                 // be gone by the time the coin lands.
                                 if (onLand) onLand(k);
                             }),
                             RemoveSelf::create(), nullptr));
    }
    return coinBurstDuration(count);
}

// The glow stays transparent through the delay, then grows from a tenth to full size in 0.35 s. It
// keeps full brightness for the first 30% of that time and fades over the rest.
void EffectUtil::flash(Node* parent, const Vec2& at, int z, float size, const Color3B& tint, float delay) {
    if (!parent) return;
    RefPtr<Sprite> glow = glowSprite(parent, kGlowFrame, at, z, tint);
    const float full = size / kPictureSize;
    glow->setScale(full * 0.1f);
    glow->setOpacity(0);
    // The 0.01 s fade serves as a delayed switch to visible; the other delayed effects use the
    // same step.
    glow->runAction(Sequence::create(
        DelayTime::create(delay), FadeTo::create(0.01f, 255),
        Spawn::create(
            EaseOut::create(ScaleTo::create(kFlashTime, full).get(), 2.5f),
            Sequence::create(DelayTime::create(kFlashTime * 0.3f), FadeOut::create(kFlashTime * 0.7f), nullptr).get(),
            nullptr),
        RemoveSelf::create(), nullptr));
}

// Differs from flash in that it starts at a fifth of its size, peaks at opacity 230 and fades from
// the moment it starts to grow.
void EffectUtil::ring(Node* parent, const Vec2& at, int z, float size, const Color3B& tint, float delay) {
    if (!parent) return;
    RefPtr<Sprite> wave = glowSprite(parent, kRingFrame, at, z, tint);
    const float full = size / kPictureSize;
    wave->setScale(full * 0.2f);
    wave->setOpacity(0);
    wave->runAction(Sequence::create(DelayTime::create(delay), FadeTo::create(0.01f, 230),
                                     Spawn::create(EaseOut::create(ScaleTo::create(kRingTime, full).get(), 2.0f),
                                                   FadeOut::create(kRingTime), nullptr),
                                     RemoveSelf::create(), nullptr));
}

// A count of zero or less adds nothing. Each sparkle lives for the delay plus 0.46 s.
void EffectUtil::sparkles(Node* parent, const Vec2& at, int z, int count, float radius, float delay) {
    if (!parent) return;
    for (int k = 0; k < count; ++k) {
        const float angle = 2 * kTurnHalf * float(k) / float(std::max(count, 1)) + 0.5f * wobble(k + 1);
        // Between 70% and 100% of the radius, so the sparkles of a landing coin, with radius 16,
        // travel 11.2 to 16 points.
        const float r = radius * (0.7f + 0.3f * wobble(k + 2));
        RefPtr<Sprite> s = effectSprite(parent, kSparkFrame, at, z);
        s->setBlendMode(BlendMode::Additive);
        s->setScale(0.4f + 0.5f * wobble(k + 4));
        s->setOpacity(0);
        s->runAction(Sequence::create(
            DelayTime::create(delay), FadeTo::create(0.01f, 255),
            Spawn::create(
                EaseOut::create(MoveBy::create(kSparkleTime, Vec2(r * std::cos(angle), r * std::sin(angle))).get(),
                                2.0f),
                RotateBy::create(kSparkleTime, 90), ScaleTo::create(kSparkleTime, 0.15f),
                Sequence::create(DelayTime::create(kSparkleTime * 0.4f), FadeOut::create(kSparkleTime * 0.6f), nullptr)
                    .get(),
                nullptr),
            RemoveSelf::create(), nullptr));
    }
}

void EffectUtil::heartsUp(Node* parent, const Vec2& at, int z, int count) {
    if (!parent) return;
    for (int k = 0; k < count; ++k) {
        // Centres the row on `at` with 26 points between hearts: three start at -26, 0 and 26, two
        // at -13 and 13. The rise adds another 1.6 * dx sideways, so the row fans out.
        const float dx = (float(k) - float(count - 1) / 2) * 26;
        RefPtr<Sprite> h = effectSprite(parent, kHeartFrame, at + Vec2(dx, 0), z);
        h->setScale(0.2f);
        h->setOpacity(0);
        const float delay = float(k) * 0.08f;
        h->runAction(Sequence::create(
            DelayTime::create(delay), FadeTo::create(0.01f, 255),
            Spawn::create(EaseOut::create(
                              MoveBy::create(kHeartRiseTime, Vec2(dx * 1.6f, kHeartRise + 12 * wobble(k))).get(), 2.0f),
                          Sequence::create(ScaleTo::create(0.14f, 1.15f), ScaleTo::create(0.08f, 0.9f), nullptr).get(),
                          Sequence::create(DelayTime::create(kHeartRiseTime * 0.5f),
                                           FadeOut::create(kHeartRiseTime * 0.5f), nullptr)
                              .get(),
                          nullptr),
            RemoveSelf::create(), nullptr));
    }
}

// No wobble is used here, so the ring is regular: four hearts go right, up, left and down. They
// are visible at once, with no delay.
void EffectUtil::heartRing(Node* parent, const Vec2& at, int z, int count, float radius) {
    if (!parent) return;
    for (int k = 0; k < count; ++k) {
        const float angle = 2 * kTurnHalf * float(k) / float(std::max(count, 1));
        RefPtr<Sprite> h = effectSprite(parent, kHeartFrame, at, z);
        h->setScale(0.4f);
        h->runAction(Sequence::create(
            Spawn::create(
                EaseOut::create(
                    MoveBy::create(kHeartRingTime, Vec2(radius * std::cos(angle), radius * std::sin(angle))).get(),
                    2.5f),
                ScaleTo::create(kHeartRingTime, 0.9f),
                Sequence::create(DelayTime::create(kHeartRingTime * 0.5f), FadeOut::create(kHeartRingTime * 0.5f),
                                 nullptr)
                    .get(),
                nullptr),
            RemoveSelf::create(), nullptr));
    }
}

// Two puffs start on either side of the point and drift apart as they rise, the right one 0.12 s
// after the left. Both are gone after 0.77 s.
void EffectUtil::angryPuff(Node* parent, const Vec2& at, int z) {
    if (!parent) return;
    for (int k = 0; k < 2; ++k) {
        RefPtr<Sprite> p = effectSprite(parent, kPuffFrame, at + Vec2(k == 0 ? -16.0f : 18.0f, 0), z);
        p->setScale(0.5f);
        p->setOpacity(0);
        p->runAction(Sequence::create(
            DelayTime::create(0.12f * float(k)), FadeTo::create(0.05f, 230),
            Spawn::create(
                EaseOut::create(MoveBy::create(kPuffTime, Vec2(k == 0 ? -10.0f : 10.0f, kPuffRise)).get(), 2.0f),
                ScaleTo::create(kPuffTime, 1.1f), FadeOut::create(kPuffTime), nullptr),
            RemoveSelf::create(), nullptr));
    }
}

// The rest height comes from the caller because the node's own y may be in mid-hop, and using that
// would raise its rest a little with each interrupted hop. The x is read once at the start, so
// moving the node sideways during the 0.24 s would be undone.
void EffectUtil::hop(Node* node, float height, float restY) {
    if (!node) return;
    node->stopActionByTag(kHopTag);
    const float x = node->getPositionX();
    node->setPositionY(restY);
    RefPtr<Action> a = Sequence::create(EaseOut::create(MoveTo::create(kHopUp, Vec2(x, restY + height)).get(), 2.0f),
                                        EaseIn::create(MoveTo::create(kHopDown, Vec2(x, restY)).get(), 2.0f), nullptr);
    a->setTag(kHopTag);
    node->runAction(a.get());
}

// Swings right and left three times with falling strength, then returns to the position read at
// the call. An amplitude of 9 gives swings of 9, 6 and 3; the seven moves take 0.28 s.
void EffectUtil::shake(Node* node, float amplitude) {
    if (!node) return;
    node->stopActionByTag(kShakeTag);
    const Vec2 p = node->getPosition();
    std::vector<RefPtr<FiniteTimeAction>> keep;
    for (int k = 0; k < kShakeSwings; ++k) {
        const float a = amplitude * float(kShakeSwings - k) / float(kShakeSwings);
        keep.push_back(MoveTo::create(kShakeStep, Vec2(p.x + a, p.y)));
        keep.push_back(MoveTo::create(kShakeStep, Vec2(p.x - a, p.y)));
    }
    keep.push_back(MoveTo::create(kShakeStep, p));
    // Plain pointers for create(); `keep` owns the moves until the sequence has been made.
    std::vector<FiniteTimeAction*> raw;
    for (auto& k : keep) raw.push_back(k.get());
    RefPtr<Action> a = Sequence::create(raw);
    a->setTag(kShakeTag);
    node->runAction(a.get());
}

// Goes by the name alone, so another node given the same name would count as an effect.
bool EffectUtil::isEffect(const Node* node) {
    return node && node->getName() == kEffectName;
}

// Walks the whole subtree recursively and gives 0 for null. Coins, sparkles and the rest count one
// per sprite, not one per effect.
int EffectUtil::countEffects(const Node* node) {
    if (!node) return 0;
    int n = isEffect(node) ? 1 : 0;
    for (const auto& child : node->getChildren()) n += countEffects(child.get());
    return n;
}
