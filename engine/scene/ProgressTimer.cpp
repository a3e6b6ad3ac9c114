/*
 * Draws the share of a held sprite that matches a percentage, as a textured polygon rebuilt in
 * each draw. The polygon is made in a unit square: four points for a bar, or the midpoint plus
 * points along the square's edge for a wedge. The points are then scaled to the frame's size,
 * given texture coordinates and sent as one triangle fan. The sprite supplies the frame, tint,
 * flips and blend mode, while this node's transform places the result.
 */
#include "engine/scene/ProgressTimer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/DrawUtil.h"

namespace engine {

RefPtr<ProgressTimer> ProgressTimer::create(Sprite* sprite) {
    RefPtr<ProgressTimer> p(new ProgressTimer());
    p->init();
    p->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    p->setSprite(sprite);
    return p;
}

// The size is copied once, so a frame set on the sprite later does not change this node's content
// size, although draw picks that frame up.
void ProgressTimer::setSprite(Sprite* s) {
    sprite_ = s;
    setContentSize(s ? s->getContentSize() : Size::ZERO);
}

void ProgressTimer::setPercentage(float p) { percentage_ = std::clamp(p, 0.0f, 100.0f); }

namespace {

struct UVMap {
    drawutil::QuadUV q;
    // Bilinear over the frame's corners (bl, br, tl, tr), so rotated frames work too.
    void at(float x, float y, float& u, float& v) const {
        float w0 = (1 - x) * (1 - y), w1 = x * (1 - y), w2 = (1 - x) * y, w3 = x * y;
        u = q.u[0] * w0 + q.u[1] * w1 + q.u[2] * w2 + q.u[3] * w3;
        v = q.v[0] * w0 + q.v[1] * w1 + q.v[2] * w2 + q.v[3] * w3;
    }
};

}  // namespace

void ProgressTimer::draw(VisitContext& ctx, const AffineTransform& toWorld) {
    if (!ctx.renderer || !sprite_ || !sprite_->getSpriteFrame() || percentage_ <= 0) return;
    // Opacities multiply as fractions of 255: 200 with 128 gives 25600 / 255, cut to 100.
    uint8_t alpha = uint8_t(displayedOpacity_ * sprite_->getDisplayedOpacity() / 255);
    if (alpha == 0) return;
    SpriteFrame* f = sprite_->getSpriteFrame();
    Texture2D* tex = f->getTexture();
    Size size = f->getOriginalSize();
    if (!toWorld.applyToRect(Rect(0, 0, size.width, size.height)).intersectsRect(ctx.cullRect)) return;
    UVMap map{drawutil::frameUV(f->getRect(), f->isRotated(), float(tex->getPixelsWide()),
                                float(tex->getPixelsHigh()), sprite_->isFlippedX(), sprite_->isFlippedY())};
    const Color3B& sc = sprite_->getColor();
    Color4B color(uint8_t(displayedColor_.r * sc.r / 255), uint8_t(displayedColor_.g * sc.g / 255),
                  uint8_t(displayedColor_.b * sc.b / 255), alpha);
    float a = percentage_ / 100.0f;

    // Polygon in normalised sprite space (0..1, y up), drawn as a triangle fan.
    std::vector<Vec2> poly;
    if (type_ == Type::BAR) {
        // Splits the visible extent around the midpoint in proportion to the room on either side.
        // At 50 percent with rate 1 and midpoint 0.25, extent is 0.5, so lo is 0.125 and hi is
        // 0.625.
        auto range = [&](float mid, float rate, float& lo, float& hi) {
            float extent = 1 - rate + rate * a;  // rate 0 keeps the full axis
            if (reverse_) mid = 1 - mid;
            lo = mid - extent * mid;
            hi = mid + extent * (1 - mid);
        };
        float x0, x1, y0, y1;
        range(midpoint_.x, std::clamp(barChangeRate_.x, 0.0f, 1.0f), x0, x1);
        range(midpoint_.y, std::clamp(barChangeRate_.y, 0.0f, 1.0f), y0, y1);
        poly = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    } else {
        Vec2 m(std::clamp(midpoint_.x, 0.0f, 1.0f), std::clamp(midpoint_.y, 0.0f, 1.0f));
        float sign = reverse_ ? -1.0f : 1.0f;
        float sweep = a * 2 * kPi;
        // Casts a ray from the midpoint and stops at the nearest side of the unit square.
        // Near-zero components are skipped to avoid dividing by them.
        auto boundary = [&](float theta) {
            Vec2 d(sign * std::sin(theta), std::cos(theta));
            float t = 1e9f;
            if (d.x > 1e-6f) t = std::min(t, (1 - m.x) / d.x);
            if (d.x < -1e-6f) t = std::min(t, -m.x / d.x);
            if (d.y > 1e-6f) t = std::min(t, (1 - m.y) / d.y);
            if (d.y < -1e-6f) t = std::min(t, -m.y / d.y);
            return Vec2(m.x + d.x * t, m.y + d.y * t);
        };
        struct Corner {
            float angle;
            Vec2 p;
        };
        std::vector<Corner> corners;
        for (Vec2 c : {Vec2(1, 1), Vec2(1, 0), Vec2(0, 0), Vec2(0, 1)}) {
            // Passing x before y to atan2 makes zero point straight up and angles grow clockwise,
            // or anticlockwise when sign is -1.
            float ang = std::atan2(sign * (c.x - m.x), c.y - m.y);
            if (ang < 0) ang += 2 * kPi;
            corners.push_back({ang, c});
        }
        std::sort(corners.begin(), corners.end(), [](const Corner& x, const Corner& y) { return x.angle < y.angle; });
        poly.push_back(m);
        poly.push_back(boundary(0));
        // A corner at angle 0 is left out because boundary(0) already covers that direction. With
        // a centred midpoint, 25 percent yields (0.5, 0.5), (0.5, 1), (1, 1), (1, 0.5).
        for (auto& c : corners)
            if (c.angle > 1e-6f && c.angle < sweep) poly.push_back(c.p);
        poly.push_back(boundary(std::min(sweep, 2 * kPi - 1e-5f)));
    }
    // Fits the fixed arrays: 16 points make 14 triangles, or 42 of the 48 indices.
    if (poly.size() < 3 || poly.size() > 16) return;
    Vertex v[16];
    uint16_t idx[48];
    int n = int(poly.size()), ni = 0;
    for (int i = 0; i < n; ++i) {
        Vec2 w = toWorld.apply(Vec2(poly[i].x * size.width, poly[i].y * size.height));
        float u, vv;
        map.at(poly[i].x, poly[i].y, u, vv);
        v[i] = Vertex{w.x, w.y, u, vv, color.r, color.g, color.b, color.a};
    }
    for (int i = 1; i + 1 < n; ++i) {
        idx[ni++] = 0;
        idx[ni++] = uint16_t(i);
        idx[ni++] = uint16_t(i + 1);
    }
    ctx.renderer->drawTriangles(tex, v, n, idx, ni, sprite_->getBlendMode());
}

}  // namespace engine
