/*
 * Lays out label text and draws it as textured quads. Setters that change text, font or layout end
 * in updateContent, which rebuilds the lines, the block and the content size at once and marks the
 * textures stale. The slower rasterising waits until draw or getTexture calls updateTexture.
 * Bitmap fonts take a separate path: layout stores one quad per visible glyph, and drawing reads
 * the font's page textures instead of a rasterised one. Coordinates have y pointing up, so lines
 * are placed downwards from a top edge.
 */
#include "engine/text/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/ResourceCheck.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/DrawUtil.h"
#include "engine/text/HeadlessFontBackend.h"
#include "engine/text/LineBreaker.h"

namespace engine {
namespace {

// Owns the one backend shared by all labels; it is built on first use, so no static initialisation
// order matters.
std::unique_ptr<FontBackend>& backendSlot() {
    static std::unique_ptr<FontBackend> backend;
    return backend;
}

// Window pixels per design point, so that rasterised text is sharp.
float pixelScale() {
    Director* d = Director::getInstanceIfExists();
    GLView* v = d ? d->getOpenGLView() : nullptr;
    float s = v ? v->getScaleY() : 1.0f;
    // Without a director or view the scale is 1. The limits keep a tiny window from giving
    // unreadable text and a huge one from giving oversized images.
    return std::max(0.25f, std::min(s, 8.0f));
}

// The glyph coverage grown by `radius` pixels in every direction, as white
// with alpha; the result is `radius` pixels larger on each side.
Image dilate(const Image& src, int radius) {
    Image out;
    out.allocate(src.width + 2 * radius, src.height + 2 * radius);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            int best = 0;
            // Full coverage cannot be exceeded, so the search stops after the first row that
            // reaches 255.
            for (int dy = -radius; dy <= radius && best < 255; ++dy) {
                int sy = y - radius + dy;
                if (sy < 0 || sy >= src.height) continue;
                for (int dx = -radius; dx <= radius; ++dx) {
                    // Keeps the brush round: with radius 2 the offset (2, 0) counts, while (2, 2)
                    // gives 8 > 4 and is skipped.
                    if (dx * dx + dy * dy > radius * radius) continue;
                    int sx = x - radius + dx;
                    if (sx < 0 || sx >= src.width) continue;
                    best = std::max<int>(best, src.pixel(sx, sy)[3]);
                }
            }
            uint8_t* p = out.pixel(x, y);
            p[0] = p[1] = p[2] = 255;
            p[3] = uint8_t(best);
        }
    }
    return out;
}

// Multiplies before dividing, in integers: 200 with 128 gives 25600 / 255 = 100, and a factor of
// 255 leaves the other value unchanged.
Color4B modulate(const Color3B& node, uint8_t opacity, const Color4B& c) {
    return Color4B(uint8_t(node.r * c.r / 255), uint8_t(node.g * c.g / 255), uint8_t(node.b * c.b / 255),
                   uint8_t(opacity * c.a / 255));
}

}  // namespace

// Destroys the previous backend, so a pointer from getFontBackend must not be kept across this
// call. Labels already laid out keep their measurements until something lays them out again.
void Label::setFontBackend(std::unique_ptr<FontBackend> backend) { backendSlot() = std::move(backend); }

FontBackend* Label::getFontBackend() {
    auto& b = backendSlot();
    if (!b) b = std::make_unique<HeadlessFontBackend>();
    return b.get();
}

// Starts as an empty system-font label; text and font come through the setters.
RefPtr<Label> Label::create() {
    RefPtr<Label> l(new Label());
    l->init();
    return l;
}

bool Label::init() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    updateContent();
    return true;
}

// Sets the fields directly rather than through the setters, so the text is measured once instead
// of once per property.
RefPtr<Label> Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                          const Size& dimensions, TextHAlignment h, TextVAlignment v) {
    RefPtr<Label> l(new Label());
    l->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    l->type_ = Type::SYSTEM_FONT;
    l->systemFont_ = font;
    l->fontSize_ = fontSize;
    l->dimensions_ = dimensions;
    l->hAlign_ = h;
    l->vAlign_ = v;
    l->text_ = text;
    l->updateContent();
    return l;
}

RefPtr<Label> Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                   const Size& dimensions, TextHAlignment h, TextVAlignment v) {
    RefPtr<Label> l(new Label());
    l->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    l->dimensions_ = dimensions;
    l->hAlign_ = h;
    l->vAlign_ = v;
    l->text_ = text;
    // Must come last: it resolves the font and then lays out with the text, dimensions and
    // alignment set above.
    l->setTTFFont(fontFile, fontSize);
    return l;
}

