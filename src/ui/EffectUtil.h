#pragma once
// EffectUtil: the short celebratory effects screens share - coins that burst
// and fly on arcs to a counter, flashes, shock rings, sparkles, hearts, an
// angry puff, a hop and a shake. Every effect is made of a few plain sprites
// named kEffectName that run one action each and remove themselves when it
// ends, so nothing is left behind. They carry no touch listener, so they never
// take a tap from what lies under them, and they only animate: whatever a
// screen credits or records stays where it was, the effect just shows it.
//
// The pictures ("fx_*.png") are carried by the atlas sets of every screen that
// plays them. Points are in the space of the parent given.

#include <functional>

#include "engine/base/Types.h"
#include "engine/scene/Node.h"

class EffectUtil {
public:
    // The name of every effect node (tests and dumps tell them apart by it).
    static constexpr const char* kEffectName = "fx";
    static constexpr const char* kCoinFrame = "fx_coin.png";
    static constexpr const char* kSparkFrame = "fx_spark.png";
    static constexpr const char* kGlowFrame = "fx_glow.png";
    static constexpr const char* kRingFrame = "fx_ring.png";
    static constexpr const char* kHeartFrame = "fx_heart.png";
    static constexpr const char* kBigHeartFrame = "fx_heart_big.png";
    static constexpr const char* kPuffFrame = "fx_puff.png";

    // How many coins a burst for `amount` shows: more for larger amounts,
    // between kMinCoins and kMaxCoins.
    static constexpr int kMinCoins = 3;
    static constexpr int kMaxCoins = 7;
    static int coinsFor(int amount);
    // The part of `amount` that coin k of `count` carries; the parts add up
    // to `amount` exactly.
    static int shareOf(int amount, int k, int count);

    // A burst of `count` coins: they scatter around `from`, then fly one
    // after another on arcs to `to`, shrinking as they arrive. `onLand(k)`
    // runs as coin k (0-based) lands, in order. Returns the seconds from now
    // until the last coin has landed.
    static float coinBurst(engine::Node* parent, const engine::Vec2& from, const engine::Vec2& to, int count, int z,
                           const std::function<void(int)>& onLand = nullptr, const char* frame = kCoinFrame);
    // Seconds a burst of `count` coins takes until its last coin lands.
    static float coinBurstDuration(int count);

    // A soft additive glow that swells from nothing to `size` points and fades.
    static void flash(engine::Node* parent, const engine::Vec2& at, int z, float size,
                      const engine::Color3B& tint = engine::Color3B(255, 255, 255), float delay = 0);
    // A thin ring growing to `size` points as it fades: the shock of a pop.
    static void ring(engine::Node* parent, const engine::Vec2& at, int z, float size,
                     const engine::Color3B& tint = engine::Color3B(255, 255, 255), float delay = 0);
    // `count` sparkles flying out to `radius` points around `at`, spinning as they fade.
    static void sparkles(engine::Node* parent, const engine::Vec2& at, int z, int count, float radius, float delay = 0);
    // `count` small hearts rising from `at` and fading (a pleased guest).
    static void heartsUp(engine::Node* parent, const engine::Vec2& at, int z, int count);
    // `count` small hearts bursting outward from `at` to `radius` points.
    static void heartRing(engine::Node* parent, const engine::Vec2& at, int z, int count, float radius);
    // A dark puff of steam rising from `at` (an angry guest).
    static void angryPuff(engine::Node* parent, const engine::Vec2& at, int z);

    // A little hop of `node` by `height` points, landing back on `restY`
    // (a node already hopping starts again from its rest).
    static void hop(engine::Node* node, float height, float restY);
    // A quick side-to-side shake of `amplitude` points around the node's x.
    static void shake(engine::Node* node, float amplitude);

    // Seconds after which every effect started now has removed itself (the
    // shift's full-heart glow, which lasts as long as the bonus, aside).
    static constexpr float kLongestEffect = 1.6f;
    // True for the nodes effects make.
    static bool isEffect(const engine::Node* node);
    // Effect nodes in `node`'s subtree (the node itself included).
    static int countEffects(const engine::Node* node);
};
