// File lookup through the search paths, and where the save lives when
// nobody says: the XDG data folder.

#include "engine/core/FileUtils.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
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

// Sets or clears an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        const char* old = std::getenv(name);
        hadOld_ = old != nullptr;
        if (old) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (hadOld_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    bool hadOld_ = false;
    std::string old_;
};

TEST_F(FileUtilsTest, TheSaveFolderFollowsXdgDataHomeUnlessSet) {
    struct Case {
        const char* xdg;
        const char* home;
        std::string expected;
    } cases[] = {
        {"/tmp/xdg", "/home/ann", "/tmp/xdg/kelbo/"},
        {"/tmp/xdg/", "/home/ann", "/tmp/xdg/kelbo/"},
        {nullptr, "/home/ann", "/home/ann/.local/share/kelbo/"},
        {"", "/home/ann", "/home/ann/.local/share/kelbo/"},
        // A relative XDG_DATA_HOME is invalid and ignored.
        {"relative/data", "/home/ann", "/home/ann/.local/share/kelbo/"},
    };
    for (const Case& c : cases) {
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        FileUtils::reset();
        EXPECT_EQ(FileUtils::getInstance()->getWritablePath(), c.expected) << (c.xdg ? c.xdg : "(unset)");
        // A folder given on the command line wins.
        FileUtils::getInstance()->setWritablePath("/srv/kelbo-data");
        EXPECT_EQ(FileUtils::getInstance()->getWritablePath(), "/srv/kelbo-data/");
    }
    FileUtils::reset();
}

}  // namespace
