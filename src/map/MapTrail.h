#pragma once
// The trail on the level map that leads from each level button to the next,
// drawn beneath the buttons on the scrolling content: a worn sandy path from
// one button's disc to the next one's, with stepping stones along it in the
// open ground between the discs (at least one in every gap, even where two
// buttons nearly touch).
//
// A path piece is one frame stretched along the straight line between two
// disc centres, over the ground the discs leave open; its square ends lie
// under the discs, which hide the joints at the turns. Pieces and stones show frames of one atlas the map loads, so the
// whole trail draws as one batch. Both are kept sorted by height and, like
// the buttons, only those near the visible area are visited when the map is
// drawn: a screen shows a dozen gaps of the map's 630.

#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

class LevelButton;

class MapTrail : public engine::Node {
public:
    // Where the trail sits on the content layer: above the background tiles
    // and decorations, beneath the level buttons.
    static constexpr int kZOrder = 1;

    // A trail through `stops` (centres of discs of `discRadius`, in order,
    // in this node's coordinates).
    static engine::RefPtr<MapTrail> create(const std::vector<engine::Vec2>& stops, float discRadius);
    // Lays the trail between the map's consecutive level buttons on `content`.
    static MapTrail* addTo(engine::Node* content, const std::vector<engine::RefPtr<LevelButton>>& buttons);

    const std::vector<engine::Vec2>& getStops() const { return stops_; }
    // The path pieces (one per gap the discs leave open) and the stones, each
    // sorted by height.
    const std::vector<engine::Sprite*>& getPathPieces() const { return pieces_.sprites; }
    const std::vector<engine::Sprite*>& getStones() const { return stones_.sprites; }

    void visit(engine::VisitContext& ctx, const engine::AffineTransform& parentToWorld, bool parentDirty) override;
    const char* getDescription() const override { return "MapTrail"; }

private:
    // Children of one kind, sorted by the bottom of their reach.
    struct Layer {
        std::vector<engine::Sprite*> sprites;
        std::vector<float> low, high;  // vertical reach of each, in this node's coordinates
        float tallest = 0;
        void add(engine::Sprite* s, float yLow, float yHigh);
        void visit(engine::VisitContext& ctx, const engine::AffineTransform& toWorld, const engine::Rect& seen) const;
    };

    void build(float discRadius);

    std::vector<engine::Vec2> stops_;
    Layer pieces_, stones_;
};
