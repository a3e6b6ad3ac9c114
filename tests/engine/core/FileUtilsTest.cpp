// File lookup through the search paths.

#include "engine/core/FileUtils.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;
using engine::FileUtils;

namespace {

// Works in a temporary folder made the current directory, so that search
// paths can be given relative to it, as `--resources build/resources` is.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::reset();
        base_ = fs::temp_directory_path() / ("kelbo_fileutils_" + std::to_string(::getpid()));
        fs::create_directories(base_ / "res" / "sub");
        std::ofstream(base_ / "res" / "sub" / "a.txt") << "alpha";
        old_ = fs::current_path();
        fs::current_path(base_);
    }
    void TearDown() override {
        fs::current_path(old_);
        FileUtils::reset();
        std::error_code ec;
        fs::remove_all(base_, ec);
    }
    fs::path base_, old_;
};

TEST_F(FileUtilsTest, ANameResolvedThroughARelativeSearchPathReadsBack) {
    for (bool added : {false, true}) {
        SCOPED_TRACE(added ? "addSearchPath" : "setSearchPaths");
        FileUtils::reset();
        FileUtils* fu = FileUtils::getInstance();
        if (added)
            fu->addSearchPath("res");
        else
            fu->setSearchPaths({"res"});
        const std::string full = fu->fullPathForFilename("sub/a.txt");
        ASSERT_FALSE(full.empty());
        // Readers are handed resolved names (the text table, bitmap fonts).
        EXPECT_EQ(fu->fullPathForFilename(full), full);
        EXPECT_EQ(fu->getStringFromFile(full), "alpha");
        EXPECT_EQ(fu->getStringFromFile("sub/a.txt"), "alpha");
        // The folder stays the one named when the current directory changes.
        fs::current_path(old_);
        EXPECT_EQ(fu->getStringFromFile("sub/a.txt"), "alpha");
        fs::current_path(base_);
    }
}

}  // namespace
