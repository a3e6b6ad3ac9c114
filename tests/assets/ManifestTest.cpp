// Every resource named in assets/manifest/*.txt exists in the built resource folder:
// atlas frames are in their set's frame list, whose texture is a valid KLBT container,
// and loose files are present (PNG files decode to their stated size).
#include <gtest/gtest.h>
#include <tinyxml2.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The checkers return an error text, empty for valid input, instead of asserting. The same
// functions can therefore judge the built resources and the damaged samples made in memory. For
// the built resources, manifest lines become entries, and the set name in an entry leads through a
// cache to its parsed frame list and texture size, against which the frames are compared.
const fs::path kManifestDir = fs::path(KELBO_SOURCE_DIR) / "assets" / "manifest";
const fs::path kResources = fs::path(KELBO_RESOURCE_DIR);

// A file that cannot be opened gives an empty string, not an exception; the checkers then report
// it as too short, without a signature or not well-formed.
std::string readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Does no bounds check, so the caller must know that at + 3 lies inside the string. The cast to
// uint8_t comes before widening because char may be signed: a byte of 0x80 or more would otherwise
// spread ones into the higher bytes.
uint32_t le32(const std::string& b, size_t at) {
  return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
         uint32_t(uint8_t(b[at + 3])) << 24;
}

// The PNG counterpart of le32, with the same precondition: bytes 00 00 01 00 read as 256.
uint32_t be32(const std::string& b, size_t at) {
  return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 | uint32_t(uint8_t(b[at + 2])) << 8 |
         uint32_t(uint8_t(b[at + 3]));
}

// Inflates a whole zlib stream; nullopt when it is not one or does not end where the data ends.
std::optional<std::string> inflateAll(const std::string& data, size_t limit) {
  // Zeroed fields make zlib use its default allocator and start with no input.
  z_stream zs{};
  if (inflateInit(&zs) != Z_OK) return std::nullopt;
  std::string out;
  char buf[1 << 16];
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  zs.avail_in = uInt(data.size());
  int rc = Z_OK;
  // All input is handed over at once, so inflate returns Z_OK while it makes progress,
  // Z_STREAM_END at the end of the stream, and an error code when the data is damaged or stops
  // early.
  while (rc == Z_OK) {
    zs.next_out = reinterpret_cast<Bytef*>(buf);
    zs.avail_out = sizeof buf;
    rc = inflate(&zs, Z_NO_FLUSH);
    out.append(buf, sizeof buf - zs.avail_out);
    // Bounds memory when the data expands far beyond what is expected, to at most one buffer over
    // the limit. If the last buffer also ends the stream, the overlong output is still returned,
    // so callers compare the size themselves.
    if (out.size() > limit) break;
  }
  // Input left over after the end of the stream means trailing bytes, which count as an error.
  bool whole = rc == Z_STREAM_END && zs.avail_in == 0;
  inflateEnd(&zs);
  if (!whole) return std::nullopt;
  return out;
}

struct Texture {
  uint32_t width = 0, height = 0;
};

// Checks a KLBT texture container; returns an error text, empty when it is valid.
std::string checkTexture(const std::string& b, Texture& tex) {
  // Must come first: the header reads below reach up to byte 19.
  if (b.size() < 20) return "shorter than the 20-byte header";
  if (b.compare(0, 4, "KLBT") != 0) return "magic is not KLBT";
  if ((uint8_t(b[4]) | uint8_t(b[5]) << 8) != 1) return "version is not 1";
  if ((uint8_t(b[6]) | uint8_t(b[7]) << 8) != 0) return "pixel format is not 0 (RGBA8888)";
  // The size is stored before it is checked, so after an error the caller's texture may hold zeros
  // or an out-of-range size.
  tex.width = le32(b, 8);
  tex.height = le32(b, 12);
  if (tex.width < 1 || tex.width > 8192 || tex.height < 1 || tex.height > 8192) return "size out of 1..8192";
  uint32_t n = le32(b, 16);
  // Widened before adding so that, with a 64-bit size_t, a length near the 32-bit maximum cannot
  // wrap round and match a small file.
  if (size_t(n) + 20 != b.size()) return "payload length does not match the file";
  // Four bytes a pixel: 3 x 2 needs 24. The size check above keeps this product at 256 MiB or
  // less.
  size_t want = size_t(tex.width) * tex.height * 4;
  auto pixels = inflateAll(b.substr(20), want);
  if (!pixels) return "payload is not one complete zlib stream";
  if (pixels->size() != want) return "payload does not inflate to width * height * 4 bytes";
  return {};
}

