// The trail between the level buttons: on the map it runs from every button
// to the next beneath them, in every window shape; off-screen parts are not
// drawn and the rest draws in one run of one texture; and its pieces and
// stones sit where the discs leave ground open, with the path's square ends
// hidden under the discs.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/ContentTables.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/ui/ScrollView.h"
#include "map/LevelButton.h"
#include "map/LevelScene.h"
#include "map/MapTrail.h"
#include "tests/game/map/MapFixture.h"

using namespace engine;

namespace {

// Distance from p to the segment a-b, and where along it p lies (0 at a, 1 at b).
struct OnSegment {
    float distance, along;
};
OnSegment onSegment(const Vec2& p, const Vec2& a, const Vec2& b) {
    const Vec2 ab = b - a;
    const float len2 = ab.x * ab.x + ab.y * ab.y;
    const float t = len2 > 0 ? ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2 : 0;
    const Vec2 q = a + ab * std::clamp(t, 0.0f, 1.0f);
    return {p.distance(q), t};
}

// A point of a child of the trail, in the trail's coordinates.
Vec2 inTrail(const Sprite* s, const Vec2& local) {
    return s->getNodeToParentTransform().apply(local);
}

class MapTrailOnTheMap : public kelbotest::MapFixture {
protected:
    static MapTrail* trailOf(LevelScene* map) {
        MapTrail* found = nullptr;
        int count = 0;
        for (const auto& c : map->getContentLayer()->getChildren())
            if (auto* t = dynamic_cast<MapTrail*>(c.get())) found = t, ++count;
        EXPECT_EQ(count, 1);
        return found;
    }
    // The buttons' menu points, in order.
    static std::vector<Vec2> buttonPoints(LevelScene* map) {
        std::vector<Vec2> out;
        for (const auto& b : map->getButtons()) out.push_back(b->getMenu()->getPosition());
        return out;
    }
};

// A trail piece is this near the line between two buttons: stones sway a
// little to either side, and a button's disc sits a little under its point.
constexpr float kNear = 12;

using kelbotest::WindowCase;

class MapTrailWindows : public MapTrailOnTheMap, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(MapTrailWindows, TrailRunsFromEveryButtonToTheNextBeneathThem) {
    useWindow(GetParam());
    reachLevel(40);
    LevelScene* map = openMap();
    ASSERT_NE(map, nullptr);
    MapTrail* trail = trailOf(map);
    ASSERT_NE(trail, nullptr);
    // Above the background tiles, beneath the buttons.
    EXPECT_GT(trail->getLocalZOrder(), 0);
    EXPECT_LT(trail->getLocalZOrder(), map->getButtons()[0]->getLocalZOrder());

    const std::vector<Vec2> points = buttonPoints(map);
    ASSERT_EQ(points.size(), size_t(ContentTables::kLevelButtonCount));
    const size_t gaps = points.size() - 1;
    // Each piece lies near the line between two consecutive buttons, between them.
    auto nearestGap = [&](const Vec2& p) {
        size_t best = 0;
        float bestDistance = 1e9f;
        for (size_t i = 0; i < gaps; ++i) {
            OnSegment s = onSegment(p, points[i], points[i + 1]);
            if (s.distance < bestDistance) bestDistance = s.distance, best = i;
        }
        return std::make_pair(best, bestDistance);
    };
    std::vector<int> stonesInGap(gaps, 0);
    ASSERT_FALSE(trail->getStones().empty());
    for (const Sprite* stone : trail->getStones()) {
        auto [gap, distance] = nearestGap(stone->getPosition());
        EXPECT_LT(distance, kNear) << "stone at " << stone->getPosition().x << "," << stone->getPosition().y;
        OnSegment s = onSegment(stone->getPosition(), points[gap], points[gap + 1]);
        if (s.distance < kNear && s.along > 0 && s.along < 1) ++stonesInGap[gap];
    }
    for (size_t i = 0; i < gaps; ++i)
        EXPECT_GE(stonesInGap[i], 1) << "no stone between levels " << i + 1 << " and " << i + 2;
    // A path piece runs along one gap: both of its ends near that gap's line.
    ASSERT_FALSE(trail->getPathPieces().empty());
    for (const Sprite* piece : trail->getPathPieces()) {
        const Size& size = piece->getContentSize();
        const Vec2 start = inTrail(piece, Vec2(0, size.height / 2));
        const Vec2 end = inTrail(piece, Vec2(size.width, size.height / 2));
        auto [gap, distance] = nearestGap((start + end) / 2);
        EXPECT_LT(distance, kNear);
        EXPECT_LT(onSegment(start, points[gap], points[gap + 1]).distance, kNear);
        EXPECT_LT(onSegment(end, points[gap], points[gap + 1]).distance, kNear);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, MapTrailWindows,
                         ::testing::Values(WindowCase{640, 1385}, WindowCase{1080, 1920}, WindowCase{720, 1600}));

// Swept through the whole scroll range: the trail's atlas is drawn exactly
// for the trail pieces and decorations that touch the visible area, a
// screenful at most, in one unbroken run of draws.
TEST_F(MapTrailOnTheMap, OffScreenTrailIsNotDrawnAndTheRestDrawsInOneRun) {
    reachLevel(120);
    GameData::getInstance()->lockLevel = 121;
    LevelScene* map = openMap();
    MapTrail* trail = trailOf(map);
    ASSERT_NE(trail, nullptr);
    SpriteFrame* stone = SpriteFrameCache::getInstance()->getSpriteFrameByName("level_trail_stone.png");
    SpriteFrame* path = SpriteFrameCache::getInstance()->getSpriteFrameByName("level_trail_path.png");
    ASSERT_NE(stone, nullptr);
    ASSERT_NE(path, nullptr);
    const Texture2D* atlas = stone->getTexture();
    ASSERT_EQ(path->getTexture(), atlas);
    const Rect visible(Director::getInstance()->getVisibleOrigin(), Director::getInstance()->getVisibleSize());
    auto seen = [&](const Node* n) { return n->getWorldBoundingBox().intersectsRect(visible); };
    renderer_.setRecording(true);
    ScrollView* view = map->getScrollView();
    const float lowest = view->getViewSize().height - view->getContentSize().height;
    int sweeps = 0, trailSeen = 0;
    for (float y = 0; y >= lowest - 400; y -= 400) {
        view->setContentOffset(Vec2(0, std::max(y, lowest)));
        step();
        SCOPED_TRACE(view->getContentOffset().y);
        int visibleTrail = 0, visibleOthers = 0;
        for (const Sprite* s : trail->getStones()) visibleTrail += seen(s);
        for (const Sprite* s : trail->getPathPieces()) visibleTrail += seen(s);
        for (const auto& c : map->getContentLayer()->getChildren()) {
            auto* s = dynamic_cast<Sprite*>(c.get());
            if (s && s->getTexture() == atlas && seen(s)) ++visibleOthers;  // decorations of the same atlas
        }
        int drawn = 0, first = -1, last = -1;
        const auto& records = renderer_.getRecords();
        for (size_t i = 0; i < records.size(); ++i) {
            if (records[i].texture != atlas) continue;
            ++drawn;
            if (first < 0) first = int(i);
            last = int(i);
        }
        EXPECT_EQ(drawn, visibleTrail + visibleOthers);
        EXPECT_EQ(last - first + 1, drawn) << "the trail's draws are broken up by other textures";
        EXPECT_LT(visibleTrail, 150);
        trailSeen += visibleTrail;
        ++sweeps;
    }
    EXPECT_GT(sweeps, 10);
    EXPECT_GT(trailSeen, sweeps * 5) << "the trail shows on the way";
}

// The trail on its own, between discs of radius 48 at several distances.
class MapTrailPieces : public kelbotest::MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        ImageControl::initImageResourse(3);  // the trail's atlas, as the map loads it
    }
};

