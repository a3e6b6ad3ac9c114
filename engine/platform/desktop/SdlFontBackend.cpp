/*
 * Chooses fonts for text, measures it and draws it into an image with SDL_ttf. Both measure and
 * render go through shape, which splits text into runs of one font and one script, and
 * measureRange, which adds up run widths. Lines are broken once, at the design size; render then
 * shapes each finished line again at the pixel size and blends its runs into the picture. Opened
 * fonts and system face choices are cached in the backend, which closes the fonts when it is
 * destroyed.
 */
#include "engine/platform/desktop/SdlFontBackend.h"

#include "engine/text/LineBreaker.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

// ---------------------------------------------------------------- fonts on disk

const char* const kLatinFonts[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};
// In order of preference: systemFace takes the first path that exists, here and in the Thai list.
const char* const kCJKFonts[] = {
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/truetype/noto/NotoSansCJK-Regular.ttc",
};
const char* const kThaiFonts[] = {
    "/usr/share/fonts/truetype/tlwg/Loma.ttf",
    "/usr/share/fonts/opentype/tlwg/Loma.otf",
    "/usr/share/fonts/truetype/tlwg/Garuda.ttf",
    "/usr/share/fonts/opentype/tlwg/Garuda.otf",
    "/usr/share/fonts/truetype/tlwg/Waree.ttf",
};

// Ties a script key to the family name searched for inside a font collection.
struct CJKFamily {
    const char* script;
    const char* family;
    int usualIndex;  // the face's place in Debian's collection, if the name search fails
};
const CJKFamily kCJKFamilies[] = {
    {"zh-Hans", "Noto Sans CJK SC", 2},
    {"zh-Hant", "Noto Sans CJK TC", 3},
    {"ja", "Noto Sans CJK JP", 0},
};

// Accepts regular files only; a directory or an empty path counts as missing, while a link to a
// font file passes because stat follows it.
bool fileExists(const std::string& path) {
    struct stat st;
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// ---------------------------------------------------------------- characters

// UTF-8 goes through the engine's one codec.
std::u32string decodeUtf8(const std::string& s) { return LineBreaker::decodeUtf8(s); }

// Takes the half-open range [begin, end) in code points, not bytes.
std::string encodeUtf8(const std::u32string& s, size_t begin, size_t end) {
    return LineBreaker::encodeUtf8(s.substr(begin, end - begin));
}

bool isSpace(char32_t c) { return LineBreaker::isBreakingSpace(c); }
bool isThai(char32_t c) { return LineBreaker::isThai(c); }
// Covers hiragana, katakana, the katakana extensions and the half-width katakana forms.
bool isKana(char32_t c) { return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF66 && c <= 0xFF9F); }
bool isHan(char32_t c) {
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0x20000 && c <= 0x2FA1F);
}
// Characters drawn with a CJK system font when the label's font lacks them.
bool isCJK(char32_t c) { return LineBreaker::isCJK(c); }
bool isCombining(char32_t c) { return LineBreaker::isCombiningMark(c); }

// Gives the four-letter script tag handed to TTF_SetFontScriptName. Katakana shares the tag of
// hiragana, so mixed kana stay in one run. The tags are string literals, so a run can keep the
// bare pointer.
const char* scriptOf(char32_t c) {
    if (isThai(c)) return "Thai";
    if (isKana(c)) return "Hira";
    if (isHan(c)) return "Hani";
    if (c >= 0xAC00 && c <= 0xD7AF) return "Hang";
    return nullptr;  // common characters take their neighbour's script
}

}  // namespace

// ---------------------------------------------------------------- backend

SdlFontBackend::SdlFontBackend() { ttfReady_ = TTF_Init() == 0; }

// Fonts must be closed before TTF_Quit shuts the library down.
SdlFontBackend::~SdlFontBackend() {
    for (auto& f : fonts_) TTF_CloseFont(f.second);
    if (ttfReady_) TTF_Quit();
}

// The cache keeps ownership, so callers must not close the result. It is null for an invalid face,
// a failed open or when SDL_ttf did not start.
TTF_Font* SdlFontBackend::openFont(const FontFace& face, int pixelSize) {
    if (!ttfReady_ || !face.valid()) return nullptr;
    pixelSize = std::max(1, pixelSize);
    // Size and face index are part of the key because a TTF_Font is opened for one face at one
    // size.
    auto key = std::make_tuple(face.path, face.index, pixelSize);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFontIndex(face.path.c_str(), pixelSize, face.index);
    if (f) TTF_SetFontDirection(f, TTF_DIRECTION_LTR);
    fonts_[key] = f;  // a failed open is remembered too, so it is not retried each frame
    return f;
}