// w and h are the frame's upright size; a rotated frame occupies h by w in the texture, so users
// have to swap them.
struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  bool rotated = false;
};

// error keeps only the last problem found, and frames can be filled even when error is set.
struct FrameList {
  std::string error;  // empty when the frame list parsed
  std::string textureFile;
  std::map<std::string, Rect> frames;
};

// Reads the value element following <key>name</key> in a plist <dict>.
const tinyxml2::XMLElement* dictValue(const tinyxml2::XMLElement* dict, const char* name) {
  // Looks only at direct children, so keys of nested dictionaries are not found by mistake. A null
  // dict gives null, which lets lookups be chained without checks between them.
  for (auto* k = dict ? dict->FirstChildElement("key") : nullptr; k; k = k->NextSiblingElement("key")) {
    if (k->GetText() && std::strcmp(k->GetText(), name) == 0) return k->NextSiblingElement();
  }
  return nullptr;
}

// Punctuation is skipped, so "{{2,3},{40,50}}" gives 2, 3, 40, 50. Null gives an empty list, and a
// decimal such as 1.5 splits into two numbers; the caller's count of four catches both.
std::vector<int> numbers(const char* text) {
  std::vector<int> out;
  std::string s = text ? text : "";
  std::regex num("-?\\d+");
  for (auto it = std::sregex_iterator(s.begin(), s.end(), num); it != std::sregex_iterator(); ++it)
    out.push_back(std::stoi(it->str()));
  return out;
}

FrameList parseFrameList(const std::string& xml) {
  FrameList fl;
  tinyxml2::XMLDocument doc;
  if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
    fl.error = "not well-formed XML";
    return fl;
  }
  auto* root = doc.FirstChildElement("plist");
  auto* top = root ? root->FirstChildElement("dict") : nullptr;
  auto* frames = dictValue(top, "frames");
  auto* meta = dictValue(top, "metadata");
  if (!frames || std::strcmp(frames->Name(), "dict") != 0 || !meta) {
    fl.error = "no frames or metadata dictionary";
    return fl;
  }
  auto* format = dictValue(meta, "format");
  // Does not return: the frames are still read, so that tests can look them up even in a list with
  // the wrong format.
  if (!format || !format->GetText() || std::string(format->GetText()) != "2") fl.error = "metadata format is not 2";
  auto* tex = dictValue(meta, "textureFileName");
  fl.textureFile = tex && tex->GetText() ? tex->GetText() : "";
  for (auto* k = frames->FirstChildElement("key"); k; k = k->NextSiblingElement("key")) {
    auto* d = k->NextSiblingElement("dict");
    // A missing dictionary, a missing "frame" key and an empty value all end as a list that is not
    // four long. Past the check below, d is therefore known to be non-null.
    auto r = numbers(d && dictValue(d, "frame") ? dictValue(d, "frame")->GetText() : nullptr);
    if (!k->GetText() || r.size() != 4) {
      fl.error = "a frame entry without a {{x,y},{w,h}} rectangle";
      continue;
    }
    auto* rot = dictValue(d, "rotated");
    // A plist boolean is the element's name, <true/> or <false/>, not its text. An absent
    // "rotated" key counts as false, and a repeated frame name keeps the last rectangle.
    fl.frames[k->GetText()] = Rect{r[0], r[1], r[2], r[3], rot && std::strcmp(rot->Name(), "true") == 0};
  }
  return fl;
}

