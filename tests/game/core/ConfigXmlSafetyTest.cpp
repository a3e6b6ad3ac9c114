// The save store when things go wrong: the first start written in one go,
// batches that reach the file all or not at all, writes that fail (full
// disk, read-only directory), the backup of the previous save, saves that
// cannot be read, and older saves written by other layouts.

#include <sys/stat.h>
#include <unistd.h>

#include <tinyxml2.h>

#include <cerrno>
#include <string>

#include "SaveDirFixture.h"
#include "core/SaveFile.h"

namespace {

using kelbotest::SaveDirTest;

std::string textOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

class ConfigXmlSafetyTest : public SaveDirTest {
protected:
    void TearDown() override {
        // A directory put in place of a file is removed with the rest.
        ::chmod(savePath().c_str(), 0644);
        SaveDirTest::TearDown();
    }
    // The value of group/key in the file at `path` as the game reads it.
    static int fileValue(const std::string& path, const char* group, const char* key) {
        tinyxml2::XMLDocument doc;
        if (doc.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS) return -999;
        const tinyxml2::XMLElement* g = doc.RootElement()->FirstChildElement(group);
        const char* v = g ? g->Attribute(key) : nullptr;
        if (!v) return 0;
        std::string text = v;
        return std::atoi(ConfigXml::read(text).c_str());
    }
    static int count(const std::string& text, const std::string& what) {
        int n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }
    static std::string ingredientKey(int n) { return "ingredients_" + std::to_string(n); }
};

TEST_F(ConfigXmlSafetyTest, FirstStartIsOneWriteOfTheCompleteSave) {
    EXPECT_EQ(ConfigXml::getProp("gEnd", "end"), 1);
    EXPECT_EQ(ConfigXml::fileWrites(), 1);
    EXPECT_EQ(fileValue(savePath(), "gEnd", "end"), 1);
    EXPECT_EQ(fileValue(savePath(), "gMoney", "money"), 200);
    EXPECT_EQ(fileValue(savePath(), "gUpgradeKitchen", "upgradeKitchen_7"), 1);
    EXPECT_FALSE(std::filesystem::exists(ConfigXml::backupPath()));
}

// A first start on a disk that is full leaves no file at all (never one
// without its end mark), plays on with the defaults, and writes the whole
// save once the disk takes it.
TEST_F(ConfigXmlSafetyTest, FirstStartOnAFullDiskLeavesNoHalfSave) {
    SaveFile::failWritesWith(ENOSPC);
    testing::internal::CaptureStderr();
    EXPECT_EQ(ConfigXml::getProp("gMoney", "money"), 200);
    EXPECT_EQ(ConfigXml::getProp("gEnd", "end"), 1);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(std::filesystem::exists(savePath()));
    EXPECT_TRUE(ConfigXml::hasUnsavedChanges());
    EXPECT_NE(said.find(savePath()), std::string::npos) << said;
    EXPECT_NE(said.find("No space left on device"), std::string::npos) << said;

    SaveFile::failWritesWith(0);
    testing::internal::CaptureStderr();
    ConfigXml::setProp("gCash", "cash", "2", false);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(fileValue(savePath(), "gEnd", "end"), 1);
    EXPECT_EQ(fileValue(savePath(), "gMoney", "money"), 200);
    EXPECT_EQ(fileValue(savePath(), "gCash", "cash"), 2);
}

struct WriteFailureCase {
    const char* name;
    int injected;              // errno the writer is made to fail with; 0 = a real failure
    const char* expectedText;  // in the message
};

TEST_F(ConfigXmlSafetyTest, FailedWritesKeepTheValuesSayItOnceAndAreRetried) {
    const WriteFailureCase cases[] = {
        {"full disk", ENOSPC, "No space left on device"},
        {"read-only directory", EROFS, "Read-only file system"},
        {"temporary name taken by a directory", 0, "Is a directory"},
    };
    for (const WriteFailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        kelbotest::resetGameSingletons();
        std::filesystem::remove_all(savePath());
        ASSERT_EQ(ConfigXml::getProp("gMoney", "money"), 200);
        if (c.injected)
            SaveFile::failWritesWith(c.injected);
        else
            std::filesystem::create_directory(savePath() + ".tmp");

        testing::internal::CaptureStderr();
        ConfigXml::setProp("gMoney", "money", "300", false);
        ConfigXml::setProp("gCash", "cash", "5", false);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(ConfigXml::getProp("gMoney", "money"), 300);
        EXPECT_EQ(ConfigXml::getProp("gCash", "cash"), 5);
        EXPECT_TRUE(ConfigXml::hasUnsavedChanges());
        EXPECT_EQ(fileValue(savePath(), "gMoney", "money"), 200);
        EXPECT_EQ(count(said, "cannot write the save"), 1) << said;
        EXPECT_NE(said.find(savePath()), std::string::npos) << said;
        EXPECT_NE(said.find(c.expectedText), std::string::npos) << said;

        SaveFile::failWritesWith(0);
        std::filesystem::remove_all(savePath() + ".tmp");
        testing::internal::CaptureStderr();
        ConfigXml::setProp("gPower", "power", "3", false);
        EXPECT_NE(testing::internal::GetCapturedStderr().find("written again"), std::string::npos);
        EXPECT_FALSE(ConfigXml::hasUnsavedChanges());
        EXPECT_EQ(fileValue(savePath(), "gMoney", "money"), 300);
        EXPECT_EQ(fileValue(savePath(), "gCash", "cash"), 5);
        EXPECT_EQ(fileValue(savePath(), "gPower", "power"), 3);
    }
}

TEST_F(ConfigXmlSafetyTest, TheBackupHoldsTheSaveAsItWasBeforeTheLastWrite) {
    ConfigXml::getProp("gMoney", "money");
    for (int v = 1; v <= 3; ++v) {
        const std::string before = saveText();
        ConfigXml::setProp("gMoney", "money", std::to_string(v).c_str(), false);
        EXPECT_EQ(textOf(ConfigXml::backupPath()), before) << v;
        EXPECT_EQ(fileValue(savePath(), "gMoney", "money"), v);
    }
    // The backup is a file of its own, not the save under a second name.
    ConfigXml::setProp("gCash", "cash", "9", false);
    EXPECT_EQ(fileValue(ConfigXml::backupPath(), "gCash", "cash"), 0);
    EXPECT_FALSE(std::filesystem::exists(ConfigXml::backupPath() + ".tmp"));
}

// A save replaced behind the store's back is not taken as the backup: the
// backup keeps the last content the store knew to be good.
TEST_F(ConfigXmlSafetyTest, ASaveChangedByOthersIsNotKeptAsTheBackup) {
    ConfigXml::getProp("gMoney", "money");
    ConfigXml::setProp("gMoney", "money", "300", false);
    const std::string good = saveText();
    writeSave("garbage written by something else");
    ConfigXml::setProp("gMoney", "money", "400", false);
    EXPECT_EQ(textOf(ConfigXml::backupPath()), good);
    EXPECT_EQ(fileValue(savePath(), "gMoney", "money"), 400);
}

struct DamageCase {
    const char* name;
    void (*damage)(const std::string& path);
};

const DamageCase kDamages[] = {
    {"truncated",
     [](const std::string& path) {
         const std::string text = textOf(path);
         std::ofstream(path, std::ios::binary | std::ios::trunc) << text.substr(0, text.size() / 2);
     }},
    {"empty", [](const std::string& path) { std::ofstream(path, std::ios::binary | std::ios::trunc); }},
    {"not XML", [](const std::string& path) { std::ofstream(path, std::ios::binary | std::ios::trunc) << "\x01\x02"; }},
    {"a directory",
     [](const std::string& path) {
         std::filesystem::remove(path);
         std::filesystem::create_directory(path);
     }},
    {"no read permission", [](const std::string& path) { ::chmod(path.c_str(), 0); }},
};

// The save as it is on the disk, to prove it is never written over.
std::string snapshot(const std::string& path) {
    if (std::filesystem::is_directory(path)) return "<a directory>";
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return "<absent>";
    return std::to_string(st.st_mode) + ":" + textOf(path);
}

TEST_F(ConfigXmlSafetyTest, AnUnreadableSaveIsLeftAsItIsAndTheBackupPlaysOn) {
    for (const DamageCase& c : kDamages) {
        SCOPED_TRACE(c.name);
        // Root reads a file whatever its mode: that case cannot fail here.
        if (std::string(c.name) == "no read permission" && ::geteuid() == 0) continue;
        kelbotest::resetGameSingletons();
        std::filesystem::remove_all(savePath());
        std::filesystem::remove(ConfigXml::backupPath());
        ConfigXml::getProp("gMoney", "money");
        ConfigXml::setProp("gMoney", "money", "300", false);
        ConfigXml::setProp("gMoney", "money", "400", false);  // the backup now holds 300
        c.damage(savePath());
        const std::string damaged = snapshot(savePath());

        kelbotest::resetGameSingletons();
        testing::internal::CaptureStderr();
        EXPECT_EQ(ConfigXml::getProp("gMoney", "money"), 300);
        EXPECT_EQ(ConfigXml::getProp("gEnd", "end"), 1);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(savePath()), std::string::npos) << said;
        EXPECT_NE(said.find(ConfigXml::backupPath()), std::string::npos) << said;
        EXPECT_NE(said.find("cannot be read"), std::string::npos) << said;

        // Progress goes on in the backup; the damaged save is never touched.
        ConfigXml::setProp("gMoney", "money", "500", false);
        EXPECT_FALSE(ConfigXml::hasUnsavedChanges());
        EXPECT_EQ(snapshot(savePath()), damaged);
        kelbotest::resetGameSingletons();
        testing::internal::CaptureStderr();
        EXPECT_EQ(ConfigXml::getProp("gMoney", "money"), 500);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(snapshot(savePath()), damaged);
        ::chmod(savePath().c_str(), 0644);
    }
}

