/*
 * Measures and draws text by handing string, style and script to the page's text object, then
 * copies the answers out of memory allocated on the page's side. A layout comes back as JSON and
 * is parsed into lines and a size; a picture comes back as raw pixels with its dimensions. Both
 * methods pass the same font, size, width limit and script, so drawing starts from the same inputs
 * as measuring.
 */
#include "engine/platform/web/WebFontBackend.h"

#include <emscripten.h>
#include <rapidjson/document.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

// The layout as JSON {"w":..,"h":..,"lines":[[text,width],..]}, in memory
// the caller frees; null without the page's text object.
EM_JS(char*, kelbo_text_measure,
      (const char* text, const char* fontFile, const char* systemFont, float size, float maxWidth, const char* script),
      {
          var t = Module["kelboText"];
          if (!t) return 0;
          var layout = t.measure(UTF8ToString(text), UTF8ToString(fontFile), UTF8ToString(systemFont), size, maxWidth,
                                 UTF8ToString(script));
          var json = JSON.stringify(layout);
          var bytes = lengthBytesUTF8(json) + 1;
          var ptr = _malloc(bytes);
          if (ptr) stringToUTF8(json, ptr, bytes);
          return ptr;
      });

// RGBA pixels the caller frees, their size in out[0], out[1]; null when
// nothing can be drawn.
EM_JS(unsigned char*, kelbo_text_render,
      (const char* text, const char* fontFile, const char* systemFont, float size, float maxWidth, const char* script,
       int align, float scale, int* out),
      {
          var t = Module["kelboText"];
          if (!t) return 0;
          var img = t.render(UTF8ToString(text), UTF8ToString(fontFile), UTF8ToString(systemFont), size, maxWidth,
                             UTF8ToString(script), align, scale);
          if (!img) return 0;
          var ptr = _malloc(img.data.length);
          if (!ptr) return 0;
          HEAPU8.set(img.data, ptr);
          HEAP32[out >> 2] = img.width;
          HEAP32[(out >> 2) + 1] = img.height;
          return ptr;
      });

// The page takes the alignment as a number: centre 1, right 2, anything else 0.
int alignIndex(TextHAlignment a) {
    return a == TextHAlignment::CENTER ? 1 : a == TextHAlignment::RIGHT ? 2 : 0;
}

}  // namespace

TextLayout WebFontBackend::measure(const std::string& utf8, const TextStyle& style) {
    TextLayout layout;
    char* json = kelbo_text_measure(utf8.c_str(), style.fontFile.c_str(), style.systemFont.c_str(), style.fontSize,
                                    style.maxWidth, script_.c_str());
    // Without the page's text object, or when no memory could be had for the JSON, the caller gets
    // an empty layout.
    if (!json) return layout;
    rapidjson::Document doc;
    doc.Parse(json);
    // Freed before the checks, so no return below can leak it; Parse() has copied the strings it
    // keeps.
    std::free(json);
    if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("lines") || !doc["lines"].IsArray()) return layout;
    for (const auto& l : doc["lines"].GetArray()) {
        // One malformed line discards the lines read so far, so a partial layout is not returned.
        if (!l.IsArray() || l.Size() != 2 || !l[0].IsString() || !l[1].IsNumber()) return TextLayout();
        layout.lines.push_back({std::string(l[0].GetString(), l[0].GetStringLength()), float(l[1].GetDouble())});
    }
    layout.lineCount = int(layout.lines.size());
    layout.size = Size(float(doc["w"].GetDouble()), float(doc["h"].GetDouble()));
    return layout;
}

bool WebFontBackend::render(const std::string& utf8, const TextStyle& style, float pixelScale, Image& out) {
    if (pixelScale <= 0) return false;
    int size[2] = {0, 0};
    unsigned char* px =
        kelbo_text_render(utf8.c_str(), style.fontFile.c_str(), style.systemFont.c_str(), style.fontSize,
                          style.maxWidth, script_.c_str(), alignIndex(style.hAlign), pixelScale, size);
    if (!px) return false;
    Image img;
    // Zero dimensions leave img empty, which becomes a failure after px is freed.
    if (size[0] > 0 && size[1] > 0) {
        img.allocate(size[0], size[1]);
        std::memcpy(img.rgba.data(), px, img.rgba.size());
    }
    std::free(px);
    if (img.empty()) return false;
    // out is replaced only on success; a failed render leaves the caller's image as it was.
    out = std::move(img);
    return true;
}

}  // namespace engine