// Checks a PNG file: signature, IHDR, and that the IDAT data inflates to the image's rows.
std::string checkPng(const std::string& b) {
  static const char sig[] = "\x89PNG\r\n\x1a\n";
  // 33 bytes are the 8-byte signature plus a whole IHDR chunk: 4 length, 4 type, 13 data and 4
  // CRC.
  if (b.size() < 33 || b.compare(0, 8, std::string(sig, 8)) != 0) return "no PNG signature";
  size_t at = 8;
  uint32_t w = 0, h = 0;
  int depth = 0, colour = 0, interlace = 0;
  std::string idat;
  bool ended = false;
  // 12 is the size of a chunk without data: length, type and CRC. A shorter remainder ends the
  // loop and shows up as a missing IEND.
  while (at + 12 <= b.size()) {
    uint32_t len = be32(b, at);
    // Has to precede the CRC and data reads, which trust len.
    if (at + 12 + size_t(len) > b.size()) return "a chunk runs past the end of the file";
    std::string type = b.substr(at + 4, 4);
    // The CRC covers type and data but not the length field, hence the start at + 4 and the size
    // len + 4. The stored value follows the data, at + 8 + len.
    uint32_t crc = uint32_t(crc32(0, reinterpret_cast<const Bytef*>(b.data() + at + 4), len + 4));
    if (crc != be32(b, at + 8 + len)) return "bad CRC in chunk " + type;
    if (type == "IHDR") {
      // Chunk data starts at + 8: width and height take four bytes each, then come depth and
      // colour type, and interlace is the 13th byte, at + 20.
      w = be32(b, at + 8);
      h = be32(b, at + 12);
      depth = uint8_t(b[at + 16]);
      colour = uint8_t(b[at + 17]);
      interlace = uint8_t(b[at + 20]);
    } else if (type == "IDAT") {
      // One zlib stream may be split over several IDAT chunks, so the pieces are joined first and
      // inflated together after the loop.
      idat += b.substr(at + 8, len);
    } else if (type == "IEND") {
      ended = true;
      break;
    }
    at += 12 + len;
  }
  if (w == 0 || h == 0) return "zero or missing image size";
  if (!ended) return "no IEND chunk";
  // Samples per pixel by PNG colour type; type 3 has one because a pixel is a palette index.
  static const std::map<int, int> channels{{0, 1}, {2, 3}, {3, 1}, {4, 2}, {6, 4}};
  if (!channels.count(colour)) return "unknown colour type";
  if (interlace != 0) return {};  // interlaced rows are not checked for size
  // Bits are rounded up to whole bytes, then one byte is added for the filter type that starts
  // each row. A 1 x 1 grey image of depth 8 has rows of 2 bytes; one 10 pixels wide at depth 1 has
  // rows of 3.
  size_t row = (size_t(w) * channels.at(colour) * depth + 7) / 8 + 1;
  auto rows = inflateAll(idat, row * h);
  if (!rows || rows->size() != row * h) return "image data does not inflate to its rows";
  return {};
}

// manifest and line serve the failure messages, with lines counted from 1. A "file" entry leaves
// set empty, and a "set" entry leaves name empty.
struct Entry {
  std::string manifest;
  int line = 0;
  std::string kind, set, name;  // name: the frame name or the file path
};

// Stripping \r makes manifests with Windows line ends parse the same. A blank string needs the
// separate case because substr would throw on npos.
std::string trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r");
  size_t b = s.find_last_not_of(" \t\r");
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// Parses one manifest text; malformed lines go to `errors`.
std::vector<Entry> parseManifest(const std::string& name, const std::string& text, std::vector<std::string>& errors) {
  std::vector<Entry> out;
  std::istringstream in(text);
  std::string raw;
  int n = 0;
  while (std::getline(in, raw)) {
    ++n;
    std::string line = trim(raw);
    if (line.empty() || line[0] == '#') continue;
    Entry e{name, n, "", "", ""};
    // Only the first space separates, so file paths may contain spaces, as "sound/Customer
    // Appears.mp3" does. Without a space the whole line is the kind and the rest is empty.
    size_t sp = line.find(' ');
    e.kind = line.substr(0, sp);
    std::string rest = sp == std::string::npos ? "" : trim(line.substr(sp + 1));
    if (e.kind == "file") {
      e.name = rest;
    } else if (e.kind == "set") {
      e.set = rest;
    } else if (e.kind == "frame") {
      size_t sp2 = rest.find(' ');
      // Set names end at the first space, while frame names may contain more. With one word only,
      // both fields stay empty and the check below reports the line.
      if (sp2 != std::string::npos) {
        e.set = rest.substr(0, sp2);
        e.name = trim(rest.substr(sp2 + 1));
      }
    } else {
      errors.push_back(name + ":" + std::to_string(n) + ": unknown entry kind '" + e.kind + "'");
      continue;
    }
    // A set must be a single word; files and frames need a name, and frames a set as well.
    bool ok = (e.kind == "set" ? !e.set.empty() && e.set.find(' ') == std::string::npos : !e.name.empty()) &&
              (e.kind != "frame" || !e.set.empty());
    if (!ok) {
      errors.push_back(name + ":" + std::to_string(n) + ": malformed '" + line + "'");
      continue;
    }
    out.push_back(e);
  }
  return out;
}

struct Manifests {
  std::vector<std::string> files;
  std::vector<Entry> entries;
  std::vector<std::string> errors;
};

