/*
 * Builds frames that hold a reference to their texture; the short form treats the rectangle as
 * unrotated and untrimmed, with no offset and its own size as the original.
 */
#include "engine/scene/SpriteFrame.h"

namespace engine {

RefPtr<SpriteFrame> SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                        const Size& originalSize) {
    RefPtr<SpriteFrame> f(new SpriteFrame());
    f->texture_ = texture;
    f->rect_ = rect;
    f->rotated_ = rotated;
    f->offset_ = offset;
    f->originalSize_ = originalSize;
    return f;
}

RefPtr<SpriteFrame> SpriteFrame::create(Texture2D* texture, const Rect& rect) {
    return create(texture, rect, false, Vec2::ZERO, rect.size);
}

}  // namespace engine
