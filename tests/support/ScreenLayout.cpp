#include "tests/support/ScreenLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>

#include "engine/core/Director.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/ScrollView.h"
#include "ui/PopupLayer.h"

using engine::Node;
using engine::Rect;

namespace kelbotest {
namespace {

// A backdrop hides what is drawn before it: a colour layer this opaque over
// this much of the screen.
constexpr uint8_t kBackdropOpacity = 120;
constexpr float kBackdropShare = 0.9f;

bool empty(const Rect& r) {
    return r.size.width <= 0.01f || r.size.height <= 0.01f;
}

Rect intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.getMinX(), b.getMinX()), y0 = std::max(a.getMinY(), b.getMinY());
    float x1 = std::min(a.getMaxX(), b.getMaxX()), y1 = std::min(a.getMaxY(), b.getMaxY());
    if (x1 <= x0 || y1 <= y0) return Rect();
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

float area(const Rect& r) {
    return r.size.width * r.size.height;
}

bool contains(const Rect& r, const engine::Vec2& p) {
    return p.x >= r.getMinX() && p.x <= r.getMaxX() && p.y >= r.getMinY() && p.y <= r.getMaxY();
}

engine::Vec2 centre(const Rect& r) {
    return engine::Vec2(r.getMidX(), r.getMidY());
}

// How far `inner` reaches out of `outer` at its worst side (0 when inside).
float overshoot(const Rect& inner, const Rect& outer) {
    return std::max({outer.getMinX() - inner.getMinX(), inner.getMaxX() - outer.getMaxX(),
                     outer.getMinY() - inner.getMinY(), inner.getMaxY() - outer.getMaxY(), 0.0f});
}

std::string str(const Rect& r) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.0f,%.0f %.0fx%.0f)", r.origin.x, r.origin.y, r.size.width, r.size.height);
    return buf;
}

std::string nodeName(const Node* n) {
    std::string s = n->getDescription();
    if (n->getTag() != -1 && n->getTag() != 0) s += "#" + std::to_string(n->getTag());
    if (auto* label = dynamic_cast<const engine::Label*>(n)) {
        std::string t = label->getString();
        if (t.size() > 40) t = t.substr(0, 40) + "...";
        s += " \"" + t + "\"";
    } else if (!n->getDumpFrame().empty()) {
        s += " [" + n->getDumpFrame() + "]";
    }
    return s;
}

// The node and up to two ancestors, outermost first.
std::string pathOf(const Node* n) {
    std::string s = nodeName(n);
    const Node* p = n->getParent();
    for (int i = 0; i < 2 && p; ++i, p = p->getParent()) s = nodeName(p) + "/" + s;
    return s;
}

// The frame of a per-language caption picture: "name_L.png" with L the
// language, when the same name exists for at least three other languages
// (captions come for every language, or for every one but the first).
bool isCaption(const engine::Sprite* s, int language) {
    static const std::regex pattern("^(.*)_([0-9]+)\\.png$");
    std::smatch m;
    const std::string& name = s->getResourceName();
    if (!std::regex_match(name, m, pattern) || std::stoi(m[2]) != language) return false;
    auto* cache = engine::SpriteFrameCache::getInstance();
    int others = 0;
    for (int other : {0, 1, 9, 21, 22})
        if (other != language && cache->hasSpriteFrame(m[1].str() + "_" + std::to_string(other) + ".png")) ++others;
    return others >= 3;
}

