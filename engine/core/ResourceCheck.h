#pragma once
// ResourceCheck: a quick look at whether a packaged picture, sound or font
// file is whole, before it is handed to a decoder that would fail silently
// (or, for the lazily decoded pictures, fail only when first drawn). It
// walks the file's own structure without decoding it: the chunks of a PNG
// up to IEND with their checksums, the frames of an MP3 (and the byte count
// of its Info/Xing frame), the table directory of a TrueType/OpenType font.
// A damaged file is listed among the missing resources with the reason.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class ResourceCheck {
public:
    enum class Kind { Image, Sound, Font };

    // Why the bytes are not a whole file of their kind; empty when they are
    // (and for picture and sound formats this check does not know).
    static std::string damage(Kind kind, const std::vector<uint8_t>& data);
    static std::string pngDamage(const std::vector<uint8_t>& data);
    static std::string mp3Damage(const std::vector<uint8_t>& data);
    static std::string fontDamage(const std::vector<uint8_t>& data);

    // Checks the file at `fullPath` (read again only when its size or time
    // changed) and lists `name` with the reason when it is damaged. True
    // when the file looks whole.
    static bool checkFile(Kind kind, const std::string& name, const std::string& fullPath);
};

}  // namespace engine
