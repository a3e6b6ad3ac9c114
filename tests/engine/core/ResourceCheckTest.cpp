// Damaged packaged files: a truncated or corrupted picture, sound or font is
// told apart from a whole one, and the engine lists it among the missing
// resources with the reason instead of drawing, playing or writing blanks.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/AudioEngine.h"
#include "engine/core/FileUtils.h"
#include "engine/core/ResourceCheck.h"
#include "engine/core/TextureCache.h"
#include "engine/text/Label.h"

namespace {

namespace fs = std::filesystem;
using engine::ResourceCheck;
using Bytes = std::vector<uint8_t>;

// Two levels of test share one source of bytes, the generated resources under kResources. The
// table test reads a whole file into memory, damages a copy with a function and hands the bytes
// straight to ResourceCheck::damage, then compares the start of the returned reason. The fixture
// test writes shortened copies into a temporary folder, makes it the search path, loads them
// through the texture cache, the audio engine and labels, and reads the outcome from the
// missing-resource list of FileUtils. These engine objects are shared singletons, so the fixture
// resets them before and after each test.
const fs::path kResources = KELBO_RESOURCE_DIR;

// A file that cannot be opened gives an empty vector rather than an error, which is why the table
// test asserts that what it read is not empty.
Bytes readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Takes the bytes by value, so the caller's copy stays whole. The length is capped at the real
// size because resize would otherwise pad with zeros; the cap is also what lets SIZE_MAX mean the
// whole file in place().
Bytes cut(Bytes b, size_t keep) {
    b.resize(std::min(keep, b.size()));
    return b;
}

struct DamageCase {
    const char* name;
    ResourceCheck::Kind kind;
    const char* file;                  // a generated resource
    std::function<Bytes(Bytes)> hurt;  // what happens to it
    const char* reason;                // the start of the reason ("" : whole)
};

TEST(ResourceCheck, TruncatedOrCorruptedFilesAreToldApartFromWholeOnes) {
    using K = ResourceCheck::Kind;
    auto keepHalf = [](Bytes b) { return cut(b, b.size() / 2); };
    auto dropLast = [](Bytes b) { return cut(b, b.size() - 1); };
    auto keep = [](size_t n) { return [n](Bytes b) { return cut(b, n); }; };
    auto same = [](Bytes b) { return b; };
    // Flips a single bit of byte i and leaves the length alone, so only a check of the content can
    // notice. The index is not range-checked: i must lie inside the file.
    auto flipAt = [](size_t i) {
        return [i](Bytes b) {
            b[i] ^= 0x40;
            return b;
        };
    };
    // The end of the third frame of a generated effect (MPEG-1 Layer III frames of
    // 144 * bitrate / rate bytes, one more when padded), and what a cut there reports.
    const Bytes effect = readBytes(kResources / "sound/buttondown.mp3");
    size_t threeFrames = 0;
    // The + 4 stops the walk when less than a frame header is left, which keeps the read of h[2]
    // inside the buffer.
    for (int i = 0; i < 3 && threeFrames + 4 <= effect.size(); ++i) {
        static const int kKbps[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
        static const int kRates[4] = {44100, 48000, 32000, 0};
        const uint8_t* h = &effect[threeFrames];
        // The third header byte holds the bitrate index in its top four bits, the sample-rate
        // index in the next two and the padding flag in bit 1. Both tables hold 0 where an index
        // gives no usable length, and the assertion below ends the test before a rate of 0 could
        // become a divisor.
        const int kbps = kKbps[h[2] >> 4], rate = kRates[(h[2] >> 2) & 3];
        ASSERT_TRUE(kbps && rate) << "no frame header at byte " << threeFrames;
        // Integer division drops the fraction: 128 kbps at 44100 Hz gives 144 * 128000 / 44100 =
        // 417 bytes, or 418 with the padding bit set.
        threeFrames += size_t(144 * kbps * 1000 / rate + ((h[2] >> 1) & 1));
    }
    // Must outlive the table below, which keeps only the c_str() pointer of this string.
    const std::string threeFramesReason =
        "truncated MP3 (" + std::to_string(threeFrames) + " of the " + std::to_string(effect.size());
    // The short cuts follow the file formats. 33 bytes are the 8-byte PNG signature plus the
    // 25-byte IHDR chunk, so each chunk present is complete and only the end is lacking. 20 bytes
    // of a font are its 12-byte header and half of the first 16-byte table record, so the
    // directory itself is cut.
    const DamageCase cases[] = {
        {"whole png", K::Image, "LoadingLogo.png", same, ""},
        {"png cut in half", K::Image, "LoadingLogo.png", keepHalf, "truncated PNG (IDAT chunk"},
        {"png without its last byte", K::Image, "LoadingLogo.png", dropLast, "truncated PNG (no IEND chunk"},
        {"png of signature and header", K::Image, "LoadingLogo.png", keep(33), "truncated PNG (no IEND"},
        {"png with a byte changed", K::Image, "LoadingLogo.png", flipAt(200), "damaged PNG (checksum"},
        {"whole mp3", K::Sound, "sound/buttondown.mp3", same, ""},
        {"whole long mp3", K::Sound, "sound/backgroundMusic.mp3", same, ""},
        {"mp3 cut inside a frame", K::Sound, "sound/backgroundMusic.mp3", keepHalf, "truncated MP3"},
        {"mp3 cut at a frame boundary", K::Sound, "sound/buttondown.mp3", keep(threeFrames), threeFramesReason.c_str()},
        {"mp3 without its last byte", K::Sound, "sound/buttondown.mp3", dropLast, "truncated MP3"},
        {"mp3 of zeros", K::Sound, "sound/buttondown.mp3", [](Bytes b) { return Bytes(b.size(), 0); }, "not an MP3"},
        {"empty mp3", K::Sound, "sound/buttondown.mp3", keep(0), "not an MP3"},
        {"whole ttf", K::Font, "fonts/BRLNSDB.TTF", same, ""},
        {"ttf cut in half", K::Font, "fonts/BRLNSDB.TTF", keepHalf, "truncated font (table"},
        {"ttf of its header", K::Font, "fonts/corbelb.ttf", keep(20), "truncated font (table directory)"},
        {"ttf of zeros", K::Font, "fonts/corbelb.ttf", [](Bytes b) { return Bytes(b.size(), 0); }, "not a TrueType"},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes whole = readBytes(kResources / c.file);
        ASSERT_FALSE(whole.empty()) << c.file;
        const std::string why = ResourceCheck::damage(c.kind, c.hurt(whole));
        // An empty prefix would match any string, so whole files need an exact comparison. The
        // others use rfind at position 0, which can match only at the start and leaves the rest of
        // the message free.
        if (c.reason[0] == '\0')
            EXPECT_EQ(why, "");
        else
            EXPECT_EQ(why.rfind(c.reason, 0), 0u) << why;
    }
}

// The engine with its resources in a temporary folder of copies.
class DamagedResourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
        // pointer to a literal.
        char templ[] = "/tmp/kelbo_damaged_XXXXXX";
        ASSERT_NE(mkdtemp(templ), nullptr);
        dir_ = templ;
        engine::FileUtils::reset();
        engine::TextureCache::reset();
        engine::AudioEngine::reset();
        engine::FileUtils::getInstance()->setSearchPaths({dir_});
    }
    void TearDown() override {
        engine::Label::setFontBackend(nullptr);
        engine::TextureCache::reset();
        engine::AudioEngine::reset();
        engine::FileUtils::reset();
        fs::remove_all(dir_);
    }
    // A copy of a generated resource cut to `keep` bytes, under `name`.
    void place(const char* from, const std::string& name, size_t keep) {
        // A name may carry a folder, as sound/cut.mp3 does, and ofstream creates none. For a plain
        // name such as logo.png the parent is dir_ itself.
        fs::create_directories((fs::path(dir_) / name).parent_path());
        const Bytes b = cut(readBytes(kResources / from), keep);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a loader opens the file.
        std::ofstream(fs::path(dir_) / name, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), b.size());
    }
    const std::vector<std::string>& missing() { return engine::FileUtils::getInstance()->getMissingResources(); }
    bool listed(const std::string& start) {
        for (const std::string& m : missing())
            if (m.rfind(start, 0) == 0) return true;
        return false;
    }
    std::string dir_;
};