TEST_F(ConfigXmlSafetyTest, AnUnreadableSaveWithoutBackupReadsZeroAndIsSaid) {
    writeSave("<config><gMoney money=");
    testing::internal::CaptureStderr();
    EXPECT_EQ(ConfigXml::getProp("gMoney", "money"), 0);
    EXPECT_EQ(ConfigXml::getProp("gEnd", "end"), 0);
    ConfigXml::setProp("gMoney", "money", "300", false);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(count(said, "cannot be read"), 1) << said;
    EXPECT_NE(said.find(savePath()), std::string::npos) << said;
    EXPECT_EQ(saveText(), "<config><gMoney money=");
    EXPECT_FALSE(std::filesystem::exists(ConfigXml::backupPath()));
}

TEST_F(ConfigXmlSafetyTest, ABatchWritesOnceAtTheEndOfTheOutermostBatch) {
    ConfigXml::getProp("gMoney", "money");
    const std::string before = saveText();
    const int writes = ConfigXml::fileWrites();
    {
        ConfigXml::Batch outer;
        {
            ConfigXml::Batch inner;
            for (int n = 100; n <= 238; ++n) ConfigXml::setProp("gIngredients", ingredientKey(n).c_str(), "3", false);
        }
        // Read after write inside the batch; nothing on the disk yet.
        EXPECT_EQ(ConfigXml::getProp("gIngredients", "ingredients_238"), 3);
        ConfigXml::setProp("gUseStar", "useStar", "0", false);
        ConfigXml::setProp("gMoney", "money", "1", false);
        EXPECT_EQ(saveText(), before);
        EXPECT_EQ(ConfigXml::fileWrites(), writes);
    }
    EXPECT_EQ(ConfigXml::fileWrites(), writes + 1);
    for (int n = 100; n <= 238; ++n) EXPECT_EQ(fileValue(savePath(), "gIngredients", ingredientKey(n).c_str()), 3) << n;
    EXPECT_EQ(fileValue(savePath(), "gMoney", "money"), 1);
}

