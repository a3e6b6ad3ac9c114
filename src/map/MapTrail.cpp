#include "map/MapTrail.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "map/LevelButton.h"

using namespace engine;

namespace {
constexpr const char* kPathFrame = "level_trail_path.png";
constexpr const char* kStoneFrame = "level_trail_stone.png";
// Distance between stone centres along the path.
constexpr float kStoneSpacing = 24;
// Open ground kept around a button's disc beyond its radius before a stone.
constexpr float kDiscMargin = 4;
// How far a stone reaches from its centre, at its largest and turned any way.
constexpr float kStoneReach = 18;
// Small deterministic variety: stones sway to either side of the line, turn
// a little and differ in size.
constexpr float kSway = 2.5f;
constexpr float kTurnJitter = 14;  // degrees
constexpr float kScaleLow = 0.85f, kScaleHigh = 1.1f;

// A stable pseudo-random number in [0, 1) for stone i: the map seeds the
// game's generator from the clock, and the trail must look the same each time.
float hash01(int i, int salt) {
    uint32_t h = uint32_t(i) * 2654435761u ^ uint32_t(salt) * 40503u;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return float(h & 0xFFFFFF) / float(0x1000000);
}

// Clockwise rotation in degrees that turns the x axis onto `direction`.
float rotationAlong(const Vec2& direction) {
    return -std::atan2(direction.y, direction.x) * 180.0f / kPi;
}

struct Placed {
    Vec2 at;
    float rotation, scaleX, scaleY;
    float low, high;  // vertical reach
};

void sortByLow(std::vector<Placed>& v) {
    std::stable_sort(v.begin(), v.end(), [](const Placed& l, const Placed& r) { return l.low < r.low; });
}
}  // namespace

RefPtr<MapTrail> MapTrail::create(const std::vector<Vec2>& stops, float discRadius) {
    RefPtr<MapTrail> trail(new MapTrail());
    trail->init();
    trail->stops_ = stops;
    trail->build(discRadius);
    return trail;
}

MapTrail* MapTrail::addTo(Node* content, const std::vector<RefPtr<LevelButton>>& buttons) {
    std::vector<Vec2> stops;
    float radius = 0;
    for (const auto& b : buttons) {
        // The disc fills the width of the button picture at its bottom; the
        // stars sit above it.
        const Size& size = b->getItem()->getContentSize();
        radius = size.width / 2;
        stops.push_back(b->getMenu()->getPosition() - Vec2(0, std::max(0.0f, size.height - size.width) / 2));
    }
    auto trail = create(stops, radius);
    content->addChild(trail, kZOrder);
    return trail.get();
}

void MapTrail::build(float discRadius) {
    auto probe = Sprite::createWithSpriteFrameName(kPathFrame);
    const Size pathSize = probe ? probe->getContentSize() : Size(1, 1);
    const float halfWidth = pathSize.height / 2;
    // A piece starts and ends inside a disc, just where the disc still
    // covers the corners of its square end.
    const float inset = std::sqrt(std::max(0.0f, discRadius * discRadius - halfWidth * halfWidth)) - 1;
    const float clearance = discRadius + kDiscMargin;
    std::vector<Placed> pieces, stones;
    for (size_t i = 0; i + 1 < stops_.size(); ++i) {
        const Vec2 a = stops_[i], b = stops_[i + 1];
        const float length = a.distance(b);
        if (length <= 0) continue;
        const Vec2 dir = (b - a) / length;
        const Vec2 across(-dir.y, dir.x);
        // Where the discs cover the whole way between them, no piece.
        if (length > 2 * inset) {
            const Vec2 start = a + dir * inset, end = b - dir * inset;
            pieces.push_back({start, rotationAlong(dir), (length - 2 * inset) / std::max(pathSize.width, 1.0f), 1.0f,
                              std::min(start.y, end.y) - halfWidth, std::max(start.y, end.y) + halfWidth});
        }

        // Stones in the open ground between the discs; where the discs
        // overlap, one stone halfway, under them.
        float from = clearance, to = length - clearance;
        if (to <= from) from = to = length / 2;
        const int count = std::max(1, int(std::lround((to - from) / kStoneSpacing)));
        for (int s = 0; s < count; ++s) {
            const int index = int(stones.size());
            const float side = index % 2 == 0 ? 1.0f : -1.0f;
            const Vec2 at = a + dir * (from + (to - from) * (s + 0.5f) / count) + across * (side * kSway);
            // A stone lies across the way.
            const float turn = rotationAlong(across) + (hash01(index, 1) - 0.5f) * 2 * kTurnJitter;
            const float scale = kScaleLow + (kScaleHigh - kScaleLow) * hash01(index, 2);
            stones.push_back({at, turn, scale, scale, at.y - kStoneReach, at.y + kStoneReach});
        }
    }
    sortByLow(pieces);
    sortByLow(stones);
    auto addLayer = [this](Layer& layer, const std::vector<Placed>& placed, const char* frame, const Vec2& anchor,
                           int z) {
        for (const Placed& p : placed) {
            auto s = Sprite::createWithSpriteFrameName(frame);
            s->setAnchorPoint(anchor);
            s->setPosition(p.at);
            s->setRotation(p.rotation);
            s->setScale(p.scaleX, p.scaleY);
            addChild(s, z);
            layer.add(s.get(), p.low, p.high);
        }
    };
    // A piece starts at its first disc's centre and runs along its length.
    addLayer(pieces_, pieces, kPathFrame, Vec2::ANCHOR_MIDDLE_LEFT, 0);
    addLayer(stones_, stones, kStoneFrame, Vec2::ANCHOR_MIDDLE, 1);
}

void MapTrail::Layer::add(Sprite* s, float yLow, float yHigh) {
    sprites.push_back(s);
    low.push_back(yLow);
    high.push_back(yHigh);
    tallest = std::max(tallest, yHigh - yLow);
}

void MapTrail::Layer::visit(VisitContext& ctx, const AffineTransform& toWorld, const Rect& seen) const {
    // Sorted by the bottom of their reach: nothing from before `first` can
    // reach up into view, and the run ends at the first one starting above it.
    auto first = std::lower_bound(low.begin(), low.end(), seen.getMinY() - tallest);
    for (size_t i = size_t(first - low.begin()); i < low.size() && low[i] <= seen.getMaxY(); ++i)
        if (high[i] >= seen.getMinY()) sprites[i]->visit(ctx, toWorld, true);
}

void MapTrail::visit(VisitContext& ctx, const AffineTransform& parentToWorld, bool) {
    if (!visible_) return;
    const AffineTransform toWorld = getNodeToParentTransform().concat(parentToWorld);
    const Rect seen = toWorld.inverse().applyToRect(ctx.cullRect);
    pieces_.visit(ctx, toWorld, seen);
    stones_.visit(ctx, toWorld, seen);
}
