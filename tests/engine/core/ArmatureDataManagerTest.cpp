// Registering armature file sets from disk: frames into the cache, armatures
// by name, shared frame lists, replacement and removal.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/ArmatureDataManager.h"
#include "engine/core/FileUtils.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/TextureCache.h"
#include "engine/render/Image.h"
#include "tests/engine/core/ArmatureTestData.h"

using namespace engine;

namespace {

// One skeleton per kitchenware level, all drawing from the same frame list.
std::string levelXml(int level) {
    // Both levels define "roll", and its bone's x equals the level, so a test can tell whose
    // version is current. The second name, such as "roll_lv1", belongs to one file alone and shows
    // whether that file is registered.
    return "<armatureData version=\"1\"><armature name=\"roll\">"
           "<bone name=\"mat\" frame=\"t_body.png\" x=\"" +
           std::to_string(level) +
           "\"/>"
           "<movement name=\"go\" duration=\"4\" fps=\"4\" loop=\"1\"/></armature>"
           "<armature name=\"roll_lv" +
           std::to_string(level) +
           "\"><bone name=\"b\"/></armature>"
           "</armatureData>";
}

// Gives each test its own temporary directory with a picture, its frame list, and good, per-level
// and broken skeletons. The managers are process-wide singletons, so they are reset both before
// and after each test.
class ArmatureFiles : public ::testing::Test {
protected:
    void SetUp() override {
        reset();
        char tmpl[] = "/tmp/kelbo_armature_XXXXXX";
        // mkdtemp writes the final name over the X's in place, so tmpl must be a writable array
        // and not a pointer to a literal.
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        std::filesystem::create_directories(dir_ + "/gl");
        std::vector<uint8_t> png;
        ASSERT_TRUE(imagecodec::encodePNG(kelbotest::testImage(), png));
        write("gl/set.png", std::string(png.begin(), png.end()));
        write("gl/set.plist", kelbotest::frameListXml("set.png"));
        write("gl/set.xml", kelbotest::kCookXml);
        write("gl/set_lv1.xml", levelXml(1));
        write("gl/set_lv2.xml", levelXml(2));
        // The first 200 characters only: the text breaks off before its elements are closed, so it
        // is not well-formed XML.
        write("gl/broken.xml", std::string(kelbotest::kCookXml).substr(0, 200));
        // The tests can then use short names such as "gl/set.png", and those names, not the
        // temporary path, serve as keys in the caches.
        FileUtils::getInstance()->setSearchPaths({dir_ + "/"});
    }
    void TearDown() override {
        reset();
        std::filesystem::remove_all(dir_);
    }
    // Works from the users down to what they use: armatures, then frames, then textures, then
    // files. Resetting FileUtils also empties its list of missing resources, on which several
    // checks depend.
    static void reset() {
        ArmatureDataManager::reset();
        SpriteFrameCache::reset();
        TextureCache::reset();
        FileUtils::reset();
    }
    void write(const std::string& name, const std::string& data) {
        // Binary mode keeps the PNG bytes unchanged. The stream is a temporary, so the file is
        // flushed and closed when the statement ends, before a test reads it.
        std::ofstream(dir_ + "/" + name, std::ios::binary) << data;
    }
    // Searches for a part of an entry, because an entry can carry a reason after the name, as in
    // "gl/broken.xml (malformed".
    bool missingContains(const std::string& what) const {
        for (auto& m : FileUtils::getInstance()->getMissingResources())
            if (m.find(what) != std::string::npos) return true;
        return false;
    }
    std::string dir_;
};

TEST_F(ArmatureFiles, RegisteringLoadsFramesAndArmatures) {
    auto* m = ArmatureDataManager::getInstance();
    ASSERT_TRUE(m->addArmatureFileInfo("gl/set.png", "gl/set.plist", "gl/set.xml"));
    EXPECT_TRUE(m->isFileRegistered("gl/set.xml"));
    ASSERT_NE(m->getArmatureData("cook"), nullptr);
    EXPECT_EQ(m->getArmatureData("cook")->movements.size(), 2u);
    auto* frames = SpriteFrameCache::getInstance();
    EXPECT_TRUE(frames->isPlistLoaded("gl/set.plist"));
    SpriteFrame* body = frames->getSpriteFrameByName("t_body.png");
    ASSERT_NE(body, nullptr);
    // A frame with a texture of real width shows that registering loaded the picture too, not just
    // the names in the frame list.
    EXPECT_EQ(body->getTexture()->getPixelsWide(), 64);
    EXPECT_TRUE(FileUtils::getInstance()->getMissingResources().empty());
}

TEST_F(ArmatureFiles, OneArgumentFormFindsTheTextureAndFrameListBesideTheSkeleton) {
    auto* m = ArmatureDataManager::getInstance();
    // With only the skeleton named, the other two paths come from swapping its extension:
    // gl/set.xml leads to gl/set.plist and gl/set.png.
    ASSERT_TRUE(m->addArmatureFileInfo("gl/set.xml"));
    EXPECT_NE(m->getArmatureData("cook"), nullptr);
    EXPECT_TRUE(SpriteFrameCache::getInstance()->isPlistLoaded("gl/set.plist"));
    EXPECT_NE(TextureCache::getInstance()->getTextureForKey("gl/set.png"), nullptr);
}

TEST_F(ArmatureFiles, SkeletonsSharingAFrameListReplaceByNameAndFallBackOnRemoval) {
    auto* m = ArmatureDataManager::getInstance();
    ASSERT_TRUE(m->addArmatureFileInfo("gl/set.png", "gl/set.plist", "gl/set_lv1.xml"));
    ASSERT_TRUE(m->addArmatureFileInfo("gl/set.png", "gl/set.plist", "gl/set_lv2.xml"));
    // Looks the armature up afresh on each call, since the file that supplies "roll" changes
    // during the test. A pointer kept from the first lookup would go on showing the old data.
    auto matX = [&] { return m->getArmatureData("roll")->bones[0].setup.x; };
    EXPECT_EQ(matX(), 2);  // the later file wins
    EXPECT_NE(m->getArmatureData("roll_lv1"), nullptr);
    EXPECT_NE(m->getArmatureData("roll_lv2"), nullptr);
    // Two files with two armatures each give three names, because "roll" is shared and counted
    // once.
    EXPECT_EQ(m->getArmatureCount(), 3u);

    // Registering the first file again makes its armature current again.
    ASSERT_TRUE(m->addArmatureFileInfo("gl/set.png", "gl/set.plist", "gl/set_lv1.xml"));
    EXPECT_EQ(matX(), 1);

    // Removing the current owner falls back to the other file; the shared frames stay.
    m->removeArmatureFileInfo("gl/set_lv1.xml");
    EXPECT_EQ(matX(), 2);
    // This file was registered twice, yet one removal is enough. Registrations are kept per file
    // name and are not counted.
    EXPECT_EQ(m->getArmatureData("roll_lv1"), nullptr);
    // The second level's file was registered with the same frame list, so the list still has a
    // user and must stay.
    EXPECT_TRUE(SpriteFrameCache::getInstance()->hasSpriteFrame("t_body.png"));

    // The last user gone, the frame list goes too.
    m->removeArmatureFileInfo("gl/set_lv2.xml");
    EXPECT_EQ(m->getArmatureData("roll"), nullptr);
    EXPECT_EQ(m->getArmatureCount(), 0u);
    EXPECT_FALSE(SpriteFrameCache::getInstance()->isPlistLoaded("gl/set.plist"));
    EXPECT_FALSE(SpriteFrameCache::getInstance()->hasSpriteFrame("t_body.png"));
    m->removeArmatureFileInfo("gl/set_lv2.xml");  // removing twice is harmless
}

TEST_F(ArmatureFiles, DataKeptByAUserOutlivesItsRemoval) {
    auto* m = ArmatureDataManager::getInstance();
    ASSERT_TRUE(m->addArmatureFileInfo("gl/set.png", "gl/set.plist", "gl/set_lv1.xml"));
    // The pointer shares ownership. Someone still playing an armature can go on reading its data
    // after the file that supplied it has been removed.
    ArmatureDataPtr kept = m->getArmatureData("roll");
    m->removeArmatureFileInfo("gl/set_lv1.xml");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->bones[0].name, "mat");
}

