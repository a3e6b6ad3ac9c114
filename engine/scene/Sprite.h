#pragma once
// A textured rectangle: a whole image file or one frame of an atlas.
// A sprite whose image or frame is missing exists with size zero and draws
// nothing (the missing name is recorded by the caches).

#include <string>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

class Sprite : public Node {
public:
    static RefPtr<Sprite> create();
    static RefPtr<Sprite> create(const std::string& imageFile);
    static RefPtr<Sprite> createWithSpriteFrameName(const std::string& frameName);
    static RefPtr<Sprite> createWithSpriteFrame(SpriteFrame* frame);
    static RefPtr<Sprite> createWithTexture(Texture2D* texture);
    bool init() override;

    void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& frameName);
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    // The frame or file name the sprite shows ("" when none).
    const std::string& getResourceName() const { return resourceName_; }
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return frame_ ? frame_->getTexture() : nullptr; }
    bool isFrameDisplayed(SpriteFrame* frame) const { return frame_.get() == frame; }

    void setFlippedX(bool f) { flipX_ = f; }
    void setFlippedY(bool f) { flipY_ = f; }
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }
    void setBlendMode(BlendMode b) { blend_ = b; }
    BlendMode getBlendMode() const { return blend_; }

    void draw(VisitContext& ctx, const AffineTransform& toWorld) override;
    const char* getDescription() const override { return "Sprite"; }
    std::string getDumpFrame() const override { return resourceName_; }

protected:
    RefPtr<SpriteFrame> frame_;
    std::string resourceName_;
    bool flipX_ = false, flipY_ = false;
    BlendMode blend_ = BlendMode::Alpha;
};

}  // namespace engine