// The part of a sprite's picture that is drawn: the bounds of its pixels
// with alpha of at least half, in world coordinates (the whole quad when the
// pixels cannot be read).
Rect opaqueBox(const engine::Sprite* sprite) {
    const engine::SpriteFrame* frame = sprite->getSpriteFrame();
    if (!frame || !frame->getTexture()) return sprite->getWorldBoundingBox();
    struct Bounds {
        bool any = false;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // frame pixels, top-left origin, inclusive
    };
    // The cache holds each frame it measured, so that no other frame can
    // take its address.
    static std::map<const engine::SpriteFrame*, std::pair<engine::RefPtr<engine::SpriteFrame>, Bounds>> cache;
    auto it = cache.find(frame);
    if (it == cache.end()) {
        Bounds b;
        const engine::Image* img = const_cast<engine::Texture2D*>(frame->getTexture())->getImage();
        const Rect& r = frame->getRect();
        const int w = int(r.size.width), h = int(r.size.height);
        if (img && !img->empty()) {
            for (int fy = 0; fy < h; ++fy)
                for (int fx = 0; fx < w; ++fx) {
                    int sx = frame->isRotated() ? int(r.origin.x) + h - 1 - fy : int(r.origin.x) + fx;
                    int sy = frame->isRotated() ? int(r.origin.y) + fx : int(r.origin.y) + fy;
                    if (sx < 0 || sy < 0 || sx >= img->width || sy >= img->height) continue;
                    if (img->pixel(sx, sy)[3] < 128) continue;
                    if (!b.any) b = {true, fx, fy, fx, fy};
                    b.x0 = std::min(b.x0, fx), b.x1 = std::max(b.x1, fx);
                    b.y0 = std::min(b.y0, fy), b.y1 = std::max(b.y1, fy);
                }
        } else {
            b = {true, 0, 0, w - 1, h - 1};
        }
        it = cache
                 .emplace(frame, std::make_pair(
                                     engine::RefPtr<engine::SpriteFrame>(const_cast<engine::SpriteFrame*>(frame)), b))
                 .first;
    }
    const Bounds& b = it->second.second;
    if (!b.any) return Rect();
    const Rect& r = frame->getRect();
    const engine::Size& orig = frame->getOriginalSize();
    float x = (orig.width - r.size.width) / 2 + frame->getOffset().x;
    float y = (orig.height - r.size.height) / 2 + frame->getOffset().y;
    if (sprite->isFlippedX()) x = orig.width - x - r.size.width;
    if (sprite->isFlippedY()) y = orig.height - y - r.size.height;
    float left = float(b.x0), right = float(b.x1 + 1);
    float top = float(b.y0), bottom = float(b.y1 + 1);
    if (sprite->isFlippedX()) {
        left = r.size.width - float(b.x1 + 1);
        right = r.size.width - float(b.x0);
    }
    float lowY = r.size.height - bottom, highY = r.size.height - top;  // y up
    if (sprite->isFlippedY()) {
        lowY = top;
        highY = bottom;
    }
    Rect local(x + left, y + lowY, right - left, highY - lowY);
    return sprite->getNodeToWorldTransform().applyToRect(local);
}