TEST_F(DamagedResourceTest, TruncatedPictureSoundAndFontAreListedWithTheirReason) {
    // Each cut length has to be below the size of its source file; otherwise cut() would leave the
    // copy whole and nothing would be listed.
    place("LoadingLogo.png", "logo.png", 5000);
    place("LoadingLogo.png", "whole.png", SIZE_MAX);
    place("sound/buttondown.mp3", "sound/cut.mp3", 700);
    place("sound/buttondown.mp3", "sound/whole.mp3", SIZE_MAX);
    place("fonts/BRLNSDB.TTF", "fonts/cut.ttf", 3000);
    place("fonts/BRLNSDB.TTF", "fonts/whole.ttf", SIZE_MAX);

    EXPECT_EQ(engine::TextureCache::getInstance()->addImage("logo.png"), nullptr);
    EXPECT_NE(engine::TextureCache::getInstance()->addImage("whole.png"), nullptr);
    engine::AudioEngine::getInstance()->playEffect("sound/cut.mp3");
    engine::AudioEngine::getInstance()->playEffect("sound/cut.mp3");  // listed once
    engine::AudioEngine::getInstance()->playEffect("sound/whole.mp3");
    auto label = engine::Label::createWithTTF("text", "fonts/cut.ttf", 20);
    auto good = engine::Label::createWithTTF("text", "fonts/whole.ttf", 20);

    EXPECT_TRUE(listed("logo.png (truncated PNG")) << ::testing::PrintToString(missing());
    EXPECT_TRUE(listed("sound/cut.mp3 (truncated MP3")) << ::testing::PrintToString(missing());
    EXPECT_TRUE(listed("fonts/cut.ttf (truncated font")) << ::testing::PrintToString(missing());
    // One entry for each damaged file: the repeated effect adds no second one, and the three whole
    // copies add none.
    EXPECT_EQ(missing().size(), 3u) << ::testing::PrintToString(missing());
}

}  // namespace