// Maps a script key to a font file and face index, remembering the answer so the disk is searched
// once per script. An unknown key gets the Latin list.
SdlFontBackend::FontFace SdlFontBackend::systemFace(const std::string& script) {
    auto it = systemFaces_.find(script);
    if (it != systemFaces_.end()) return it->second;
    FontFace face;
    auto firstExisting = [](const auto& list) {
        for (const char* p : list)
            if (fileExists(p)) return std::string(p);
        return std::string();
    };
    const CJKFamily* cjk = nullptr;
    for (const auto& f : kCJKFamilies)
        if (script == f.script) cjk = &f;
    if (cjk) {
        face.path = firstExisting(kCJKFonts);
        face.index = cjk->usualIndex;
        // Find the face by its family name; collections are not always ordered alike.
        for (int i = 0; ttfReady_ && !face.path.empty() && i < 16; ++i) {
            // Opened only to read its name, so it bypasses the font cache and is closed again at
            // once. The first index that fails to open ends the search and leaves the usual index
            // in place.
            TTF_Font* f = TTF_OpenFontIndex(face.path.c_str(), 12, i);
            if (!f) break;
            const char* family = TTF_FontFaceFamilyName(f);
            // Compared before the font is closed, because the name string belongs to the font.
            bool match = family && std::strcmp(family, cjk->family) == 0;
            TTF_CloseFont(f);
            if (match) {
                face.index = i;
                break;
            }
        }
    } else if (script == "th") {
        face.path = firstExisting(kThaiFonts);
    } else {
        face.path = firstExisting(kLatinFonts);
    }
    // A script without an installed font borrows the Latin face, index included. The check against
    // "latin" stops endless recursion when that font is missing too; the empty face is then
    // cached.
    if (face.path.empty() && script != "latin") face = systemFace("latin");
    systemFaces_[script] = face;
    return face;
}

// Picks the system face to try for a character the label's own font lacks.
SdlFontBackend::FontFace SdlFontBackend::fallbackFace(char32_t c) {
    if (isThai(c)) return systemFace("th");
    if (isCJK(c)) {
        // Kana are Japanese; ideographs follow the player's language when it
        // is a CJK one, else Simplified Chinese.
        if (isKana(c)) return systemFace("ja");
        // Only these keys may pass through: another script_ value would lead systemFace to a font
        // that is not a CJK one.
        if (script_ == "zh-Hant" || script_ == "ja" || script_ == "zh-Hans") return systemFace(script_);
        return systemFace("zh-Hans");
    }
    return systemFace("latin");
}

// The style's font file wins, then its system font if that is an absolute path, then the face for
// the current script. Existence checks are cached per path, so a file that appears later is not
// noticed.
SdlFontBackend::FontFace SdlFontBackend::primaryFace(const TextStyle& style) {
    auto exists = [this](const std::string& p) {
        auto it = fileExists_.find(p);
        if (it != fileExists_.end()) return it->second;
        return fileExists_[p] = fileExists(p);
    };
    if (!style.fontFile.empty() && exists(style.fontFile)) return FontFace{style.fontFile, 0};
    if (!style.systemFont.empty() && style.systemFont[0] == '/' && exists(style.systemFont))
        return FontFace{style.systemFont, 0};
    return systemFace(script_);
}