RefPtr<Label> Label::createWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment h,
                                      float maxLineWidth) {
    RefPtr<Label> l(new Label());
    l->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    l->hAlign_ = h;
    l->maxLineWidth_ = maxLineWidth;
    l->text_ = text;
    l->setBMFontFilePath(fntFile);
    return l;
}

// ---------------------------------------------------------------- setters

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    updateContent();
}

void Label::setSystemFontName(const std::string& name) {
    // An equal name alone is not enough to return early, because a TrueType label must still
    // switch its type.
    if (type_ == Type::SYSTEM_FONT && name == systemFont_) return;
    systemFont_ = name;
    if (type_ != Type::BMFONT) type_ = Type::SYSTEM_FONT;
    updateContent();
}

void Label::setTTFFont(const std::string& fontFile, float fontSize) {
    type_ = Type::TTF;
    fontFile_ = fontFile;
    fontSize_ = fontSize;
    fontFullPath_ = FileUtils::getInstance()->fullPathForFilename(fontFile);
    // An empty full path is the mark of a missing font; layout and rasterising both test it and
    // then treat the label as having no text.
    if (fontFullPath_.empty())
        FileUtils::getInstance()->recordMissing(fontFile);
    else
        ResourceCheck::checkFile(ResourceCheck::Kind::Font, fontFile, fontFullPath_);
    bmFont_.reset();
    pages_.clear();
    updateContent();
}

void Label::setFontSize(float size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    updateContent();
}

bool Label::setBMFontFilePath(const std::string& fntFile) {
    type_ = Type::BMFONT;
    bmFontFile_ = fntFile;
    bmFont_ = BMFontConfiguration::load(fntFile);
    pages_.clear();
    if (bmFont_) {
        pages_ = bmFont_->loadPageTextures(fntFile);
        // A font without its page images cannot be drawn, so it is dropped. The layout below then
        // yields no lines, and the caller gets false.
        if (pages_.empty()) bmFont_.reset();
    }
    updateContent();
    return bmFont_.get() != nullptr;
}

void Label::setDimensions(float width, float height) {
    // Clamped before the comparison, so a negative value equals 0, which means the text's own
    // size.
    Size d(std::max(0.0f, width), std::max(0.0f, height));
    if (d == dimensions_) return;
    dimensions_ = d;
    updateContent();
}

void Label::setMaxLineWidth(float width) {
    width = std::max(0.0f, width);
    if (width == maxLineWidth_) return;
    maxLineWidth_ = width;
    updateContent();
}

void Label::setAlignment(TextHAlignment h) { setAlignment(h, vAlign_); }

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    if (h == hAlign_ && v == vAlign_) return;
    hAlign_ = h;
    vAlign_ = v;
    updateContent();
}

void Label::enableShadow(const Color4B& color, const Size& offset, int) {
    // No layout or texture is marked stale, because the shadow is drawn from the same glyphs as
    // the text.
    shadow_ = true;
    shadowColor_ = color;
    shadowOffset_ = offset;
}

void Label::enableOutline(const Color4B& color, int outlineSize) {
    outlineColor_ = color;
    // A new colour alone needs no new outline texture, since the colour is applied when drawing;
    // only the size changes its pixels.
    if (outlineSize != outlineSize_) outlineDirty_ = true;
    outlineSize_ = std::max(0, outlineSize);
}

void Label::disableEffect() {
    shadow_ = false;
    outlineSize_ = 0;
    outlineTexture_.reset();
}

// ---------------------------------------------------------------- layout

float Label::alignX(float contentWidth, float lineWidth) const {
    switch (hAlign_) {
        case TextHAlignment::CENTER: return (contentWidth - lineWidth) / 2;
        case TextHAlignment::RIGHT: return contentWidth - lineWidth;
        default: return 0;
    }
}

TextStyle Label::makeStyle(float wrap) const {
    TextStyle s;
    // The path is passed for TrueType only, so a label switched to a system font does not hand
    // over its old file.
    if (type_ == Type::TTF) s.fontFile = fontFullPath_;
    s.systemFont = systemFont_;
    s.fontSize = fontSize_;
    s.hAlign = hAlign_;
    s.maxWidth = wrap;
    return s;
}

// Runs after the fields are set, so sizes and lines are current when a setter returns. Both
// layouts append to the lists, hence the clearing first.
void Label::updateContent() {
    lines_.clear();
    glyphs_.clear();
    float wrap = wrapWidth();
    if (type_ == Type::BMFONT) {
        layoutBMFont(wrap);
    } else {
        layoutWithBackend(wrap);
    }
    textureDirty_ = true;
    outlineDirty_ = true;
}