TEST_F(MapTrailPieces, StonesLieInTheOpenGroundAndPathEndsHideUnderTheDiscs) {
    constexpr float r = 48;
    struct Case {
        const char* what;
        Vec2 a, b;
    } cases[] = {
        {"far apart, upwards", {100, 100}, {300, 260}},       {"a long way straight up", {320, 0}, {320, 400}},
        {"just clear of each other", {200, 500}, {300, 520}}, {"leftwards and down", {500, 900}, {380, 820}},
        {"overlapping discs", {320, 1000}, {360, 1050}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto trail = MapTrail::create({c.a, c.b}, r);
        const float length = c.a.distance(c.b);
        const bool open = length > 2 * r;
        ASSERT_FALSE(trail->getStones().empty());
        std::vector<float> along;
        for (const Sprite* s : trail->getStones()) {
            OnSegment on = onSegment(s->getPosition(), c.a, c.b);
            EXPECT_LT(on.distance, 4) << "a stone keeps to the line";
            along.push_back(on.along * length);
            if (open) {
                EXPECT_GE(s->getPosition().distance(c.a), r) << "a stone under the first disc";
                EXPECT_GE(s->getPosition().distance(c.b), r) << "a stone under the second disc";
            }
        }
        std::sort(along.begin(), along.end());
        for (size_t i = 1; i < along.size(); ++i) {
            EXPECT_GT(along[i] - along[i - 1], 16) << "stones crowd";
            EXPECT_LT(along[i] - along[i - 1], 32) << "stones leave a gap";
        }
        if (!open) {
            EXPECT_EQ(trail->getStones().size(), 1u);
            EXPECT_NEAR(along[0], length / 2, 4) << "the one stone between overlapping discs lies halfway";
        }
        // The path: one piece over the open ground; its four corners are
        // under the discs, so no square end shows.
        if (!open) continue;
        ASSERT_EQ(trail->getPathPieces().size(), 1u);
        const Sprite* piece = trail->getPathPieces()[0];
        const Size& size = piece->getContentSize();
        const Vec2 corners[] = {inTrail(piece, Vec2(0, 0)), inTrail(piece, Vec2(0, size.height)),
                                inTrail(piece, Vec2(size.width, 0)), inTrail(piece, Vec2(size.width, size.height))};
        EXPECT_LE(corners[0].distance(c.a), r);
        EXPECT_LE(corners[1].distance(c.a), r);
        EXPECT_LE(corners[2].distance(c.b), r);
        EXPECT_LE(corners[3].distance(c.b), r);
        EXPECT_NEAR(inTrail(piece, Vec2(size.width / 2, size.height / 2)).distance((c.a + c.b) / 2), 0, 0.5)
            << "the piece is centred between the discs";
    }
}

}  // namespace