// Walks the text once and starts a new run wherever font or script changes. With a Latin primary
// font, "Hi " followed by two Han characters and "!" gives three runs: the primary font, the CJK
// fallback, then the primary again. With no usable font the result has no runs and a line skip of
// 0.
SdlFontBackend::Shaped SdlFontBackend::shape(const std::u32string& text, const TextStyle& style, int pixelSize) {
    Shaped s;
    s.text = text;
    TTF_Font* primary = openFont(primaryFace(style), pixelSize);
    if (!primary) primary = openFont(systemFace("latin"), pixelSize);
    if (!primary) return s;
    // Holds the fallbacks already looked up for this text, null ones included.
    std::map<std::string, TTF_Font*> fallbacks;
    std::vector<TTF_Font*> used{primary};
    TTF_Font* prevFont = primary;
    const char* prevScript = "Latn";
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        TTF_Font* font = prevFont;
        const char* script = scriptOf(c);
        // Combining marks stay with the font of the character they sit on, and spaces do not break
        // a run merely because another font would be chosen for them.
        bool attaches = isCombining(c) || (i > 0 && isSpace(c));
        if (!attaches && c != '\n') {
            font = primary;
            if (!TTF_GlyphIsProvided32(primary, Uint32(c))) {
                FontFace fb = fallbackFace(c);
                std::string key = fb.path + "#" + std::to_string(fb.index);
                auto it = fallbacks.find(key);
                TTF_Font* f = it != fallbacks.end() ? it->second : (fallbacks[key] = openFont(fb, pixelSize));
                // If the fallback lacks the glyph as well, the character stays with the primary
                // font.
                if (f && TTF_GlyphIsProvided32(f, Uint32(c))) font = f;
            }
        }
        if (!script) script = i == 0 || c == '\n' ? "Latn" : prevScript;
        // A newline always gets a run of its own. Reading text[i - 1] is valid because at i = 0
        // the list of runs is still empty and the condition ends there.
        if (s.runs.empty() || s.runs.back().font != font || std::strcmp(s.runs.back().script, script) != 0 ||
            c == '\n' || text[i - 1] == '\n') {
            Run r;
            r.begin = i;
            r.font = font;
            r.script = script;
            s.runs.push_back(r);
        }
        s.runs.back().end = i + 1;
        if (std::find(used.begin(), used.end(), font) == used.end()) used.push_back(font);
        prevFont = font;
        prevScript = script;
    }
    // The line takes the largest metrics of the fonts used. The primary font is always among them,
    // so empty text still has a line height.
    for (TTF_Font* f : used) {
        s.lineSkip = std::max(s.lineSkip, TTF_FontLineSkip(f));
        s.ascent = std::max(s.ascent, TTF_FontAscent(f));
    }
    return s;
}

float SdlFontBackend::measureRange(const Shaped& s, size_t begin, size_t end) {
    int total = 0;
    for (const Run& r : s.runs) {
        size_t a = std::max(r.begin, begin), b = std::min(r.end, end);
        if (a >= b) continue;
        std::string part = encodeUtf8(s.text, a, b);
        // Set before each measurement, since cached fonts are shared and may still carry the
        // script of another run.
        TTF_SetFontScriptName(r.font, r.script);
        int w = 0, h = 0;
        if (TTF_SizeUTF8(r.font, part.c_str(), &w, &h) == 0) total += w;
    }
    return float(total);
}

// Works at the rounded design font size, so the layout is independent of the pixel scale. Without
// any font, text that is not empty yields an empty layout, which makes render return false.
TextLayout SdlFontBackend::measure(const std::string& utf8, const TextStyle& style) {
    TextLayout layout;
    int px = int(std::lround(style.fontSize));
    Shaped s = shape(decodeUtf8(utf8), style, px);
    if (s.runs.empty() && s.lineSkip == 0) {
        // Nothing to lay out with (no font at all); an empty line of the size.
        if (!utf8.empty()) return layout;
    }
    // Lines are measured by shaping them, so line widths are the widths drawn.
    auto lines = LineBreaker::breakMeasuredLines(s.text, style.maxWidth,
                                                 [this, &s](size_t a, size_t b) { return measureRange(s, a, b); });
    float width = 0;
    for (const auto& l : lines) {
        width = std::max(width, l.width);
        layout.lines.push_back({LineBreaker::encodeUtf8(l.text), l.width});
    }
    // Without font metrics the font size stands in as line height. The total is a plain multiple:
    // three lines with a skip of 24 are 72 high.
    int lineSkip = s.lineSkip > 0 ? s.lineSkip : px;
    layout.lineCount = int(lines.size());
    layout.size = Size(std::ceil(width), float(lineSkip * layout.lineCount));
    return layout;
}