Rect unite(const Rect& a, const Rect& b) {
    if (empty(a)) return b;
    if (empty(b)) return a;
    float x0 = std::min(a.getMinX(), b.getMinX()), y0 = std::min(a.getMinY(), b.getMinY());
    float x1 = std::max(a.getMaxX(), b.getMaxX()), y1 = std::max(a.getMaxY(), b.getMaxY());
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

// Whether a sprite draws a pixel of alpha at least half at world point `p`.
bool opaqueAt(const engine::Sprite* sprite, const engine::Vec2& p) {
    const engine::SpriteFrame* frame = sprite->getSpriteFrame();
    if (!frame || !frame->getTexture()) return contains(sprite->getWorldBoundingBox(), p);
    const engine::Image* img = const_cast<engine::Texture2D*>(frame->getTexture())->getImage();
    const Rect& r = frame->getRect();
    const engine::Size& orig = frame->getOriginalSize();
    float x0 = (orig.width - r.size.width) / 2 + frame->getOffset().x;
    float y0 = (orig.height - r.size.height) / 2 + frame->getOffset().y;
    if (sprite->isFlippedX()) x0 = orig.width - x0 - r.size.width;
    if (sprite->isFlippedY()) y0 = orig.height - y0 - r.size.height;
    engine::Vec2 local = sprite->getWorldToNodeTransform().apply(p);
    float u = local.x - x0, v = local.y - y0;  // in the trimmed picture, y up
    if (u < 0 || v < 0 || u >= r.size.width || v >= r.size.height) return false;
    if (!img || img->empty()) return true;
    if (sprite->isFlippedX()) u = r.size.width - u;
    if (sprite->isFlippedY()) v = r.size.height - v;
    const int fx = std::min(int(u), int(r.size.width) - 1);
    const int fy = std::min(int(r.size.height - v), int(r.size.height) - 1);  // from the top
    const int h = int(r.size.height);
    int sx = frame->isRotated() ? int(r.origin.x) + h - 1 - fy : int(r.origin.x) + fx;
    int sy = frame->isRotated() ? int(r.origin.y) + fx : int(r.origin.y) + fy;
    if (sx < 0 || sy < 0 || sx >= img->width || sy >= img->height) return false;
    return img->pixel(sx, sy)[3] >= 128;
}

// The visible pictures of a button.
std::vector<const engine::Sprite*> picturesOf(Node* item) {
    std::vector<const engine::Sprite*> out;
    std::function<void(Node*)> walk = [&](Node* n) {
        if (!n->isVisible() || n->getDisplayedOpacity() == 0) return;
        if (auto* s = dynamic_cast<engine::Sprite*>(n)) out.push_back(s);
        for (const auto& c : n->getChildren()) walk(c.get());
    };
    walk(item);
    return out;
}

// The box around the points of `area` (sampled a point apart) where both
// `a` and `b` hold: the part of two drawn things that really overlaps.
Rect commonPixels(const Rect& area, const std::function<bool(const engine::Vec2&)>& a,
                  const std::function<bool(const engine::Vec2&)>& b) {
    Rect out;
    for (float y = std::floor(area.getMinY()) + 0.5f; y < area.getMaxY(); y += 1)
        for (float x = std::floor(area.getMinX()) + 0.5f; x < area.getMaxX(); x += 1) {
            engine::Vec2 p(x, y);
            if (a(p) && b(p)) out = unite(out, Rect(x - 0.5f, y - 0.5f, 1, 1));
        }
    return out;
}

// What a button shows: the drawn parts of the visible pictures of its
// subtree (its item box when it shows no picture).
Rect drawnBox(Node* item) {
    Rect out;
    std::function<void(Node*)> walk = [&](Node* n) {
        if (!n->isVisible() || n->getDisplayedOpacity() == 0) return;
        if (auto* s = dynamic_cast<engine::Sprite*>(n)) out = unite(out, opaqueBox(s));
        for (const auto& c : n->getChildren()) walk(c.get());
    };
    walk(item);
    return empty(out) ? item->getWorldBoundingBox() : out;
}

// The laid-out text of a label, the union of its lines, in the label's
// coordinates (empty without text).
Rect lineBlock(const engine::Label* label) {
    Rect local;
    for (const auto& line : label->getLines()) local = unite(local, line.rect);
    return local;
}

// The same in world coordinates.
Rect textBlock(const engine::Label* label) {
    Rect local = lineBlock(label);
    if (empty(local)) return Rect();
    return label->getNodeToWorldTransform().applyToRect(local);
}

// The scroll view a node moves with (null for fixed nodes).
const engine::ScrollView* scrollerOf(const Node* n) {
    for (const Node* p = n->getParent(); p; p = p->getParent())
        if (auto* s = dynamic_cast<const engine::ScrollView*>(p)) return s;
    return nullptr;
}

struct Drawn {
    LayoutBox box;
    size_t seq = 0;  // place in the drawing order
    Rect plate;      // labels: the box of the picture or button they are a child of
    bool hasPlate = false;
    const Node* plateNode = nullptr;  // texts and captions: the picture or button they are drawn on
    std::string plateWhat;
};

class Walker {
public:
    Walker(const Rect& visible, int language) : visible_(visible), language_(language) {}

    void walk(Node* n, const Rect& clip, bool menuEnabled, const Node* plate, const Node* toggle) {
        if (!n->isVisible()) return;
        Rect world = n->getWorldBoundingBox();
        if (n != root_ && !empty(world) && empty(intersect(world, clip)) && !dynamic_cast<engine::Menu*>(n) &&
            !dynamic_cast<engine::ScrollView*>(n) && n->getChildrenCount() == 0)
            return;  // wholly clipped away
        bool seen = n->getDisplayedOpacity() > 0;
        const size_t seq = seq_++;
        if (auto* pic = dynamic_cast<engine::Sprite*>(n); pic && seen && pic->getTexture())
            pictures_.push_back({pic, seq, intersect(pic->getWorldBoundingBox(), clip)});

        if (auto* colour = dynamic_cast<engine::LayerColor*>(n)) {
            if (seen && n->getDisplayedOpacity() >= kBackdropOpacity &&
                area(intersect(world, visible_)) >= kBackdropShare * area(visible_))
                coveredBefore_ = drawn_.size();
            (void)colour;
        }
        if (dynamic_cast<PopupLayer*>(n) && seen) coveredBefore_ = drawn_.size();
        if (auto* menu = dynamic_cast<engine::Menu*>(n)) menuEnabled = menuEnabled && menu->isEnabled();

        auto* item = dynamic_cast<engine::MenuItem*>(n);
        if (item && !toggle && seen && !empty(world)) {
            Drawn d;
            d.box.kind = LayoutBox::Kind::Button;
            d.box.what = pathOf(n);
            d.box.box = intersect(drawnBox(n), clip);
            d.box.node = n;
            d.box.enabled = menuEnabled && item->isEnabled();
            d.box.tapAnywhere = area(intersect(world, visible_)) >= ScreenLayout::kTapAnywhereShare * area(visible_);
            d.seq = seq;
            if (!empty(d.box.box)) drawn_.push_back(d);
        }
        if (auto* label = dynamic_cast<engine::Label*>(n); label && seen) addLabel(label, clip, plate, seq);
        if (auto* sprite = dynamic_cast<engine::Sprite*>(n); sprite && seen && isCaption(sprite, language_)) {
            Drawn d;
            d.box.kind = LayoutBox::Kind::Caption;
            d.box.what = pathOf(n);
            d.box.box = intersect(opaqueBox(sprite), clip);
            d.box.node = n;
            d.plateNode = plate;
            d.seq = seq;
            if (!empty(d.box.box)) drawn_.push_back(d);
        }

        Rect inner = clip;
        if (auto* scroll = dynamic_cast<engine::ScrollView*>(n); scroll && scroll->isClippingToBounds())
            inner = intersect(inner, scroll->getViewRect());
        if (auto* clipping = dynamic_cast<engine::ClippingNode*>(n);
            clipping && clipping->getStencil() && !clipping->isInverted())
            inner = intersect(
                inner, clipping->getNodeToWorldTransform().applyToRect(clipping->getStencil()->getBoundingBox()));
        if (empty(inner)) return;
        const Node* childPlate = plate;
        if (item && !toggle)
            childPlate = n;
        else if (auto* s = dynamic_cast<engine::Sprite*>(n); s && s->getTexture() && !toggle)
            childPlate = n;
        if (childPlate == n) plateDrawnAt_[n] = drawn_.size();
        const Node* childToggle = toggle ? toggle : dynamic_cast<engine::MenuItemToggle*>(n);

        std::vector<Node*> kids;
        for (const auto& c : n->getChildren()) kids.push_back(c.get());
        std::stable_sort(kids.begin(), kids.end(),
                         [](const Node* a, const Node* b) { return a->getLocalZOrder() < b->getLocalZOrder(); });
        for (Node* c : kids) walk(c, inner, menuEnabled, childPlate, childToggle);
    }

    void addLabel(engine::Label* label, const Rect& clip, const Node* plate, size_t seq) {
        if (label->getString().find_first_not_of(" \t\r\n") == std::string::npos) return;
        Rect block = textBlock(label);
        if (empty(block)) return;
        Drawn d;
        d.box.kind = LayoutBox::Kind::Text;
        d.box.what = pathOf(label);
        d.box.textBlock = block;
        d.box.box = intersect(block, clip);
        d.box.node = label;
        if (empty(d.box.box)) return;
        d.plateNode = plate;
        d.seq = seq;
        if (plate) {
            auto* sprite = dynamic_cast<const engine::Sprite*>(plate);
            d.plate = intersect(sprite ? opaqueBox(sprite) : drawnBox(const_cast<Node*>(plate)), clip);
            d.hasPlate = !empty(d.plate);
            d.plateWhat = pathOf(plate);
        }
        drawn_.push_back(d);
    }

    void setRoot(Node* root) { root_ = root; }
    // How many boxes had been drawn when `plate` was drawn (those lie beneath it).
    size_t drawnBefore(const Node* plate) const {
        auto it = plateDrawnAt_.find(plate);
        return it == plateDrawnAt_.end() ? 0 : it->second;
    }
    size_t firstUncovered() const { return std::min(coveredBefore_, drawn_.size()); }
    std::vector<Drawn> uncovered() const {
        return std::vector<Drawn>(drawn_.begin() + long(std::min(coveredBefore_, drawn_.size())), drawn_.end());
    }

private:
    Rect visible_;
    int language_;
    Node* root_ = nullptr;
    std::vector<Drawn> drawn_;
    std::map<const Node*, size_t> plateDrawnAt_;
    size_t seq_ = 0;

public:
    struct Picture {
        const engine::Sprite* sprite;
        size_t seq;
        Rect box;
    };
    // Whether a picture drawn after `after` and before `before` hides point `p`.
    // The pictures of `owner` itself do not hide it.
    bool hidden(const engine::Vec2& p, size_t after, size_t before, const Node* owner) const {
        for (const Picture& pic : pictures_)
            if (pic.seq > after && pic.seq < before && contains(pic.box, p) && !owner->isAncestorOf(pic.sprite) &&
                opaqueAt(pic.sprite, p))
                return true;
        return false;
    }

    // The last picture drawn before `before` that is opaque at `p` and is
    // not a background: what a text there sits on.
    const engine::Sprite* pictureUnder(const engine::Vec2& p, size_t before) const {
        const engine::Sprite* out = nullptr;
        for (const Picture& pic : pictures_) {
            if (pic.seq >= before || !contains(pic.box, p) || !opaqueAt(pic.sprite, p)) continue;
            Rect box = opaqueBox(pic.sprite);
            if (area(intersect(box, visible_)) >= ScreenLayout::kTapAnywhereShare * area(visible_) ||
                box.size.width >= visible_.size.width - 2 * ScreenLayout::kEdgeSlack)
                continue;
            out = pic.sprite;
        }
        return out;
    }

private:
    std::vector<Picture> pictures_;
    size_t coveredBefore_ = 0;
};

// Rule 1: the text within its own box.
void checkOwnBox(const engine::Label* label, const LayoutBox& b, std::vector<std::string>& faults,
                 const std::string& screen) {
    engine::Size dims = label->getDimensions();
    float wrap = dims.width > 0 ? dims.width : label->getMaxLineWidth();
    float widest = 0;
    for (const auto& line : label->getLines()) widest = std::max(widest, line.rect.size.width);
    float height = label->getLines().size() * label->getLineHeight();
    std::ostringstream msg;
    if (wrap > 0 && widest > wrap + ScreenLayout::kTextSlack)
        msg << screen << ": text wider than its box (" << widest << " > " << wrap << "): " << b.what;
    else if (dims.height > 0 && height > dims.height + ScreenLayout::kTextSlack)
        msg << screen << ": text taller than its box (" << height << " > " << dims.height << "): " << b.what;
    if (!msg.str().empty()) faults.push_back(msg.str());
}

// Whether two nodes are parts of one composite node: their nearest common
// ancestor is neither a layer (a screen or panel) nor a picture.
bool sameComposite(const Node* a, const Node* b) {
    for (const Node* p = a->getParent(); p; p = p->getParent())
        if (p->isAncestorOf(b))
            return !dynamic_cast<const engine::Layer*>(p) && !dynamic_cast<const engine::Sprite*>(p) &&
                   !dynamic_cast<const engine::Scene*>(p) && !dynamic_cast<const engine::MenuItem*>(p);
    return false;
}

// Whether a drawn thing covers a point: a button where one of its pictures
// is opaque, a caption where its picture is, a text anywhere in its box.
std::function<bool(const engine::Vec2&)> covers(Node* node, const Rect& box) {
    if (dynamic_cast<engine::MenuItem*>(node)) {
        auto pictures = std::make_shared<std::vector<const engine::Sprite*>>(picturesOf(node));
        if (pictures->empty()) return [box](const engine::Vec2& p) { return contains(box, p); };
        return [pictures, box](const engine::Vec2& p) {
            if (!contains(box, p)) return false;
            for (const engine::Sprite* s : *pictures)
                if (opaqueAt(s, p)) return true;
            return false;
        };
    }
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node))
        return [sprite, box](const engine::Vec2& p) { return contains(box, p) && opaqueAt(sprite, p); };
    if (auto* label = dynamic_cast<engine::Label*>(node)) {
        // A text covers the points where its glyphs are drawn: the label's
        // rendered block, which spans its lines.
        engine::Texture2D* tex = label->getTexture();
        const engine::Image* img = tex ? tex->getImage() : nullptr;
        Rect local = lineBlock(label);
        if (img && !img->empty() && !empty(local)) {
            engine::AffineTransform toLabel = label->getWorldToNodeTransform();
            return [img, local, toLabel, box](const engine::Vec2& p) {
                if (!contains(box, p)) return false;
                engine::Vec2 q = toLabel.apply(p);
                int x = int((q.x - local.getMinX()) / local.size.width * img->width);
                int y = int((local.getMaxY() - q.y) / local.size.height * img->height);
                if (x < 0 || y < 0 || x >= img->width || y >= img->height) return false;
                return img->pixel(x, y)[3] >= 128;
            };
        }
    }
    return [box](const engine::Vec2& p) { return contains(box, p); };
}

}  // namespace

