// Every generated picture, sound and font passes the engine's check for
// damaged files: the check lists no whole resource as missing.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/ResourceCheck.h"

namespace {

namespace fs = std::filesystem;
using engine::ResourceCheck;

// Walks the whole resource tree, so a new picture, sound or font is checked without being listed
// here. Files with other extensions are skipped.
TEST(WholeFiles, EveryGeneratedPictureSoundAndFontPassesTheDamageCheck) {
    int checked[3] = {0, 0, 0};
    for (const auto& entry : fs::recursive_directory_iterator(KELBO_RESOURCE_DIR)) {
        if (!entry.is_regular_file()) continue;
        std::string ext = entry.path().extension().string();
        // Lower-casing lets ".PNG" count as ".png". The cast matters because std::tolower is
        // undefined for negative char values.
        for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
        ResourceCheck::Kind kind;
        if (ext == ".png")
            kind = ResourceCheck::Kind::Image;
        else if (ext == ".mp3")
            kind = ResourceCheck::Kind::Sound;
        else if (ext == ".ttf")
            kind = ResourceCheck::Kind::Font;
        else
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // EXPECT rather than ASSERT lets the walk go on, so one run names each damaged file by its
        // path.
        EXPECT_EQ(ResourceCheck::damage(kind, bytes), "") << entry.path();
        ++checked[int(kind)];
    }
    // These floors make the test fail when the walk finds too few files, where the loop alone
    // would pass without checking anything.
    EXPECT_GT(checked[0], 50);
    EXPECT_GT(checked[1], 20);
    EXPECT_GE(checked[2], 2);
}

}  // namespace