TEST_F(ConfigXmlSafetyTest, ABatchWhoseWriteFailsReachesTheFileWholeAtTheNextWrite) {
    ConfigXml::getProp("gMoney", "money");
    const std::string before = saveText();
    SaveFile::failWritesWith(ENOSPC);
    testing::internal::CaptureStderr();
    ConfigXml::beginBatch();
    for (int n = 100; n <= 238; ++n) ConfigXml::setProp("gIngredients", ingredientKey(n).c_str(), "2", false);
    EXPECT_FALSE(ConfigXml::endBatch());
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(saveText(), before);
    EXPECT_EQ(ConfigXml::getProp("gIngredients", "ingredients_150"), 2);

    SaveFile::failWritesWith(0);
    testing::internal::CaptureStderr();
    ConfigXml::setProp("gCash", "cash", "1", false);
    testing::internal::GetCapturedStderr();
    for (int n = 100; n <= 238; ++n) EXPECT_EQ(fileValue(savePath(), "gIngredients", ingredientKey(n).c_str()), 2) << n;
}

// Saves in another layout (as other writers or hand edits leave them) load,
// and the first write gives the file exactly as tinyxml2 prints it.
TEST_F(ConfigXmlSafetyTest, AnOlderSaveLoadsAndIsWrittenAsTinyxml2PrintsIt) {
    std::string older = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<config>";
    for (const char* group : strElmArr) {
        older += std::string("<") + group;
        if (std::string(group) == "gMoney") older += " money='" + ConfigXml::save("250") + "'";
        if (std::string(group) == "gEnd") older += " end=\"" + ConfigXml::save("1") + "\"";
        older += "></" + std::string(group) + ">";
    }
    older += "</config>";
    writeSave(older);
    EXPECT_EQ(ConfigXml::getProp("gMoney", "money"), 250);
    ConfigXml::setProp("gMoney", "money", "251", false);

    tinyxml2::XMLDocument reference;
    ASSERT_EQ(reference.Parse(older.data(), older.size()), tinyxml2::XML_SUCCESS);
    reference.RootElement()->FirstChildElement("gMoney")->SetAttribute("money", ConfigXml::save("251").c_str());
    tinyxml2::XMLPrinter printer;
    reference.Print(&printer);
    EXPECT_EQ(saveText(), std::string(printer.CStr()));
    EXPECT_EQ(textOf(ConfigXml::backupPath()), older);
}

}  // namespace