const Manifests& manifests() {
  // Built on the first call and shared by the tests afterwards, so the manifests are read once per
  // run.
  static Manifests m = [] {
    Manifests r;
    // Iterating a missing folder would throw; skipping it leaves files empty, which
    // ManifestFilesExistAndEveryLineParses reports.
    if (fs::is_directory(kManifestDir)) {
      for (auto& f : fs::directory_iterator(kManifestDir))
        if (f.path().extension() == ".txt") r.files.push_back(f.path().filename().string());
    }
    // Directory order is unspecified; sorting keeps the order of the messages the same between
    // runs.
    std::sort(r.files.begin(), r.files.end());
    for (auto& f : r.files) {
      auto part = parseManifest(f, readBytes(kManifestDir / f), r.errors);
      r.entries.insert(r.entries.end(), part.begin(), part.end());
    }
    return r;
  }();
  return m;
}

struct AtlasSet {
  std::string error;  // empty when frame list and texture are both valid
  Texture texture;
  FrameList list;
};

// Loads a set on first use and remembers it, failures included, so a large texture is inflated
// once however many frames name it. The returned reference stays valid because later insertions do
// not move a std::map's elements.
const AtlasSet& atlasSet(const std::string& name) {
  static std::map<std::string, AtlasSet> cache;
  auto it = cache.find(name);
  if (it != cache.end()) return it->second;
  AtlasSet s;
  fs::path plist = kResources / "pvr" / (name + ".plist");
  fs::path tex = kResources / "pvr" / (name + ".pvr.ccz");
  if (!fs::exists(plist)) {
    s.error = "missing " + plist.string();
  } else if (!fs::exists(tex)) {
    s.error = "missing " + tex.string();
  } else {
    // The list is kept even if the texture turns out bad, so a set with an error can still have
    // frames. Only the first problem in the order below becomes the error.
    s.list = parseFrameList(readBytes(plist));
    std::string texErr = checkTexture(readBytes(tex), s.texture);
    if (!s.list.error.empty())
      s.error = plist.string() + ": " + s.list.error;
    else if (!texErr.empty())
      s.error = tex.string() + ": " + texErr;
    else if (s.list.textureFile != name + ".pvr.ccz")
      s.error = plist.string() + ": textureFileName is '" + s.list.textureFile + "'";
  }
  return cache.emplace(name, std::move(s)).first->second;
}

// Caps the message: 41 items print 40 and "... and 1 more".
std::string listFirst(const std::vector<std::string>& items, size_t n = 40) {
  std::string out;
  for (size_t i = 0; i < items.size() && i < n; ++i) out += "\n  " + items[i];
  if (items.size() > n) out += "\n  ... and " + std::to_string(items.size() - n) + " more";
  return out;
}

std::string zlibOf(const std::string& raw) {
  // compressBound gives the worst-case size; compress2 then sets n to the bytes really written,
  // and the resize cuts off the rest.
  uLongf n = compressBound(uLong(raw.size()));
  std::string out(n, '\0');
  compress2(reinterpret_cast<Bytef*>(out.data()), &n, reinterpret_cast<const Bytef*>(raw.data()), uLong(raw.size()), 9);
  out.resize(n);
  return out;
}

// Builds a container with the little-endian layout that checkTexture reads. The size is not
// compared with the payload, so a test can make the two disagree; the length field does match the
// payload passed in. magic must have at least four characters.
std::string klbt(uint32_t w, uint32_t h, const std::string& payload, const char* magic = "KLBT", int version = 1) {
  std::string b(magic, 4);
  auto put16 = [&](int v) { b += char(v & 255), b += char(v >> 8 & 255); };
  auto put32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) b += char(v >> (8 * i) & 255);
  };
  put16(version);
  put16(0);
  put32(w);
  put32(h);
  put32(uint32_t(payload.size()));
  return b + payload;
}

// ---------------------------------------------------------------- the checkers themselves

