#pragma once
// A named rectangle of a texture, as listed in a frame list.

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/render/Texture2D.h"

namespace engine {

class SpriteFrame : public Ref {
public:
    // rectPx: the frame in texture pixels (top-left origin), unrotated size.
    static RefPtr<SpriteFrame> create(Texture2D* texture, const Rect& rectPx, bool rotated, const Vec2& offset,
                                      const Size& originalSize);
    static RefPtr<SpriteFrame> create(Texture2D* texture, const Rect& rectPx);
    Texture2D* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    const Vec2& getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }
    const std::string& getName() const { return name_; }
    void setName(const std::string& n) { name_ = n; }

private:
    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
    std::string name_;
};

}  // namespace engine
