/*
 * Shows a sprite frame as one textured quad. The factories and setters end up storing a frame, a
 * resource name and a content size, and a bare texture is wrapped in a frame that covers it whole.
 * Drawing can therefore work from the frame alone.
 */
#include "engine/scene/Sprite.h"

#include "engine/core/SpriteFrameCache.h"
#include "engine/core/TextureCache.h"
#include "engine/scene/DrawUtil.h"

namespace engine {

RefPtr<Sprite> Sprite::create() {
    RefPtr<Sprite> s(new Sprite());
    s->init();
    return s;
}

bool Sprite::init() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

RefPtr<Sprite> Sprite::create(const std::string& file) {
    RefPtr<Sprite> s = create();
    Texture2D* t = TextureCache::getInstance()->addImage(file);
    if (t) s->setTexture(t);
    // Set after setTexture, which stores the texture's own name, and set even if loading failed,
    // so the dump still shows the requested file.
    s->resourceName_ = file;
    return s;
}

RefPtr<Sprite> Sprite::createWithSpriteFrameName(const std::string& name) {
    RefPtr<Sprite> s = create();
    s->setSpriteFrame(name);
    return s;
}

RefPtr<Sprite> Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    RefPtr<Sprite> s = create();
    s->setSpriteFrame(frame);
    return s;
}

RefPtr<Sprite> Sprite::createWithTexture(Texture2D* texture) {
    RefPtr<Sprite> s = create();
    s->setTexture(texture);
    return s;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    frame_ = frame;
    // A null frame stops drawing but leaves the old name and content size in place.
    if (frame) {
        resourceName_ = frame->getName();
        setContentSize(frame->getOriginalSize());
    }
}

void Sprite::setSpriteFrame(const std::string& name) {
    SpriteFrame* f = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    // If the lookup fails, the new name is kept while the previous frame, if there is one, goes on
    // being drawn.
    resourceName_ = name;
    if (f) setSpriteFrame(f);
}

void Sprite::setTexture(Texture2D* t) {
    if (!t) {
        frame_.reset();
        return;
    }
    RefPtr<SpriteFrame> f = SpriteFrame::create(t, Rect(0, 0, float(t->getPixelsWide()), float(t->getPixelsHigh())));
    f->setName(t->getName());
    frame_ = f;
    resourceName_ = t->getName();
    setContentSize(f->getOriginalSize());
}

void Sprite::draw(VisitContext& ctx, const AffineTransform& toWorld) {
    if (!ctx.renderer || !frame_ || displayedOpacity_ == 0) return;
    const Rect& r = frame_->getRect();
    const Size& orig = frame_->getOriginalSize();
    // The trimmed rectangle sits inside the original size, shifted by the offset.
    float x = (orig.width - r.size.width) / 2 + frame_->getOffset().x;
    float y = (orig.height - r.size.height) / 2 + frame_->getOffset().y;
    // Flipping mirrors the trimmed rectangle inside the original size. For width 100, trimmed
    // width 60 and offset 5, x is 25, and flipped it becomes 100 - 25 - 60 = 15.
    if (flipX_) x = orig.width - x - r.size.width;
    if (flipY_) y = orig.height - y - r.size.height;
    Rect local(x, y, r.size.width, r.size.height);
    Texture2D* tex = frame_->getTexture();
    drawutil::QuadUV uv = drawutil::frameUV(r, frame_->isRotated(), float(tex->getPixelsWide()),
                                            float(tex->getPixelsHigh()), flipX_, flipY_);
    drawutil::drawQuadCulled(ctx.renderer, tex, toWorld, local, uv, Color4B(displayedColor_, displayedOpacity_),
                             blend_, ctx.cullRect);
}

}  // namespace engine