// Returns false and leaves out untouched when there is nothing to draw; out is assigned only once
// the picture is complete.
bool SdlFontBackend::render(const std::string& utf8, const TextStyle& style, float pixelScale, Image& out) {
    if (!ttfReady_ || pixelScale <= 0) return false;
    TextLayout layout = measure(utf8, style);
    // The small subtraction keeps rounding noise from adding a pixel: 110.0002 becomes 110, not
    // 111.
    int w = int(std::ceil(layout.size.width * pixelScale - 1e-3f));
    int h = int(std::ceil(layout.size.height * pixelScale - 1e-3f));
    if (w <= 0 || h <= 0) return false;

    // The lines were broken at the design size; at the rounded pixel size
    // (and with its hinting) a line can come out a little wider than its
    // scaled design width. The picture then grows to hold it whole: the
    // label draws it into its design size, a squeeze of a pixel or two,
    // instead of cutting off the line's last glyph.
    int px = int(std::lround(style.fontSize * pixelScale));
    // All lines are shaped before anything is drawn, because the widest one settles the picture's
    // width, and both the allocation and the alignment depend on it.
    std::vector<Shaped> shapedLines;
    for (int li = 0; li < layout.lineCount; ++li) {
        shapedLines.push_back(shape(decodeUtf8(layout.lines[size_t(li)].text), style, px));
        const Shaped& s = shapedLines.back();
        if (!s.runs.empty()) w = std::max(w, int(std::ceil(measureRange(s, 0, s.text.size()))));
    }
    Image img;
    img.allocate(w, h);
    // The colour is white everywhere and the drawing below writes only alpha, so the glyph shapes
    // live in the alpha channel alone.
    for (size_t i = 0; i < img.rgba.size(); i += 4) img.rgba[i] = img.rgba[i + 1] = img.rgba[i + 2] = 255;

    // Spreads the lines evenly over the rounded height, so the error does not add up: a height of
    // 77 with three lines puts their tops at 0, 26 and 51.
    float lineStep = layout.lineCount > 0 ? float(h) / float(layout.lineCount) : float(h);
    for (int li = 0; li < layout.lineCount; ++li) {
        Shaped& s = shapedLines[size_t(li)];
        // An empty line draws nothing but keeps its place, as positions come from the line index.
        if (s.runs.empty()) continue;
        float lineW = measureRange(s, 0, s.text.size());
        float x = 0;
        // x cannot turn negative, because w was widened to hold the longest line.
        if (style.hAlign == TextHAlignment::CENTER) x = (float(w) - lineW) / 2;
        if (style.hAlign == TextHAlignment::RIGHT) x = float(w) - lineW;
        int penX = int(std::lround(x));
        // Baselines of all fonts in a line meet; the line's tallest ascent sets it.
        int baseline = int(std::lround(li * lineStep)) + s.ascent;
        for (const Run& r : s.runs) {
            std::string part = encodeUtf8(s.text, r.begin, r.end);
            TTF_SetFontScriptName(r.font, r.script);
            int runW = 0, runH = 0;
            TTF_SizeUTF8(r.font, part.c_str(), &runW, &runH);
            SDL_Surface* glyphs = TTF_RenderUTF8_Blended(r.font, part.c_str(), SDL_Color{255, 255, 255, 255});
            if (glyphs) {
                // Converted so that alpha is sure to sit in the top byte, where the pixel loop
                // reads it.
                SDL_Surface* argb = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
                SDL_FreeSurface(glyphs);
                if (argb) {
                    SDL_LockSurface(argb);
                    // With ascents of 20 and 26 in a line starting at row 0, the baseline is row
                    // 26 and the smaller font's surface starts at row 6.
                    int top = baseline - TTF_FontAscent(r.font);
                    for (int y = 0; y < argb->h; ++y) {
                        int dy = top + y;
                        // Glyph rows and columns that fall outside the picture are dropped, which
                        // keeps the pixel access in bounds.
                        if (dy < 0 || dy >= h) continue;
                        const Uint32* row =
                            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
                        for (int xx = 0; xx < argb->w; ++xx) {
                            int dx = penX + xx;
                            if (dx < 0 || dx >= w) continue;
                            unsigned a = row[xx] >> 24;
                            if (!a) continue;
                            // Two coverages of 128 combine to 191, and the sum cannot pass 255.
                            uint8_t* p = img.pixel(dx, dy);
                            // Coverage of overlapping runs combines like paint.
                            p[3] = uint8_t(a + p[3] * (255 - a) / 255);
                        }
                    }
                    SDL_UnlockSurface(argb);
                    SDL_FreeSurface(argb);
                }
            }
            // The pen moves on even if the run could not be drawn, so the following runs keep
            // their measured places.
            penX += runW;
        }
    }
    out = std::move(img);
    return true;
}

}  // namespace engine
