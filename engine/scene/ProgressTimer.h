#pragma once
// Shows part of a sprite: a bar growing from its midpoint along the axes of
// its change rate (horizontal from the left: midpoint (0, y), rate (1, 0)),
// or a radial wedge turning clockwise from twelve o'clock.

#include "engine/scene/Sprite.h"

namespace engine {

class ProgressTimer : public Node {
public:
    enum class Type { RADIAL, BAR };
    static RefPtr<ProgressTimer> create(Sprite* sprite);
    void setType(Type t) { type_ = t; }
    Type getType() const { return type_; }
    // 0..100
    void setPercentage(float p);
    float getPercentage() const { return percentage_; }
    void setMidpoint(const Vec2& m) { midpoint_ = m; }
    const Vec2& getMidpoint() const { return midpoint_; }
    void setBarChangeRate(const Vec2& r) { barChangeRate_ = r; }
    const Vec2& getBarChangeRate() const { return barChangeRate_; }
    void setReverseDirection(bool r) { reverse_ = r; }
    Sprite* getSprite() const { return sprite_.get(); }
    void setSprite(Sprite* s);

    void draw(VisitContext& ctx, const AffineTransform& toWorld) override;
    const char* getDescription() const override { return "ProgressTimer"; }
    std::string getDumpFrame() const override { return sprite_ ? sprite_->getResourceName() : std::string(); }

private:
    RefPtr<Sprite> sprite_;
    Type type_ = Type::RADIAL;
    float percentage_ = 0;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1, 1};
    bool reverse_ = false;
};

}  // namespace engine