TEST_F(ArmatureFiles, MissingAndBrokenFilesAreRecordedAndRegisterNothing) {
    auto* m = ArmatureDataManager::getInstance();
    EXPECT_FALSE(m->addArmatureFileInfo("gl/none.png", "gl/none.plist", "gl/none.xml"));
    EXPECT_TRUE(missingContains("gl/none.xml"));
    // The picture and frame list are good here, so the refusal comes from the skeleton alone.
    EXPECT_FALSE(m->addArmatureFileInfo("gl/set.png", "gl/set.plist", "gl/broken.xml"));
    EXPECT_TRUE(missingContains("gl/broken.xml (malformed"));
    EXPECT_EQ(m->getArmatureCount(), 0u);
    EXPECT_FALSE(m->isFileRegistered("gl/broken.xml"));

    // A broken file does not disturb what a good one registered before it.
    ASSERT_TRUE(m->addArmatureFileInfo("gl/set.png", "gl/set.plist", "gl/set.xml"));
    // Well-formed XML, but its bone has no name, so the file is refused. It reuses the name "cook"
    // to show that a refused file does not replace the registered armature, which keeps its two
    // bones.
    write("gl/set_again.xml", "<armatureData><armature name=\"cook\"><bone/></armature></armatureData>");
    EXPECT_FALSE(m->addArmatureFileInfo("gl/set.png", "gl/set.plist", "gl/set_again.xml"));
    ASSERT_NE(m->getArmatureData("cook"), nullptr);
    EXPECT_EQ(m->getArmatureData("cook")->bones.size(), 2u);
}

TEST_F(ArmatureFiles, AMissingFrameListStillRegistersTheSkeleton) {
    auto* m = ArmatureDataManager::getInstance();
    // The result reports on the skeleton alone. An absent frame list is recorded as missing but
    // does not make the call fail.
    EXPECT_TRUE(m->addArmatureFileInfo("gl/gone.png", "gl/gone.plist", "gl/set.xml"));
    EXPECT_NE(m->getArmatureData("cook"), nullptr);
    EXPECT_TRUE(missingContains("gl/gone.plist"));
}

}  // namespace