void Label::layoutWithBackend(float wrap) {
    TextStyle style = makeStyle(wrap);
    TextLayout layout;
    bool usable = !(type_ == Type::TTF && fontFullPath_.empty());
    if (usable && !text_.empty()) layout = getFontBackend()->measure(text_, style);
    int count = std::max(0, layout.lineCount);
    // Taken from the measured block, so the line boxes add up to its height whatever spacing the
    // backend uses.
    lineHeight_ = count > 0 ? layout.size.height / count : 0;
    float w = dimensions_.width > 0 ? dimensions_.width : layout.size.width;
    float h = dimensions_.height > 0 ? dimensions_.height : layout.size.height;
    setContentSize(Size(w, h));

    float top = h;
    // For a height of 100 and a block of 40, the top edge is 100 for TOP, 70 for CENTER and 40 for
    // BOTTOM.
    if (vAlign_ == TextVAlignment::CENTER) top = h - (h - layout.size.height) / 2;
    if (vAlign_ == TextVAlignment::BOTTOM) top = layout.size.height;
    block_ = Rect(alignX(w, layout.size.width), top - layout.size.height, layout.size.width, layout.size.height);

    // A backend may report only a line count. Then each box gets the full block width, and the
    // text is known only when there is a single line.
    bool haveLines = int(layout.lines.size()) == count;
    for (int i = 0; i < count; ++i) {
        Line line;
        float lw = layout.size.width;
        if (haveLines) {
            line.text = layout.lines[size_t(i)].text;
            lw = layout.lines[size_t(i)].width;
        } else if (count == 1) {
            line.text = text_;
        }
        line.rect = Rect(alignX(w, lw), top - (i + 1) * lineHeight_, lw, lineHeight_);
        lines_.push_back(std::move(line));
    }
}

void Label::layoutBMFont(float wrap) {
    const BMFontConfiguration* f = bmFont_.get();
    if (!f || text_.empty()) {
        // The line height is still reported for an empty text, as long as a font is loaded.
        lineHeight_ = f ? float(f->getLineHeight()) : 0;
        setContentSize(Size(dimensions_.width, dimensions_.height));
        block_ = Rect();
        return;
    }
    // Must add up the same way as the pen loop below, kerning included, or the glyphs would not
    // fill the measured line width. A character without a glyph adds no advance.
    auto advance = [f](char32_t prev, char32_t c) {
        const BMFontChar* g = f->getChar(c);
        float k = prev ? float(f->getKerning(prev, c)) : 0;
        return k + (g ? float(g->xadvance) : 0);
    };
    auto broken = LineBreaker::breakLines(LineBreaker::decodeUtf8(text_), wrap, advance);
    lineHeight_ = float(f->getLineHeight());
    float blockW = 0;
    for (auto& l : broken) blockW = std::max(blockW, l.width);
    float blockH = lineHeight_ * broken.size();
    float w = dimensions_.width > 0 ? dimensions_.width : blockW;
    float h = dimensions_.height > 0 ? dimensions_.height : blockH;
    setContentSize(Size(w, h));
    float top = h;
    if (vAlign_ == TextVAlignment::CENTER) top = h - (h - blockH) / 2;
    if (vAlign_ == TextVAlignment::BOTTOM) top = blockH;
    block_ = Rect(alignX(w, blockW), top - blockH, blockW, blockH);

    for (size_t i = 0; i < broken.size(); ++i) {
        const auto& l = broken[i];
        float x0 = alignX(w, l.width);
        float lineTop = top - i * lineHeight_;
        lines_.push_back({LineBreaker::encodeUtf8(l.text), Rect(x0, lineTop - lineHeight_, l.width, lineHeight_)});
        float pen = 0;
        char32_t prev = 0;
        // Kerning is applied before the glyph is looked up and prev is updated even for a missing
        // one, matching the measuring above.
        for (char32_t c : l.text) {
            if (prev) pen += float(f->getKerning(prev, c));
            prev = c;
            const BMFontChar* g = f->getChar(c);
            if (!g) continue;
            // Characters with an empty rectangle, such as a space, get no quad but still move the
            // pen.
            if (g->width > 0 && g->height > 0) {
                Glyph q;
                // Turns the font's downward offset into upward coordinates: with the line top at
                // 70, yoffset 3 and height 12, the quad's bottom is at 55.
                q.rect = Rect(x0 + pen + g->xoffset, lineTop - g->yoffset - g->height, float(g->width),
                              float(g->height));
                q.uvPx = Rect(float(g->x), float(g->y), float(g->width), float(g->height));
                q.page = g->page;
                glyphs_.push_back(q);
            }
            pen += float(g->xadvance);
        }
    }
}

// ---------------------------------------------------------------- drawing

