// Checks the generated sounds, TrueType fonts, bitmap fonts and armature file sets
// in the resource folder: that each is the kind of file its name says, holds what
// the screens use from it, and is consistent with the files it refers to.

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The tests below build their paths from this root. The macro must be defined at compile time as a
// string, or the file does not build.
const fs::path kResources = KELBO_RESOURCE_DIR;

// Binary mode keeps the bytes unchanged, so offsets into the result are file offsets. A file that
// cannot be opened gives an empty string rather than an error, which callers notice through size
// checks or failed comparisons.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The bytes go through uint8_t first because char may be signed: 0x89 would otherwise be
// sign-extended and overwrite the higher bytes. Nothing here checks the range, so the caller must
// make sure that at + 3 lies inside the string.
uint32_t be32(const std::string& d, size_t at) {
    return (uint32_t(uint8_t(d[at])) << 24) | (uint32_t(uint8_t(d[at + 1])) << 16) |
           (uint32_t(uint8_t(d[at + 2])) << 8) | uint32_t(uint8_t(d[at + 3]));
}
uint16_t be16(const std::string& d, size_t at) {
    return uint16_t((uint8_t(d[at]) << 8) | uint8_t(d[at + 1]));
}

// Width and height from a PNG's IHDR chunk; {0, 0} when the file is not a PNG.
std::pair<int, int> pngSize(const fs::path& path) {
    std::string d = readFile(path);
    // The 24 bytes are the signature (8), the chunk length (4), the chunk type (4), then width and
    // height (4 each). The size test comes first so that the comparisons and both reads stay
    // inside the string.
    if (d.size() < 24 || d.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || d.compare(12, 4, "IHDR") != 0)
        return {0, 0};
    return {int(be32(d, 16)), int(be32(d, 20))};
}

// ---------------------------------------------------------------- MP3

struct Mp3Info {
    // Stays false on each early return, so a caller can test this one flag. The error text is
    // filled in when a frame is rejected, but remains empty for a file that holds no frame at all.
    bool valid = false;
    double seconds = 0;
    int sampleRate = 0;
    std::string error;
};

