#pragma once
// A text node in one of three kinds of font:
//  - TrueType: a font file and a size, measured and rasterised by the
//    installed FontBackend;
//  - system font: a font name (empty for the default) and a size, likewise;
//  - bitmap font: a .fnt file whose glyphs are drawn straight from its page
//    textures, one quad per glyph, headless runs included.
//
// Labels are anchored in the middle. The content size is the text block, or
// the dimensions where they are given (a width of 0 keeps the text's own
// width, a height of 0 the text's own height). With a width (dimensions or
// maximum line width) the text wraps; each line is aligned horizontally
// within the content width, and the block vertically within the height.
//
// TrueType and system-font text is rasterised into a texture only when the
// text, the font, the size, the dimensions or the alignment changed since the
// last draw; colour, opacity and effects never cause a new rasterisation.
// The headless backend rasterises nothing, so those labels draw nothing
// headless but still have their exact measured size.
//
// A missing font file or a malformed .fnt leaves the label empty (it shows
// nothing); the name is recorded in FileUtils' missing-resources list.

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/text/BMFontConfiguration.h"
#include "engine/text/FontBackend.h"

namespace engine {

class Texture2D;

class Label : public Node {
public:
    enum class Type { TTF, SYSTEM_FONT, BMFONT };

    // One laid-out line: its text and its box in the label's coordinates
    // (one line height tall, as wide as the line's text).
    struct Line {
        std::string text;
        Rect rect;
    };

    static RefPtr<Label> create();
    static RefPtr<Label> createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                              const Size& dimensions = Size::ZERO,
                                              TextHAlignment hAlign = TextHAlignment::LEFT,
                                              TextVAlignment vAlign = TextVAlignment::TOP);
    static RefPtr<Label> createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                       const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlign = TextHAlignment::LEFT,
                                       TextVAlignment vAlign = TextVAlignment::TOP);
    static RefPtr<Label> createWithBMFont(const std::string& fntFile, const std::string& text,
                                          TextHAlignment hAlign = TextHAlignment::LEFT, float maxLineWidth = 0);

    // The backend every TrueType and system-font label measures and renders
    // with. The platform installs its own at start-up; null restores the
    // headless one (the default).
    static void setFontBackend(std::unique_ptr<FontBackend> backend);
    static FontBackend* getFontBackend();

    bool init() override;

    // ---- text and font
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    Type getLabelType() const { return type_; }
    void setSystemFontName(const std::string& name);
    const std::string& getSystemFontName() const { return systemFont_; }
    // Switches to a TrueType font (file name as given, resolved through FileUtils).
    void setTTFFont(const std::string& fontFile, float fontSize);
    const std::string& getFontFile() const { return fontFile_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setSystemFontSize(float size) { setFontSize(size); }
    float getSystemFontSize() const { return fontSize_; }
    // Switches to a bitmap font. False when it cannot be used (the label is then empty).
    bool setBMFontFilePath(const std::string& fntFile);
    const std::string& getBMFontFilePath() const { return bmFontFile_; }
    // The loaded bitmap font, or null.
    const BMFontConfiguration* getBMFont() const { return bmFont_.get(); }

    // ---- layout
    void setDimensions(float width, float height);
    Size getDimensions() const { return dimensions_; }
    void setWidth(float width) { setDimensions(width, dimensions_.height); }
    void setHeight(float height) { setDimensions(dimensions_.width, height); }
    // Wraps at this width without fixing the content width (0: no wrapping
    // unless the dimensions give a width).
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return maxLineWidth_; }
    void setAlignment(TextHAlignment h);
    void setAlignment(TextHAlignment h, TextVAlignment v);
    void setHorizontalAlignment(TextHAlignment h) { setAlignment(h, vAlign_); }
    void setVerticalAlignment(TextVAlignment v) { setAlignment(hAlign_, v); }
    TextHAlignment getHorizontalAlignment() const { return hAlign_; }
    TextVAlignment getVerticalAlignment() const { return vAlign_; }
    int getStringNumLines() const { return int(lines_.size()); }
    const std::vector<Line>& getLines() const { return lines_; }
    // Height of one line in points.
    float getLineHeight() const { return lineHeight_; }

    // ---- colour and effects
    // Multiplied with the node colour and opacity.
    void setTextColor(const Color4B& color) { textColor_ = color; }
    const Color4B& getTextColor() const { return textColor_; }
    // A copy of the text drawn under it, moved by `offset` (y up). The blur
    // radius is accepted and not applied.
    void enableShadow(const Color4B& color = Color4B(0, 0, 0, 128), const Size& offset = Size(2, -2),
                      int blurRadius = 0);
    // A border of `outlineSize` points around each glyph (TrueType and system
    // fonts only). A size of 0 or less turns it off.
    void enableOutline(const Color4B& color, int outlineSize = 1);
    void disableEffect();
    bool isShadowEnabled() const { return shadow_; }
    const Size& getShadowOffset() const { return shadowOffset_; }
    const Color4B& getShadowColor() const { return shadowColor_; }
    bool isOutlineEnabled() const { return outlineSize_ > 0; }
    int getOutlineSize() const { return outlineSize_; }
    const Color4B& getOutlineColor() const { return outlineColor_; }

    // The rasterised text (TrueType and system fonts with a backend that
    // draws pixels), brought up to date; null otherwise.
    Texture2D* getTexture();

    void draw(VisitContext& ctx, const AffineTransform& toWorld) override;
    const char* getDescription() const override { return "Label"; }
    std::string getDumpText() const override { return getString(); }

private:
    struct Glyph {
        Rect rect;    // in the label
        Rect uvPx;    // in the page, pixels
        int page = 0;
    };

    void updateContent();
    void layoutBMFont(float wrapWidth);
    void layoutWithBackend(float wrapWidth);
    TextStyle makeStyle(float wrapWidth) const;
    float wrapWidth() const { return dimensions_.width > 0 ? dimensions_.width : maxLineWidth_; }
    float alignX(float contentWidth, float lineWidth) const;
    void updateTexture();
    void drawBMFont(VisitContext& ctx, const AffineTransform& toWorld, const Vec2& shift, const Color4B& color);

    Type type_ = Type::SYSTEM_FONT;
    std::string text_;
    std::string systemFont_;
    std::string fontFile_;      // as given
    std::string fontFullPath_;  // resolved, empty when missing
    float fontSize_ = 12;
    std::string bmFontFile_;
    RefPtr<BMFontConfiguration> bmFont_;
    std::vector<RefPtr<Texture2D>> pages_;

    Size dimensions_;
    float maxLineWidth_ = 0;
    TextHAlignment hAlign_ = TextHAlignment::LEFT;
    TextVAlignment vAlign_ = TextVAlignment::TOP;

    std::vector<Line> lines_;
    std::vector<Glyph> glyphs_;
    Rect block_;  // the text block in the label
    float lineHeight_ = 0;

    Color4B textColor_ = Color4B::WHITE;
    bool shadow_ = false;
    Color4B shadowColor_;
    Size shadowOffset_;
    int outlineSize_ = 0;
    Color4B outlineColor_;

    bool textureDirty_ = true;
    bool outlineDirty_ = true;
    RefPtr<Texture2D> texture_;
    RefPtr<Texture2D> outlineTexture_;
    float outlinePx_ = 0;
};

}  // namespace engine
