#pragma once
// A layout check of the screen the director shows: the running scene's node
// tree is walked in drawing order and every drawn text, button and caption
// picture is measured in world (design) coordinates, through each node's
// transform and its parents'. What is found breaks these rules:
//
//  1. Text fits its box. A label's laid-out text (the union of its lines)
//     is no wider than its wrap width or its dimensions' width, and no
//     taller than its dimensions' height, with kTextSlack of rounding.
//  2. Text fits what it sits on. When the label's centre lies on a button
//     drawn before it, or on the picture it is a child of (its plate), the
//     text lies inside the drawn part of that button or picture (kTextSlack).
//  3. Caption pictures fit their buttons. A picture whose frame name ends in
//     the language index (a caption made per language: "buy_22.png") and
//     whose centre lies on a button is inside that button (kCaptionSlack).
//  4. Buttons do not overlap. The pixels two different, enabled buttons draw
//     (alpha of at least half) overlap in an area at most kOverlapSlack wide
//     or tall (a real overlap is larger in both directions).
//  5. Nothing important leaves the screen. Every button, text and caption
//     lies inside the visible rectangle (kEdgeSlack); partly outside counts.
//     So does the picture a text or caption is on (a banner, a plate), unless
//     it is a background (most of the screen, or as wide as it) or scrolls.
//  6. Texts and captions stay clear: the glyphs of a text, or the picture of
//     a caption, overlap neither an enabled button other than the one it
//     sits on, nor another text or caption, in an area wider and taller than
//     kOverlapSlack (the two copies of a raised label, which show the same
//     text, are one).
//
// Boxes are measured on what is drawn: a button's box is the bounds of the
// opaque pixels of its pictures, a caption's the bounds of its picture's, a
// text's the union of its lines.
//
// What is measured:
//  - only what is drawn: invisible nodes and their subtrees are skipped, and
//    so are nodes with a displayed opacity of 0;
//  - what the topmost pop-up with a backdrop covers is not looked at (it is
//    dimmed beneath the pop-up, and was checked on its own screen);
//  - inside a scroll view that clips, or under a clipping node, a box is cut
//    to the clipping rectangle; a box wholly outside it is not drawn and is
//    skipped (rows of a list scrolled away are clipped, not off screen);
//  - a button is a menu item (the sub-items of a toggle count as their
//    toggle); a button as large as most of the screen is a "tap anywhere"
//    area and takes part in no rule; disabled buttons take part only in
//    rule 5.
//
// Faults are reported as one line each, naming the screen, the rule, the
// node (its path of descriptions, tags and frame or text) and the boxes.

#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace engine {
class Node;
}

namespace kelbotest {

struct LayoutBox {
    enum class Kind { Text, Button, Caption };
    Kind kind = Kind::Text;
    std::string what;        // the node: path, frame or text
    engine::Rect box;        // world box, cut to its clipping rectangle
    engine::Rect textBlock;  // labels: the laid-out text in world coordinates (uncut)
    engine::Node* node = nullptr;
    bool enabled = true;  // buttons: enabled item in an enabled menu
    bool tapAnywhere = false;
};

struct LayoutReport {
    std::vector<LayoutBox> boxes;
    std::vector<std::string> faults;
};

class ScreenLayout {
public:
    static constexpr float kTextSlack = 1.5f;
    static constexpr float kCaptionSlack = 3.0f;
    static constexpr float kOverlapSlack = 4.0f;
    static constexpr float kEdgeSlack = 1.0f;
    // Share of the visible area above which a button is a "tap anywhere" area.
    static constexpr float kTapAnywhereShare = 0.6f;

    // Checks the running scene, which has been drawn at least once. `language`
    // is the game's language index (for caption pictures).
    static LayoutReport check(const std::string& screen, int language);
    // The same for any root (tests of the rules themselves).
    static LayoutReport check(engine::Node* root, const engine::Rect& visible, const std::string& screen, int language);
};

}  // namespace kelbotest