TEST(ManifestCheckers, TextureContainerIsRejectedWhenAnyFieldIsWrong) {
  std::string good = zlibOf(std::string(3 * 2 * 4, '\x7f'));
  Texture t;
  EXPECT_EQ(checkTexture(klbt(3, 2, good), t), "");
  EXPECT_EQ(t.width, 3u);
  EXPECT_EQ(t.height, 2u);
  // The samples aim at different checks. For example, 4 x 2 needs 32 bytes while the payload
  // inflates to 24, and the last sample gives its length explicitly because the literal contains
  // zero bytes.
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"bad magic", klbt(3, 2, good, "KLBX")},
      {"bad version", klbt(3, 2, good, "KLBT", 2)},
      {"zero width", klbt(0, 2, good)},
      {"too wide", klbt(9000, 2, good)},
      {"payload for another size", klbt(4, 2, good)},
      {"truncated payload", klbt(3, 2, good).substr(0, 30)},
      {"payload not zlib", klbt(3, 2, std::string(good.size(), 'x'))},
      {"header only", std::string("KLBT\x01\x00\x00\x00", 8)},
  };
  for (auto& c : cases) EXPECT_NE(checkTexture(c.bytes, t), "") << c.what;
}

TEST(ManifestCheckers, FrameListParsesFramesAndRejectsBrokenOnes) {
  const char* xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>a.png</key><dict><key>frame</key><string>{{2,3},{40,50}}</string><key>rotated</key><false/></dict>
    <key>b.png</key><dict><key>frame</key><string>{{44,3},{10,20}}</string><key>rotated</key><true/></dict>
  </dict>
  <key>metadata</key><dict><key>format</key><integer>2</integer>
    <key>textureFileName</key><string>x.pvr.ccz</string></dict>
</dict></plist>)";
  FrameList fl = parseFrameList(xml);
  EXPECT_EQ(fl.error, "");
  EXPECT_EQ(fl.textureFile, "x.pvr.ccz");
  ASSERT_EQ(fl.frames.size(), 2u);
  EXPECT_EQ(fl.frames["a.png"].x, 2);
  EXPECT_EQ(fl.frames["a.png"].h, 50);
  EXPECT_FALSE(fl.frames["a.png"].rotated);
  EXPECT_TRUE(fl.frames["b.png"].rotated);
  // count is used because operator[] would insert the missing frame.
  EXPECT_EQ(fl.frames.count("c.png"), 0u);
  // The first text has unclosed tags and fails in the XML parser; the next is well-formed but
  // lacks the metadata dictionary.
  EXPECT_NE(parseFrameList("<plist><dict>").error, "");
  EXPECT_NE(parseFrameList("<plist><dict><key>frames</key><dict/></dict></plist>").error, "");
}

TEST(ManifestCheckers, ManifestLinesParseAndMalformedOnesAreReported) {
  std::vector<std::string> errors;
  auto entries = parseManifest("m.txt",
                               "# comment\n\nframe game_ui cloth.png\nfile sound/Customer Appears.mp3\nset pause\n"
                               "frame lonely\nimage x.png\nset\n",
                               errors);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].set, "game_ui");
  EXPECT_EQ(entries[0].name, "cloth.png");
  EXPECT_EQ(entries[1].name, "sound/Customer Appears.mp3");
  EXPECT_EQ(entries[2].set, "pause");
  // The three are a frame without a name, an unknown kind and a set without a name; the comment
  // and the blank line are not errors.
  EXPECT_EQ(errors.size(), 3u) << listFirst(errors);
}

TEST(ManifestCheckers, PngCheckFindsDamage) {
  // a 1 x 1 grey PNG
  auto chunk = [](const std::string& type, const std::string& data) {
    // Writes the length big-endian, then type and data, then the CRC over those two, in the order
    // checkPng reads them.
    std::string c;
    for (int i = 3; i >= 0; --i) c += char(data.size() >> (8 * i) & 255);
    std::string body = type + data;
    uint32_t crc = uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size())));
    c += body;
    for (int i = 3; i >= 0; --i) c += char(crc >> (8 * i) & 255);
    return c;
  };
  // The explicit 13 is needed because the literal starts with a zero byte and would otherwise
  // become an empty string.
  std::string ihdr("\0\0\0\1\0\0\0\1\x08\0\0\0\0", 13);
  std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) +
                    chunk("IDAT", zlibOf(std::string("\0\x80", 2))) + chunk("IEND", "");
  EXPECT_EQ(checkPng(png), "");
  // An IEND chunk has no data, so it is exactly the last 12 bytes.
  EXPECT_NE(checkPng(png.substr(0, png.size() - 12)), "");  // no IEND
  std::string badCrc = png;
  // The IHDR CRC lies at bytes 29 to 32 (8 + 4 + 4 + 13 = 29), so this flips a bit in the stored
  // CRC and leaves the header fields intact.
  badCrc[30] ^= 1;
  EXPECT_NE(checkPng(badCrc), "");
  // The stream is complete but holds 1 byte where the single row needs 2, so only the size
  // comparison can reject it.
  std::string shortRows = std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) +
                          chunk("IDAT", zlibOf(std::string("\0", 1))) + chunk("IEND", "");
  EXPECT_NE(checkPng(shortRows), "");
  EXPECT_NE(checkPng("GIF89a"), "");
}