// Walks every MPEG-1 Layer III frame of the file; any byte that is not part of an
// ID3v2 tag or a frame makes the file invalid.
Mp3Info scanMp3(const fs::path& path) {
    // Bitrates are in kbit/s and indexed by the header's four-bit field. Zero marks the two
    // indexes that give no usable frame length, and the zero in the rate table marks the reserved
    // value; both are rejected before the division by rate.
    static const int kBitrates[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    static const int kRates[4] = {44100, 48000, 32000, 0};
    Mp3Info info;
    std::string d = readFile(path);
    size_t pos = 0;
    if (d.size() >= 10 && d.compare(0, 3, "ID3") == 0) {
        // The tag length is stored as four groups of seven bits, most significant first, and
        // leaves out the ten-byte tag header. Size bytes 0, 0, 2, 1 mean 2 * 128 + 1 = 257, so the
        // first frame is expected at byte 267.
        size_t len = (size_t(d[6] & 0x7f) << 21) | (size_t(d[7] & 0x7f) << 14) | (size_t(d[8] & 0x7f) << 7) |
                     size_t(d[9] & 0x7f);
        pos = 10 + len;
    }
    long frames = 0;
    while (pos + 4 <= d.size()) {
        uint32_t h = be32(d, pos);
        // A frame header begins with eleven set bits. In the fields after it, version 3 stands for
        // MPEG-1 and layer 1 for Layer III, so these are codes and not plain numbers.
        bool sync = (h >> 21) == 0x7ff;
        int version = (h >> 19) & 3, layer = (h >> 17) & 3;
        int bitrate = kBitrates[(h >> 12) & 15], rate = kRates[(h >> 10) & 3];
        if (!sync || version != 3 || layer != 1 || bitrate == 0 || rate == 0) {
            info.error = "no MPEG-1 Layer III frame at byte " + std::to_string(pos);
            return info;
        }
        // The length is worked out at the end from one sample rate, so a file that mixes rates is
        // refused. Zero means that no frame has been seen yet.
        if (info.sampleRate && info.sampleRate != rate) {
            info.error = "sample rate changes";
            return info;
        }
        info.sampleRate = rate;
        // This is the whole frame length, header included, with the padding bit adding one byte.
        // At 128 kbit/s and 44100 Hz, 144 * 128000 / 44100 truncates to 417, or 418 with padding.
        // A last frame that is cut short leaves pos beyond the end of the data, which the check
        // after the loop reports.
        pos += size_t(144 * bitrate * 1000 / rate + ((h >> 9) & 1));
        ++frames;
    }
    if (pos != d.size() && !(d.size() - pos == 128 && d.compare(pos, 3, "TAG") == 0)) {
        info.error = "truncated last frame";
        return info;
    }
    info.valid = frames > 0;
    // An MPEG-1 Layer III frame holds 1152 samples per channel, so 100 frames at 44100 Hz last
    // about 2.61 s. With no frames the quotient is not a number, so read seconds only when valid
    // is true.
    info.seconds = double(frames) * 1152.0 / info.sampleRate;
    return info;
}

// The name is the file name without folder or extension. Both limits are inclusive. Lengths move
// in whole frames: at 44100 Hz one frame lasts about 0.026 s, so a minimum of 0.03 s takes at
// least two.
struct SoundCase {
    const char* name;
    double minSeconds, maxSeconds;
};

// Lengths follow where each sound plays: a tap must be short, the coin tick repeats
// every 0.05 s, the station loops run under the work, the music loops a minute and a half or more.
const SoundCase kSounds[] = {
    {"backgroundMusic", 90.0, 180.0},
    {"buttondown", 0.03, 0.3},
    {"stagelimitationwarning", 0.1, 0.6},
    {"destroy", 0.2, 1.2},
    {"audio_task_complete", 0.2, 1.2},
    {"dao_la_ji", 0.2, 1.0},
    {"Customer Appears", 0.3, 1.5},
    {"pay_coin", 0.1, 0.8},
    {"audio_task_progress", 0.1, 0.8},
    {"target_board_gone", 0.15, 0.8},
    {"ling_shi_die_luo", 0.2, 1.0},
    {"mao_shou_qian", 0.3, 1.5},
    {"jin_bi_gun_dong", 0.03, 0.2},
    {"tong_guan_xing_xing", 0.3, 1.2},
    {"mian_deng_dai_ti_shi", 0.3, 1.2},
    {"shi_bai", 0.8, 3.0},
    {"cai_pu", 0.08, 0.6},
    {"phone_began", 0.5, 2.0},
    {"phone_end", 0.2, 1.0},
    {"shou_yin", 0.3, 1.5},
    {"csfzzzs_xxh", 0.3, 1.5},
    {"cjtcts", 0.4, 1.6},
    {"dgz", 0.2, 1.0},
    {"scsj", 0.3, 1.5},
    {"xhxcs_djh", 0.5, 2.0},
    {"juan_shou_si", 0.2, 1.0},
    {"sound_wd", 0.2, 1.2},
    {"zdx_hgz", 0.5, 2.0},
    {"full_heart", 0.5, 2.0},
};

// ASSERT leaves the whole test, so sounds after an absent or malformed one are not looked at in
// that run. The length checks use EXPECT, so several wrong lengths can be reported together.
TEST(SoundFiles, EverySoundIsMp3OfAFittingLength) {
    for (const SoundCase& c : kSounds) {
        SCOPED_TRACE(c.name);
        fs::path path = kResources / "sound" / (std::string(c.name) + ".mp3");
        ASSERT_TRUE(fs::exists(path));
        Mp3Info info = scanMp3(path);
        ASSERT_TRUE(info.valid) << info.error;
        EXPECT_GE(info.sampleRate, 22050);
        EXPECT_GE(info.seconds, c.minSeconds);
        EXPECT_LE(info.seconds, c.maxSeconds);
    }
}

TEST(SoundFiles, SoundFolderStaysSmall) {
    uintmax_t total = 0;
    // Adds up the direct entries of the folder, including files that are not in kSounds; it does
    // not descend into subfolders. The total must stay below 8 MiB.
    for (const auto& e : fs::directory_iterator(kResources / "sound")) total += e.file_size();
    EXPECT_LT(total, 8u * 1024 * 1024);
}

// ---------------------------------------------------------------- TrueType fonts

// The glyph id that a format-4 cmap subtable maps code point c to (0 = none).
int cmapGlyph(const std::string& d, size_t sub, uint32_t c) {
    int segX2 = be16(d, sub + 6);
    // Four parallel arrays of segX2 bytes follow the 14-byte header, with two padding bytes after
    // the first. With four segments segX2 is 8, which puts ends at sub + 14, starts at sub + 24,
    // deltas at sub + 32 and offsets at sub + 40.
    size_t ends = sub + 14, starts = ends + segX2 + 2, deltas = starts + segX2, offsets = deltas + segX2;
    for (int i = 0; i < segX2 / 2; ++i) {
        uint16_t end = be16(d, ends + 2 * i), start = be16(d, starts + 2 * i);
        // Segments are sorted by end code, so the first one whose end reaches c is the sole
        // candidate. If c lies before its start, c falls in a gap between segments and has no
        // glyph.
        if (c > end) continue;
        if (c < start) return 0;
        uint16_t delta = be16(d, deltas + 2 * i), ro = be16(d, offsets + 2 * i);
        // The sum is taken modulo 65536, which is how negative deltas are stored. For code 65 and
        // a stored delta of 65500, 65565 wraps to glyph 29; without the cast the result would be
        // wrong.
        if (ro == 0) return uint16_t(c + delta);
        // The range offset counts from its own position in the offsets array, not from the start
        // of the subtable, which is why the address of entry i is part of the sum.
        size_t at = offsets + 2 * i + ro + 2 * (c - start);
        uint16_t g = be16(d, at);
        // A zero in the glyph array means no glyph and must not have the delta added, or an
        // uncovered character would look covered.
        return g ? uint16_t(g + delta) : 0;
    }
    return 0;
}

TEST(FontFiles, BothFontsAreBoldTrueTypeCoveringLatin) {
    for (const char* name : {"fonts/BRLNSDB.TTF", "fonts/corbelb.ttf"}) {
        SCOPED_TRACE(name);
        std::string d = readFile(kResources / name);
        ASSERT_GE(d.size(), 12u);
        // Accepts the two signatures used for fonts with TrueType outlines. A font with PostScript
        // outlines starts with "OTTO" and fails here.
        ASSERT_TRUE(be32(d, 0) == 0x00010000u || d.compare(0, 4, "true") == 0);
        std::map<std::string, size_t> tables;
        // The table directory starts after a 12-byte header, with 16 bytes per record: tag,
        // checksum, offset, length. For record 2 the tag is at byte 44 and the offset is read from
        // byte 52.
        for (int i = 0; i < be16(d, 4); ++i) tables[d.substr(12 + 16 * i, 4)] = be32(d, 12 + 16 * i + 8);
        // Must run before the lookups below, since operator[] on the map would insert offset 0 for
        // an absent table and the reads would then hit the file header.
        for (const char* t : {"cmap", "glyf", "head", "OS/2"}) ASSERT_TRUE(tables.count(t)) << t;
        // The weight class is the 16-bit value four bytes into the OS/2 table.
        EXPECT_GE(be16(d, tables["OS/2"] + 4), 600) << "weight class below semi-bold";
        size_t cmap = tables["cmap"], sub = 0;
        for (int i = 0; i < be16(d, cmap + 2); ++i) {
            size_t rec = cmap + 4 + 8 * i;
            // Platform 3 with encoding 1 is the Windows Unicode map. Its offset is relative to the
            // start of the cmap table, so cmap is added. A real subtable cannot start at 0, which
            // lets 0 stand for "not found".
            if (be16(d, rec) == 3 && be16(d, rec + 2) == 1) sub = cmap + be32(d, rec + 4);
        }
        ASSERT_NE(sub, 0u) << "no Windows Unicode cmap";
        // cmapGlyph reads the format 4 layout without checking the format itself, so this check
        // has to come before the loop that calls it.
        ASSERT_EQ(be16(d, sub), 4);
        std::string text = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+-x:/%.,!?'()";
        for (char ch : text) EXPECT_NE(cmapGlyph(d, sub, uint8_t(ch)), 0) << "no glyph for " << ch;
        std::string stem = fs::path(name).stem().string();
        // The licence is looked up by the font's stem: fonts/corbelb.ttf needs
        // fonts/corbelb.LICENSE.txt, with more than 1000 bytes in it.
        EXPECT_GT(fs::file_size(kResources / "fonts" / (stem + ".LICENSE.txt")), 1000u);
    }
}

// ---------------------------------------------------------------- bitmap fonts

struct FntChar {
    // The order of these fields matters, because parseFnt fills them by position in a braced list.
    // The x, y, width and height give the glyph's box on the page image; yoffset runs down from
    // the top of the line.
    int x, y, width, height, xoffset, yoffset, xadvance;
};
struct Fnt {
    int lineHeight = 0, base = 0, scaleW = 0, scaleH = 0, pages = 0;
    std::string page;
    std::map<int, FntChar> chars;
    // The count the file states about itself, kept apart from chars so that the two can be
    // compared.
    size_t declaredChars = 0;
};

// Reads the text form of the format, one tag per line followed by key=value pairs; lines with
// other tags are skipped. An unreadable file gives the default Fnt with zero pages. A numeric
// attribute that is absent reaches stoi as an empty string, which throws and fails the test.
Fnt parseFnt(const fs::path& path) {
    Fnt f;
    std::istringstream in(readFile(path));
    std::string line;
    // A quoted value may contain spaces, so that alternative comes first; otherwise the value ends
    // at white space. That also keeps the carriage return of a CRLF line out of the last value.
    std::regex pair(R"((\w+)=(\"[^\"]*\"|\S+))");
    while (std::getline(in, line)) {
        std::string tag = line.substr(0, line.find(' '));
        std::map<std::string, std::string> v;
        for (auto it = std::sregex_iterator(line.begin(), line.end(), pair); it != std::sregex_iterator(); ++it) {
            std::string val = (*it)[2];
            // Drops the surrounding quotes, so file="num.png" yields num.png, which can be joined
            // to a folder path.
            if (val.size() >= 2 && val.front() == '"') val = val.substr(1, val.size() - 2);
            v[(*it)[1]] = val;
        }
        if (tag == "common") {
            f.lineHeight = std::stoi(v["lineHeight"]);
            f.base = std::stoi(v["base"]);
            f.scaleW = std::stoi(v["scaleW"]);
            f.scaleH = std::stoi(v["scaleH"]);
            f.pages = std::stoi(v["pages"]);
        } else if (tag == "page") {
            f.page = v["file"];
        } else if (tag == "chars") {
            f.declaredChars = std::stoul(v["count"]);
        } else if (tag == "char") {
            f.chars[std::stoi(v["id"])] = {std::stoi(v["x"]),       std::stoi(v["y"]),       std::stoi(v["width"]),
                                           std::stoi(v["height"]),  std::stoi(v["xoffset"]), std::stoi(v["yoffset"]),
                                           std::stoi(v["xadvance"])};
        }
    }
    return f;
}

struct FontCase {
    const char* name;
    const char* text;  // every character a label in this font shows
};

const FontCase kBitmapFonts[] = {
    {"chengjiu_font", "0123456789/"},  {"closingNum", "0123456789-"},      {"count_down_num", "0123456789:"},
    {"free_num", "0123456789+"},       {"green_num", "0123456789+"},       {"level_num", "0123456789"},
    {"num", "0123456789"},             {"orange_num", "0123456789+"},      {"qd_top_num", "0123456789"},
    {"signIn_num_b", "0123456789"},    {"signIn_num_b_0", "0123456789"},   {"signIn_num_d", "0123456789"},
    {"signIn_num_s", "0123456789"},    {"signIn_num_s_0", "0123456789"},   {"time_num", "0123456789:"},
    {"yellow_num", "0123456789x"},
};

TEST(BitmapFontFiles, EachFontHasItsGlyphsInsideItsPage) {
    for (const FontCase& c : kBitmapFonts) {
        SCOPED_TRACE(c.name);
        fs::path path = kResources / "numFont" / (std::string(c.name) + ".fnt");
        ASSERT_TRUE(fs::exists(path));
        Fnt f = parseFnt(path);
        EXPECT_EQ(f.pages, 1);
        // The map keeps one entry per id, so this catches a repeated id as well as a wrong count:
        // 11 declared characters with one id used twice leave 10 entries.
        EXPECT_EQ(f.declaredChars, f.chars.size());
        EXPECT_GT(f.base, 0);
        EXPECT_LE(f.base, f.lineHeight);
        // The page name is taken relative to the folder of the .fnt file. If the image cannot be
        // read as a PNG the size is {0, 0}, which does not match a declared page size above zero.
        auto [w, h] = pngSize(path.parent_path() / f.page);
        ASSERT_EQ(w, f.scaleW);
        ASSERT_EQ(h, f.scaleH);
        for (const auto& [id, ch] : f.chars) {
            // A glyph may touch the page edge but not cross it: on a page 256 wide, x = 240 with
            // width 16 passes and width 17 fails.
            EXPECT_TRUE(ch.x >= 0 && ch.y >= 0 && ch.x + ch.width <= w && ch.y + ch.height <= h) << "glyph " << id;
            EXPECT_GT(ch.xadvance, 0) << "glyph " << id;
        }
        for (const char* s = c.text; *s; ++s) {
            auto it = f.chars.find(uint8_t(*s));
            ASSERT_NE(it, f.chars.end()) << "missing glyph " << *s;
            // A character can be listed and still have an empty box, which would draw nothing, so
            // being found in the map is not enough.
            EXPECT_GT(it->second.width * it->second.height, 0) << "empty glyph " << *s;
            // a digit reaches from near the top of the line to the baseline
            if (*s >= '0' && *s <= '9') {
                // With a base of 30 a digit must start at yoffset 14 or less and reach at least
                // 30. A digit that is too small, or is placed wrongly on the line, fails one of
                // the two checks.
                EXPECT_LT(it->second.yoffset, f.base / 2);
                EXPECT_GE(it->second.yoffset + it->second.height, f.base);
            }
        }
    }
}

TEST(BitmapFontFiles, FontsOfDifferentUseLookDifferent) {
    // The coloured fonts are told apart by their names; their pages must not be copies.
    std::set<std::string> pages;
    for (const char* name : {"yellow_num", "green_num", "orange_num", "time_num", "signIn_num_s", "signIn_num_s_0"})
        pages.insert(readFile(kResources / "numFont" / (std::string(name) + ".png")));
    // The set holds the file contents, so two identical pages collapse into one entry and the size
    // drops below six.
    EXPECT_EQ(pages.size(), 6u);
}

// ---------------------------------------------------------------- armatures

struct ArmatureCase {
    // Kept separate from the texture because several skeletons can share one: the three
    // juanshousi_dh_lv files all use the juanshousi_dh image and plist.
    const char* xml;      // skeleton file under gl/, without ".xml"
    const char* texture;  // PNG/plist pair under gl/, without extension
    // Compared exactly with the name attribute in the skeleton file, including any "Part/" at its
    // start.
    const char* armature;
    bool loops;           // loop setting of the first movement
    double minW, maxW, minH, maxH;  // setup-pose size in points
};

// Sizes: stations must cover the bench (six places 160 x 78 apart) without leaving
// the workbench; the badge sits on a card; the glows sit behind icons and rays.
const ArmatureCase kArmatures[] = {
    {"Wo_shou_si_0910", "Wo_shou_si_0910", "Wo_sou_shi", true, 180, 340, 120, 260},
    {"juanshousi_dh_lv1", "juanshousi_dh", "Part/juanshousidhlv_1", true, 180, 340, 120, 260},
    {"juanshousi_dh_lv2", "juanshousi_dh", "Part/juanshousidhlv_2", true, 180, 340, 120, 260},
    {"juanshousi_dh_lv3", "juanshousi_dh", "Part/juanshousidhlv_3", true, 180, 340, 120, 260},
    {"Jjianguodonghua1s", "Jjianguodonghua1s", "jianguodonghua1SA", true, 180, 340, 120, 260},
    {"Kaojiadonghua", "Kaojiadonghua", "kaoludonghuaA", true, 180, 340, 120, 260},
    {"Soushidaodonghua", "Soushidaodonghua", "SoushidaodonghuaA", true, 180, 340, 100, 260},
    {"KXdonghua2", "KXdonghua2", "Part/kaoxiang", true, 180, 340, 120, 280},
    {"Yyanwudonghua_1007new", "Yyanwudonghua_1007new", "yanwudonghua", false, 150, 400, 60, 250},
    {"New donghua_1007", "New donghua_1007", "new!", true, 50, 160, 30, 110},
    {"yindaodonghua", "yindaodonghua", "yindaodonghua", true, 50, 200, 60, 220},
    {"Shanguangdonghua_1007", "Shanguangdonghua_1007", "shanguang", true, 120, 320, 120, 320},
    {"Guangquan_1008", "Guangquan_1008", "guangxiaodonghua", true, 120, 320, 120, 320},
    {"Shanliang_1008", "Shanliang_1008", "shanliang", true, 120, 320, 120, 320},
    {"hezidonghua_1015", "hezidonghua_1015", "hezidonghua_1015", true, 70, 220, 70, 220},
    {"Shoushihezixiao_1109", "Shoushihezixiao_1109", "hezidonghua5x_1015_xiao", true, 40, 140, 40, 140},
};

struct Rect {
    int x, y, w, h;
};

// Returns the frame rectangles by name and passes the image name back through texture. If the file
// does not load, the map is empty and texture is left untouched, so callers should check the map
// first.
std::map<std::string, Rect> readFrameList(const fs::path& path, std::string& texture) {
    std::map<std::string, Rect> frames;
    tinyxml2::XMLDocument doc;
    if (doc.LoadFile(path.string().c_str()) != tinyxml2::XML_SUCCESS) return frames;
    auto* root = doc.FirstChildElement("plist")->FirstChildElement("dict");
    for (auto* key = root->FirstChildElement("key"); key; key = key->NextSiblingElement("key")) {
        // A plist dictionary is a flat run of key and value siblings, so the value is the element
        // right after its key, whatever its type.
        auto* value = key->NextSiblingElement();
        if (std::string(key->GetText()) == "frames") {
            for (auto* fk = value->FirstChildElement("key"); fk; fk = fk->NextSiblingElement("key")) {
                auto* fd = fk->NextSiblingElement("dict");
                for (auto* k = fd->FirstChildElement("key"); k; k = k->NextSiblingElement("key")) {
                    if (std::string(k->GetText()) != "frame") continue;
                    Rect r{};
                    // The rectangle is stored as text: "{{2,4},{100,50}}" gives x 2, y 4, w 100, h
                    // 50. Since r starts zeroed, numbers that do not parse remain 0.
                    std::sscanf(k->NextSiblingElement()->GetText(), "{{%d,%d},{%d,%d}}", &r.x, &r.y, &r.w, &r.h);
                    frames[fk->GetText()] = r;
                }
            }
        } else if (std::string(key->GetText()) == "metadata") {
            for (auto* k = value->FirstChildElement("key"); k; k = k->NextSiblingElement("key"))
                if (std::string(k->GetText()) == "textureFileName") texture = k->NextSiblingElement()->GetText();
        }
    }
    return frames;
}

struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // x' = a x + c y + tx, y' = b x + d y + ty
    // The result applies local first and this second, so the parent must be on the left. With a
    // parent scaled by 2 at tx 10 and a child at tx 5, the child lands at 2 * 5 + 10 = 20.
    Affine then(const Affine& local) const {           // this * local
        return {a * local.a + c * local.b, b * local.a + d * local.b, a * local.c + c * local.d,
                b * local.c + d * local.d, a * local.tx + c * local.ty + tx, b * local.tx + d * local.ty + ty};
    }
};