void Label::updateTexture() {
    if (type_ == Type::BMFONT) return;
    float scale = pixelScale();
    if (textureDirty_) {
        // Cleared before rendering, so a backend that draws nothing is not asked again every
        // frame, only after the next content change.
        textureDirty_ = false;
        outlineDirty_ = true;
        Image img;
        bool usable = !(type_ == Type::TTF && fontFullPath_.empty());
        if (usable && !text_.empty() && block_.size.width > 0 &&
            getFontBackend()->render(text_, makeStyle(wrapWidth()), scale, img) && !img.empty()) {
            // Reuses the texture object, so the pointer from getTexture stays the same while
            // rendering succeeds.
            if (texture_) {
                texture_->updateImage(std::move(img));
            } else {
                texture_ = Texture2D::createWithImage("<label>", std::move(img));
            }
        } else {
            texture_.reset();
        }
    }
    // Kept apart from the text step: a new outline size is built from the existing glyph image
    // without rasterising again. It comes second because it reads that image.
    if (outlineDirty_) {
        outlineDirty_ = false;
        outlineTexture_.reset();
        if (texture_ && outlineSize_ > 0) {
            const Image* src = texture_->getImage();
            // At least one pixel, so a thin outline survives a small scale, and at most 32, since
            // the cost of dilate grows with the square of the radius.
            int radius = std::max(1, int(std::lround(outlineSize_ * scale)));
            radius = std::min(radius, 32);
            if (src) {
                outlineTexture_ = Texture2D::createWithImage("<label outline>", dilate(*src, radius));
                // Stores the radius really used, in points: size 20 at scale 2 asks for 40 pixels,
                // gets 32, and the border is 16 points.
                outlinePx_ = float(radius) / scale;
            }
        }
    }
}

Texture2D* Label::getTexture() {
    updateTexture();
    return texture_.get();
}

void Label::drawBMFont(VisitContext& ctx, const AffineTransform& toWorld, const Vec2& shift, const Color4B& color) {
    for (const Glyph& g : glyphs_) {
        // A glyph may name a page that has no texture; it is skipped rather than read out of
        // range.
        if (g.page < 0 || size_t(g.page) >= pages_.size()) continue;
        Texture2D* tex = pages_[size_t(g.page)].get();
        Rect r(g.rect.origin + shift, g.rect.size);
        // Tested per glyph after the shift, so a shadow is culled by its own position.
        if (!toWorld.applyToRect(r).intersectsRect(ctx.cullRect)) continue;
        drawutil::QuadUV uv = drawutil::frameUV(g.uvPx, false, float(tex->getPixelsWide()),
                                                float(tex->getPixelsHigh()), false, false);
        drawutil::drawQuad(ctx.renderer, tex, toWorld, r, uv, color);
    }
}

void Label::draw(VisitContext& ctx, const AffineTransform& toWorld) {
    if (!ctx.renderer || displayedOpacity_ == 0 || text_.empty()) return;
    if (type_ == Type::BMFONT) {
        if (shadow_) {
            // White stands in for the node colour, so tinting the node leaves the shadow's colour
            // alone while opacity still fades it.
            drawBMFont(ctx, toWorld, Vec2(shadowOffset_.width, shadowOffset_.height),
                       modulate(Color3B::WHITE, displayedOpacity_, shadowColor_));
        }
        drawBMFont(ctx, toWorld, Vec2::ZERO, modulate(displayedColor_, displayedOpacity_, textColor_));
        return;
    }
    Rect world = toWorld.applyToRect(block_);
    // The block does not cover its shadow or outline, which may be visible when it is not, so
    // culling applies only without them. Returning here also spares an off-screen label the
    // rasterising.
    if (!world.intersectsRect(ctx.cullRect) && !shadow_ && outlineSize_ <= 0) return;
    updateTexture();
    if (!texture_) return;
    Rect uv(0, 0, 1, 1);
    if (shadow_) {
        Rect r(block_.origin + Vec2(shadowOffset_.width, shadowOffset_.height), block_.size);
        drawutil::drawQuad(ctx.renderer, texture_.get(), toWorld, r, uv, false, false,
                           modulate(Color3B::WHITE, displayedOpacity_, shadowColor_));
    }
    if (outlineTexture_) {
        // Grown by the border on each side, matching the larger outline image, so its glyphs line
        // up with the text.
        Rect r(block_.origin - Vec2(outlinePx_, outlinePx_),
               Size(block_.size.width + 2 * outlinePx_, block_.size.height + 2 * outlinePx_));
        drawutil::drawQuad(ctx.renderer, outlineTexture_.get(), toWorld, r, uv, false, false,
                           modulate(Color3B::WHITE, displayedOpacity_, outlineColor_));
    }
    // Drawn last, so the text covers the shadow and the inner part of the outline.
    drawutil::drawQuad(ctx.renderer, texture_.get(), toWorld, block_, uv, false, false,
                       modulate(displayedColor_, displayedOpacity_, textColor_));
}

}  // namespace engine