LayoutReport ScreenLayout::check(const std::string& screen, int language) {
    engine::Director* d = engine::Director::getInstance();
    Rect visible(d->getVisibleOrigin().x, d->getVisibleOrigin().y, d->getVisibleSize().width,
                 d->getVisibleSize().height);
    return check(d->getRunningScene(), visible, screen, language);
}

LayoutReport ScreenLayout::check(Node* root, const Rect& visible, const std::string& screen, int language) {
    LayoutReport report;
    if (!root) {
        report.faults.push_back(screen + ": nothing on the screen");
        return report;
    }
    Walker walker(visible, language);
    walker.setRoot(root);
    // Boxes are cut to a generous area around the screen so that what
    // leaves it is still seen leaving it.
    Rect world(visible.origin.x - 4000, visible.origin.y - 4000, visible.size.width + 8000, visible.size.height + 8000);
    walker.walk(root, world, true, nullptr, nullptr);
    std::vector<Drawn> drawn = walker.uncovered();
    const size_t offset = walker.firstUncovered();
    auto& faults = report.faults;

    std::set<const Node*> platesSeen;
    for (size_t i = 0; i < drawn.size(); ++i) {
        const LayoutBox& b = drawn[i].box;
        report.boxes.push_back(b);
        // Rule 5 for the picture a text or caption is on.
        auto* plate = dynamic_cast<const engine::Sprite*>(drawn[i].plateNode);
        if (!plate && b.kind != LayoutBox::Kind::Button) plate = walker.pictureUnder(centre(b.box), drawn[i].seq);
        if (b.kind != LayoutBox::Kind::Button && plate && platesSeen.insert(plate).second) {
            Rect box = opaqueBox(plate);
            bool background = area(intersect(box, visible)) >= kTapAnywhereShare * area(visible) ||
                              box.size.width >= visible.size.width - 2 * kEdgeSlack;
            if (!background && !scrollerOf(plate) && overshoot(box, visible) > kEdgeSlack)
                faults.push_back(screen + ": the picture a text is on is off the screen by " +
                                 std::to_string(int(overshoot(box, visible) + 0.5f)) + " " + str(box) + ": " +
                                 pathOf(plate));
        }
        if (b.tapAnywhere) continue;
        // Rule 5.
        if (overshoot(b.box, visible) > kEdgeSlack)
            faults.push_back(screen + ": off the screen by " + std::to_string(int(overshoot(b.box, visible) + 0.5f)) +
                             " " + str(b.box) + ": " + b.what);
        if (b.kind == LayoutBox::Kind::Text) {
            checkOwnBox(static_cast<const engine::Label*>(b.node), b, faults, screen);
            // Rule 2: the plate it is a child of, or the button beneath it.
            const engine::Vec2 c = centre(b.textBlock);
            const Rect* on = nullptr;
            std::string onWhat;
            if (drawn[i].hasPlate && contains(drawn[i].plate, c)) {
                on = &drawn[i].plate;
                onWhat = drawn[i].plateWhat;
            }
            for (size_t j = 0; j < i && !on; ++j) {
                const LayoutBox& under = drawn[j].box;
                if (under.kind == LayoutBox::Kind::Button && !under.tapAnywhere && contains(under.box, c) &&
                    scrollerOf(under.node) == scrollerOf(b.node)) {
                    on = &under.box;
                    onWhat = under.what;
                }
            }
            // A text may stand out of its card on a badge of its own drawn
            // just under it (a count in its bubble at the card's corner).
            auto onItsBadge = [&] {
                const engine::Sprite* under = walker.pictureUnder(c, drawn[i].seq);
                return under && b.node && under->getParent() == b.node->getParent() && under != drawn[i].plateNode &&
                       overshoot(b.box, opaqueBox(under)) <= kTextSlack;
            };
            if (on && overshoot(b.box, *on) > kTextSlack && !onItsBadge())
                faults.push_back(screen + ": text " + str(b.box) + " leaves what it sits on " + str(*on) + " (" +
                                 onWhat + "): " + b.what);
        }
        if (b.kind == LayoutBox::Kind::Caption) {
            // Rule 3: the smallest button under the caption's centre.
            const LayoutBox* best = nullptr;
            for (const Drawn& o : drawn)
                if (o.box.kind == LayoutBox::Kind::Button && !o.box.tapAnywhere && contains(o.box.box, centre(b.box)) &&
                    scrollerOf(o.box.node) == scrollerOf(b.node) && (!best || area(o.box.box) < area(best->box)))
                    best = &o.box;
            if (best && overshoot(b.box, best->box) > kCaptionSlack)
                faults.push_back(screen + ": caption " + str(b.box) + " larger than its button " + str(best->box) +
                                 " (" + best->what + "): " + b.what);
        }
        // Rule 6: texts and captions clear of other buttons and of each other.
        if (b.kind != LayoutBox::Kind::Button) {
            const Node* on = nullptr;
            for (const Drawn& o : drawn)
                if (o.box.kind == LayoutBox::Kind::Button && !o.box.tapAnywhere && contains(o.box.box, centre(b.box)) &&
                    scrollerOf(o.box.node) == scrollerOf(b.node) &&
                    (!on || area(o.box.box) < area(on->getWorldBoundingBox())))
                    on = o.box.node;
            for (size_t j = 0; j < drawn.size(); ++j) {
                const LayoutBox& o = drawn[j].box;
                if (j == i || o.tapAnywhere || o.node == on || scrollerOf(o.node) != scrollerOf(b.node)) continue;
                if (o.kind == LayoutBox::Kind::Button && !o.enabled) continue;
                // What lies beneath the text's own plate is hidden by it.
                if (drawn[i].plateNode && j + offset < walker.drawnBefore(drawn[i].plateNode)) continue;
                // Parts of one composite node (a button with its count beside it).
                if (sameComposite(b.node, o.node)) continue;
                if (o.node->isAncestorOf(b.node) || b.node->isAncestorOf(o.node)) continue;
                if (o.kind != LayoutBox::Kind::Button && j < i) continue;  // each pair once
                if (o.kind == LayoutBox::Kind::Text && b.kind == LayoutBox::Kind::Text &&
                    static_cast<const engine::Label*>(o.node)->getString() ==
                        static_cast<const engine::Label*>(b.node)->getString())
                    continue;  // a raised label's two copies
                Rect both = intersect(b.box, o.box);
                if (both.size.width > kOverlapSlack && both.size.height > kOverlapSlack) {
                    // Each is seen where no picture drawn between the two hides the lower one.
                    const Drawn& low = drawn[i].seq < drawn[j].seq ? drawn[i] : drawn[j];
                    const Drawn& high = drawn[i].seq < drawn[j].seq ? drawn[j] : drawn[i];
                    auto lowCovers = covers(low.box.node, low.box.box);
                    auto lowSeen = [&walker, &low, &high, lowCovers](const engine::Vec2& p) {
                        return lowCovers(p) && !walker.hidden(p, low.seq, high.seq, low.box.node);
                    };
                    both = commonPixels(both, lowSeen, covers(high.box.node, high.box.box));
                }
                if (both.size.width > kOverlapSlack && both.size.height > kOverlapSlack)
                    faults.push_back(screen + ": " + (b.kind == LayoutBox::Kind::Text ? "text " : "caption ") +
                                     str(b.box) + " runs into " +
                                     (o.kind == LayoutBox::Kind::Button ? "a button " : "another ") + str(o.box) +
                                     " (" + o.what + "): " + b.what);
            }
        }
        // Rule 4.
        if (b.kind == LayoutBox::Kind::Button && b.enabled) {
            for (size_t j = i + 1; j < drawn.size(); ++j) {
                const LayoutBox& o = drawn[j].box;
                if (o.kind != LayoutBox::Kind::Button || !o.enabled || o.tapAnywhere) continue;
                if (b.node->isAncestorOf(o.node) || o.node->isAncestorOf(b.node)) continue;
                if (scrollerOf(b.node) != scrollerOf(o.node)) continue;
                Rect both = intersect(b.box, o.box);
                if (both.size.width > kOverlapSlack && both.size.height > kOverlapSlack)
                    both = commonPixels(both, covers(b.node, b.box), covers(o.node, o.box));
                if (both.size.width > kOverlapSlack && both.size.height > kOverlapSlack)
                    faults.push_back(screen + ": buttons overlap by " + str(both) + ": " + b.what + " " + str(b.box) +
                                     " and " + o.what + " " + str(o.box));
            }
        }
    }
    return report;
}

}  // namespace kelbotest