// ---------------------------------------------------------------- the built resources

TEST(Manifest, ManifestFilesExistAndEveryLineParses) {
  const auto& m = manifests();
  ASSERT_FALSE(m.files.empty()) << "no manifest in " << kManifestDir;
  EXPECT_NE(std::find(m.files.begin(), m.files.end(), "images_ui.txt"), m.files.end());
  EXPECT_TRUE(m.errors.empty()) << listFirst(m.errors);
  // a frame listed twice for the same set is a slip in the manifest
  std::set<std::pair<std::string, std::string>> seen;
  std::vector<std::string> dups;
  // The key is set and name together, across all manifests: the same frame name in two different
  // sets is allowed.
  for (auto& e : m.entries)
    if (e.kind == "frame" && !seen.insert({e.set, e.name}).second)
      dups.push_back(e.manifest + ":" + std::to_string(e.line) + " " + e.set + " " + e.name);
  EXPECT_TRUE(dups.empty()) << listFirst(dups);
}

TEST(Manifest, EveryAtlasSetHasAValidFrameListAndTexture) {
  std::set<std::string> sets;
  // Frame entries contribute their set too, so a set needs no "set" line of its own to be checked.
  for (auto& e : manifests().entries)
    if (e.kind != "file") sets.insert(e.set);
  ASSERT_FALSE(sets.empty());
  std::vector<std::string> bad;
  for (auto& s : sets)
    if (!atlasSet(s).error.empty()) bad.push_back(s + ": " + atlasSet(s).error);
  EXPECT_TRUE(bad.empty()) << bad.size() << " of " << sets.size() << " sets are broken:" << listFirst(bad);
}

TEST(Manifest, EveryFrameIsInItsSetAndInsideItsTexture) {
  std::vector<std::string> missing, outside;
  size_t frames = 0;
  for (auto& e : manifests().entries) {
    if (e.kind != "frame") continue;
    ++frames;
    const AtlasSet& s = atlasSet(e.set);
    // A set whose files are absent has an empty list, so its frames are all reported as missing
    // here.
    auto it = s.list.frames.find(e.name);
    if (it == s.list.frames.end()) {
      missing.push_back(e.set + " " + e.name + "  (" + e.manifest + ":" + std::to_string(e.line) + ")");
      continue;
    }
    const Rect& r = it->second;
    // A rotated frame lies on its side: one of 10 x 20 at x 44 covers 20 across and ends at 64.
    int w = r.rotated ? r.h : r.w, h = r.rotated ? r.w : r.h;
    // Frames of a set with an error are listed as well, since its texture size may be unset or
    // wrong.
    if (!s.error.empty() || r.w <= 0 || r.h <= 0 || r.x < 0 || r.y < 0 || r.x + w > int(s.texture.width) ||
        r.y + h > int(s.texture.height))
      outside.push_back(e.set + " " + e.name);
  }
  // Without this the test would pass when the manifests hold no frames at all.
  EXPECT_GT(frames, 0u);
  EXPECT_TRUE(missing.empty()) << missing.size() << " of " << frames << " frames are missing:" << listFirst(missing);
  EXPECT_TRUE(outside.empty()) << "frames outside their texture:" << listFirst(outside);
}

TEST(Manifest, EveryLooseFileExistsAndPngsDecode) {
  std::vector<std::string> bad;
  size_t files = 0;
  for (auto& e : manifests().entries) {
    if (e.kind != "file") continue;
    ++files;
    fs::path p = kResources / e.name;
    // The overloads taking an error code do not throw, so a missing file becomes a line in the
    // report and the loop goes on.
    std::error_code ec;
    if (!fs::is_regular_file(p, ec) || fs::file_size(p, ec) == 0) {
      bad.push_back(e.name + ": missing or empty  (" + e.manifest + ":" + std::to_string(e.line) + ")");
      continue;
    }
    // The comparison is case-sensitive; files with another extension are checked only for being
    // present and non-empty.
    if (p.extension() == ".png") {
      std::string err = checkPng(readBytes(p));
      if (!err.empty()) bad.push_back(e.name + ": " + err);
    }
  }
  EXPECT_GT(files, 0u);
  EXPECT_TRUE(bad.empty()) << listFirst(bad);
}

}  // namespace