TEST(ArmatureFiles, EachArmatureIsWholeMovesAndFitsItsPlace) {
    for (const ArmatureCase& c : kArmatures) {
        SCOPED_TRACE(c.armature);
        fs::path gl = kResources / "gl";
        std::string textureName;
        auto frames = readFrameList(gl / (std::string(c.texture) + ".plist"), textureName);
        ASSERT_FALSE(frames.empty());
        EXPECT_EQ(textureName, std::string(c.texture) + ".png");
        auto [tw, th] = pngSize(gl / textureName);
        std::string prefix = std::string(c.texture) + "_";
        for (const auto& [name, r] : frames) {
            // Searching backwards from position 0 can match at the very start and nowhere else, so
            // this tests that the frame name begins with the texture name and an underscore.
            EXPECT_EQ(name.rfind(prefix, 0), 0u) << name;
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= tw && r.y + r.h <= th) << name;
        }

        tinyxml2::XMLDocument doc;
        ASSERT_EQ(doc.LoadFile((gl / (std::string(c.xml) + ".xml")).string().c_str()), tinyxml2::XML_SUCCESS);
        // Points into doc, which owns the elements, so it is valid for this pass of the outer loop
        // and no longer.
        tinyxml2::XMLElement* arm = nullptr;
        for (auto* a = doc.FirstChildElement("armatureData")->FirstChildElement("armature"); a;
             a = a->NextSiblingElement("armature"))
            if (std::string(a->Attribute("name")) == c.armature) arm = a;
        ASSERT_NE(arm, nullptr);

        // bones: parents come first, frames exist; the setup pose's bounding box
        std::map<std::string, Affine> world;
        // The limits start inverted so that the first corner replaces all four. An armature that
        // shows no frame keeps a width of -2e9 and fails the minimum size.
        double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
        for (auto* b = arm->FirstChildElement("bone"); b; b = b->NextSiblingElement("bone")) {
            std::string name = b->Attribute("name");
            const char* parent = b->Attribute("parent");
            Affine base;
            if (parent) {
                // World transforms are built in one pass, so a parent has to be present already.
                // Without this check, world[parent] would insert an identity transform and the
                // child would be placed wrongly without notice.
                ASSERT_TRUE(world.count(parent)) << name << " has parent " << parent << " not defined before it";
                base = world[parent];
            }
            double r = b->DoubleAttribute("r", 0) * M_PI / 180, sx = b->DoubleAttribute("sx", 1),
                   sy = b->DoubleAttribute("sy", 1);
            // Angles are in degrees, and a positive one turns clockwise when y points up: r = 90
            // with sx = 1 sends (1, 0) to (0, -1). Absent attributes fall back to no rotation,
            // unit scale and no shift.
            Affine local{std::cos(r) * sx, -std::sin(r) * sx, std::sin(r) * sy, std::cos(r) * sy,
                         b->DoubleAttribute("x", 0), b->DoubleAttribute("y", 0)};
            world[name] = base.then(local);
            std::string frame = b->Attribute("frame") ? b->Attribute("frame") : "";
            // A bone without a picture adds nothing to the box, but its transform has been stored
            // above because child bones may build on it.
            if (frame.empty()) continue;
            ASSERT_TRUE(frames.count(frame)) << name << " shows " << frame;
            const Rect& fr = frames[frame];
            for (int corner = 0; corner < 4; ++corner) {
                // The picture is centred on its bone. Bit 0 of corner picks the right side and bit
                // 1 the side of larger y. All four corners are needed because of rotation: a 100 x
                // 50 picture turned by 90 degrees covers 50 x 100.
                double px = (corner & 1 ? 0.5 : -0.5) * fr.w, py = (corner & 2 ? 0.5 : -0.5) * fr.h;
                const Affine& m = world[name];
                double wx = m.a * px + m.c * py + m.tx, wy = m.b * px + m.d * py + m.ty;
                x0 = std::min(x0, wx), x1 = std::max(x1, wx), y0 = std::min(y0, wy), y1 = std::max(y1, wy);
            }
        }
        EXPECT_GE(x1 - x0, c.minW);
        EXPECT_LE(x1 - x0, c.maxW);
        EXPECT_GE(y1 - y0, c.minH);
        EXPECT_LE(y1 - y0, c.maxH);

        // movements: the first has the loop setting the screens rely on; keys are in
        // order and in range; several bones really move
        auto* mov = arm->FirstChildElement("movement");
        ASSERT_NE(mov, nullptr);
        // The default of -1 matches neither setting, so a movement without a loop attribute fails
        // even where no looping is expected.
        EXPECT_EQ(mov->IntAttribute("loop", -1), c.loops ? 1 : 0);
        int duration = mov->IntAttribute("duration", 0);
        EXPECT_GT(duration, 1);
        EXPECT_GT(mov->IntAttribute("fps", 0), 0);
        int movingBones = 0;
        for (auto* t = mov->FirstChildElement("track"); t; t = t->NextSiblingElement("track")) {
            ASSERT_TRUE(world.count(t->Attribute("bone"))) << t->Attribute("bone");
            // Starting at -1 allows a first key at frame 0, while a key without an f attribute
            // reads as -1 and fails. The strict comparison also refuses two keys on the same
            // frame.
            int last = -1;
            // Collects, per attribute, the different texts found over the keys of this track. An
            // attribute that a key leaves out is not recorded.
            std::map<std::string, std::set<std::string>> values;
            for (auto* k = t->FirstChildElement("key"); k; k = k->NextSiblingElement("key")) {
                int f = k->IntAttribute("f", -1);
                EXPECT_GT(f, last) << t->Attribute("bone");
                EXPECT_LE(f, duration);
                last = f;
                for (const char* attr : {"x", "y", "sx", "sy", "r", "a", "frame"})
                    if (k->Attribute(attr)) values[attr].insert(k->Attribute(attr));
                // An empty frame name is accepted without a lookup; a name that is given must
                // exist in the plist.
                if (k->Attribute("frame") && *k->Attribute("frame")) {
                    EXPECT_TRUE(frames.count(k->Attribute("frame"))) << k->Attribute("frame");
                }
            }
            bool moves = false;
            // One attribute with two different values is enough: x values 0, 0, 5 leave two
            // entries, so the bone moves. A track that repeats the same pose in all its keys does
            // not count.
            for (const auto& [attr, set] : values) moves = moves || set.size() > 1;
            movingBones += moves;
        }
        // Of the tracks in the first movement, at least two must change something, so a still
        // picture or a single moving part is not accepted as an animation.
        EXPECT_GE(movingBones, 2);
    }
}

}  // namespace
