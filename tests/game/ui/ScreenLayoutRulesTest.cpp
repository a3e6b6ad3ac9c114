// The rules of the screen layout check on small hand-built screens: each
// case lays out one arrangement and names the rule it must break (or none).

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/ScrollView.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/ScreenLayout.h"

using namespace engine;

namespace kelbotest {
namespace {

// Passed to the check as the screen's bounds. The cases place nodes in the same units with y going
// up, so x 320 is the middle and y 1385 the top edge.
const Rect kScreen(0, 0, 640, 1385);

// A picture `w` x `h`, opaque inside a transparent margin of `margin`
// pixels; `round` makes it a disc.
RefPtr<Sprite> picture(float w, float h, int margin = 0, bool round = false) {
    Image img;
    img.allocate(int(w), int(h));
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            // With w 120 and margin 12, pixels 12 to 107 are opaque, a square of 96 inside a node
            // of 120.
            bool inside = x >= margin && y >= margin && x < img.width - margin && y < img.height - margin;
            // Replaces the margin test, so `margin` has no effect on a disc. The 0.5 measures from
            // pixel centres, and the radius is half the width, so a full disc needs w equal to h.
            if (round) inside = std::hypot(x + 0.5f - w / 2, y + 0.5f - h / 2) <= w / 2;
            uint8_t* p = img.pixel(x, y);
            p[0] = p[1] = p[2] = 200;
            p[3] = inside ? 255 : 0;
        }
    // Gives each picture a texture name of its own, so pictures of different shapes cannot be
    // mixed up by name.
    static int serial = 0;
    auto tex = Texture2D::createWithImage("layout_test_" + std::to_string(serial++), std::move(img));
    return Sprite::createWithTexture(tex.get());
}

// A button of a picture at `pos` in its own menu on `parent`.
MenuItemSprite* button(Node* parent, const Vec2& pos, float w, float h, int margin = 0, bool round = false) {
    // The normal and the selected image are separate sprites, since a node can have only one
    // parent.
    auto item = MenuItemSprite::create(picture(w, h, margin, round).get(), picture(w, h, margin, round).get(), nullptr);
    auto menu = Menu::createWithItem(item.get());
    // The menu carries the position, not the item. The returned pointer is not owning: the item
    // lives as long as its menu stays on `parent`.
    menu->setPosition(pos);
    parent->addChild(menu.get());
    return item.get();
}

// A width above 0 gives the label a box to keep to; 0 sets no limit. The label is returned so that
// a case can still change it.
RefPtr<Label> text(Node* parent, const std::string& s, const Vec2& pos, float width = 0) {
    auto label = Label::createWithSystemFont(s, "", 24, Size(width, 0));
    label->setPosition(pos);
    parent->addChild(label.get());
    return label;
}

struct Case {
    const char* name;
    std::function<void(Node* root)> build;
    const char* fault;  // a piece of the expected fault, or "" for none
};

// Needs only the engine, so it builds on EngineHarness and sets up none of the game's singletons.
class ScreenLayoutRulesTest : public EngineHarness {};

TEST_F(ScreenLayoutRulesTest, EachRuleCatchesItsFaultAndNothingElse) {
    const Case cases[] = {
        {"text in its box",
         [](Node* r) {
             text(r, "short", {320, 700}, 300);
         },
         ""},
        {"text wider than its box: a letter wider than the box",
         [](Node* r) {
             // A single letter cannot be wrapped, so at size 24 it must stick out of a box 4 wide.
             text(r, "W", {320, 700}, 4);
         },
         "wider than its box"},
        {"text taller than its fixed height",
         [](Node* r) {
             auto l = text(r, "one two three four five six seven", {320, 700});
             // At 100 wide the seven words wrap onto several lines, while a height of 30 has room
             // for about one.
             l->setDimensions(100, 30);
         },
         "taller than its box"},
        {"text on its button",
         [](Node* r) {
             button(r, {320, 700}, 200, 80);
             text(r, "Play", {320, 700});
         },
         ""},
        {"text wider than the button it sits on",
         [](Node* r) {
             // The button spans x 275 to 365, less than the caption needs at size 24.
             button(r, {320, 700}, 90, 80);
             text(r, "Play this level now", {320, 700});
         },
         "leaves what it sits on"},
        {"text on a picture, its plate, spilling over",
         [](Node* r) {
             auto plate = picture(80, 40);
             plate->setPosition(320, 700);
             r->addChild(plate.get());
             // The text is a child of the plate, so {40, 20} is the middle of the 80 x 40 plate
             // and not a place on the screen.
             text(plate.get(), "a long caption", {40, 20});
         },
         "leaves what it sits on"},
        {"text running into a neighbouring button",
         [](Node* r) {
             // The button starts at x 370. The text is centred at 300, outside it, so it counts as
             // running into the button and not as its caption.
             button(r, {420, 700}, 100, 100);
             text(r, "Fifteen letters", {300, 700});
         },
         "runs into a button"},
        {"a count beside its own button, parts of one composite node",
         [](Node* r) {
             auto composite = Node::create();
             r->addChild(composite.get());
             button(composite.get(), {300, 700}, 100, 100);
             // The button ends at x 350, so the digit straddles its edge. The shared parent below
             // the root is what makes this allowed.
             text(composite.get(), "9", {352, 700});
         },
         ""},
        {"a text on a plate that hides a button beneath it",
         [](Node* r) {
             // Spans x 250 to 350 and y 650 to 750, wholly under the plate added next, which
             // covers 120 to 520 and 640 to 760. Order of adding is order of drawing here.
             button(r, {300, 700}, 100, 100);
             auto plate = picture(400, 120);
             plate->setPosition(320, 700);
             r->addChild(plate.get());
             text(plate.get(), "Tap here", {200, 60});
         },
         ""},
        {"a text on a picture drawn over another text",
         [](Node* r) {
             text(r, "Hidden beneath", {320, 700});
             auto box = picture(400, 120);
             box->setPosition(320, 700);
             r->addChild(box.get());
             text(r, "Shown on top", {320, 700});
         },
         ""},
        {"two texts on top of each other",
         [](Node* r) {
             text(r, "Level 2-1", {300, 700});
             text(r, "Complete!", {330, 705});
         },
         "runs into another"},
        {"a raised label's two copies are one",
         [](Node* r) {
             text(r, "Complete!", {300, 700});
             // Same words, 2 units off each way, as a shadow is made. The case above has different
             // words and does collide.
             text(r, "Complete!", {298, 702});
         },
         ""},
        {"buttons side by side",
         [](Node* r) {
             button(r, {200, 700}, 100, 100);
             // Starts at x 252, 2 units after the first button ends.
             button(r, {302, 700}, 100, 100);
         },
         ""},
        {"buttons overlapping",
         [](Node* r) {
             button(r, {200, 700}, 100, 100);
             // Shares an area 20 wide and 80 high with the first button.
             button(r, {280, 720}, 100, 100);
         },
         "buttons overlap"},
        {"buttons whose soft margins overlap but whose pictures do not",
         [](Node* r) {
             button(r, {200, 700}, 120, 120, 12);
             // The nodes overlap by 20, from x 240 to 260, but the opaque parts end at 248 and
             // start at 252. The check therefore has to go by pixels and not by node size.
             button(r, {300, 700}, 120, 120, 12);
         },
         ""},
        {"round buttons whose corners overlap but whose discs do not",
         [](Node* r) {
             button(r, {200, 700}, 100, 100, 0, true);
             // The centres are 80 apart each way, about 113 in a straight line and more than the
             // two radii of 50 together. Only the square corners overlap.
             button(r, {280, 780}, 100, 100, 0, true);
         },
         ""},
        {"round buttons whose discs overlap",
         [](Node* r) {
             button(r, {200, 700}, 100, 100, 0, true);
             // 60 apart each way is about 85, less than 100, so the discs themselves meet.
             button(r, {260, 760}, 100, 100, 0, true);
         },
         "buttons overlap"},
        {"a text running into a disabled button",
         [](Node* r) {
             button(r, {420, 700}, 100, 100)->setEnabled(false);
             text(r, "Fifteen letters", {300, 700});
         },
         ""},
        {"buttons touching by a sliver",
         [](Node* r) {
             button(r, {200, 700}, 100, 100);
             // The overlap is 3 wide and 40 high, from x 247 to 250, thin enough to be tolerated.
             button(r, {297, 760}, 100, 100);
         },
         ""},
        {"a disabled button under another",
         [](Node* r) {
             button(r, {200, 700}, 100, 100)->setEnabled(false);
             // Overlaps the first by 80 units, yet only this one is enabled.
             button(r, {220, 700}, 100, 100);
         },
         ""},
        {"a button partly off the right edge",
         [](Node* r) {
             // Spans x 580 to 660, 20 past the right edge.
             button(r, {620, 700}, 80, 80);
         },
         "off the screen"},
        {"a text off the top",
         [](Node* r) {
             text(r, "Top", {320, 1390});
         },
         "off the screen"},
        {"a banner cut by the bottom edge, its text inside",
         [](Node* r) {
             auto banner = picture(500, 100);
             banner->setPosition(320, 30);
             r->addChild(banner.get());
             // The banner spans y -20 to 80, so the text sits at about y 50, on the screen. The
             // fault must come from the picture behind it.
             text(banner.get(), "Achievement complete!", {250, 70});
         },
         "the picture a text is on is off the screen"},
        {"a whole-screen tap area over buttons",
         [](Node* r) {
             button(r, {320, 700}, 100, 100);
             // Covers the screen from edge to edge, y -0.5 to 1384.5. An area of this size is
             // exempt from the overlap rule.
             button(r, {320, 692}, 640, 1385);
         },
         ""},
        {"rows of a list scrolled out of its clipping view",
         [](Node* r) {
             auto view = ScrollView::create(Size(400, 300));
             view->setPosition(120, 500);
             view->setContentSize(Size(400, 2000));
             r->addChild(view.get());
             // The rows reach y 1950 in the container while the view shows 300, so most are
             // clipped. Judged without the clipping, the upper ones would be reported as off the
             // screen.
             for (int i = 0; i < 20; ++i) button(view->getContainer(), {200, 50.0f + i * 100}, 300, 80);
         },
         ""},
        {"what a backdrop covers is not looked at",
         [](Node* r) {
             // Lies wholly off the screen and would be a fault, but the backdrop is added after it
             // and covers it.
             button(r, {-300, 700}, 100, 100);
             r->addChild(LayerColor::create(Color4B(0, 0, 0, 153), 640, 1385).get());
             button(r, {320, 700}, 100, 100);
         },
         ""},
        {"an invisible button off screen",
         [](Node* r) {
             // Hides the menu, not the item, so the check has to respect the visibility of parents
             // too.
             button(r, {-300, 700}, 100, 100)->getParent()->setVisible(false);
         },
         ""},
    };
    for (const Case& c : cases) {
        auto root = Layer::create();
        scene()->addChild(root.get());
        c.build(root.get());
        // One frame runs between building and checking, so the check reads the tree as it stands
        // after an update.
        step();
        LayoutReport report = ScreenLayout::check(root.get(), kScreen, c.name, 0);
        std::string all;
        for (const std::string& f : report.faults) all += f + "\n";
        // A clean case needs an empty report. A faulty one needs its piece somewhere in the joined
        // faults, so the wording here must match part of the check's messages.
        if (std::string(c.fault).empty())
            EXPECT_TRUE(report.faults.empty()) << c.name << ":\n" << all;
        else
            EXPECT_NE(all.find(c.fault), std::string::npos) << c.name << " should report \"" << c.fault << "\":\n"
                                                            << all;
        // Clears the scene so that the next case starts without these nodes. The EXPECT macros do
        // not stop the loop, so this also runs after a failed case.
        root->removeFromParent();
    }
}

}  // namespace
}  // namespace kelbotest
