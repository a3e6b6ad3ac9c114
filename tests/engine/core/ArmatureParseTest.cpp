// Reading skeleton XML: the data of a good file, and every kind of damage
// that must make a file register nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/ArmatureDataManager.h"
#include "engine/core/FileUtils.h"
#include "tests/engine/core/ArmatureTestData.h"

using namespace engine;

namespace {

// Changes the first match only. The check on the search matters: without it, a pattern that no
// longer occurs would return the good text unchanged, and a damage case would blame the parser. It
// is an EXPECT because ASSERT cannot be used in a function that returns a value.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << "test text lacks: " << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

}  // namespace

TEST(ArmatureParse, GoodFileGivesBonesMovementsAndResolvedKeys) {
    std::vector<ArmatureDataPtr> arms;
    // Starts with some text so that the check below shows a successful parse clears the message.
    std::string error = "untouched";
    ASSERT_TRUE(parseArmatureXml(kelbotest::kCookXml, arms, &error)) << error;
    EXPECT_TRUE(error.empty());
    ASSERT_EQ(arms.size(), 1u);
    const ArmatureData& a = *arms[0];
    EXPECT_EQ(a.name, "cook");

    ASSERT_EQ(a.bones.size(), 2u);
    EXPECT_EQ(a.bones[0].name, "body");
    EXPECT_EQ(a.bones[0].parent, -1);
    EXPECT_EQ(a.bones[0].z, 1);
    EXPECT_EQ(a.bones[0].setup.frame, "t_body.png");
    // A parent is stored as an index into bones, and -1 marks a bone without one. The parent has
    // to be listed before its child.
    EXPECT_EQ(a.bones[1].parent, 0);
    EXPECT_EQ(a.bones[1].setup.x, 30);
    // Left-out setup values take their defaults.
    EXPECT_EQ(a.bones[1].setup.sx, 1);
    EXPECT_EQ(a.bones[1].setup.sy, 1);
    EXPECT_EQ(a.bones[1].setup.r, 0);
    EXPECT_EQ(a.bones[1].setup.a, 255);

    ASSERT_EQ(a.movements.size(), 2u);
    const MovementData& wave = a.movements[0];
    EXPECT_EQ(wave.name, "wave");
    EXPECT_EQ(wave.duration, 24);
    EXPECT_EQ(wave.fps, 24);
    EXPECT_TRUE(wave.loop);
    EXPECT_FALSE(a.movements[1].loop);
    EXPECT_EQ(a.movementIndex("pop"), 1);
    EXPECT_EQ(a.movementIndex("nope"), -1);

    // There is one track per bone, in the order of bones, even where the movement does not key
    // that bone. A bone index can therefore be used directly as a track index.
    ASSERT_EQ(wave.tracks.size(), 2u);
    EXPECT_TRUE(wave.tracks[1].empty());  // the hand is not keyed in "wave"
    const auto& keys = wave.tracks[0];
    ASSERT_EQ(keys.size(), 3u);
    // Key 0 names no frame: it keeps the setup frame. Key 12 leaves sy out: it keeps key 0's.
    EXPECT_EQ(keys[0].pose.frame, "t_body.png");
    EXPECT_EQ(keys[1].frame, 12);
    EXPECT_EQ(keys[1].pose.frame, "t_body2.png");
    // sx changes at this key but sy is left out, so sy stays 1: each value carries over on its
    // own.
    EXPECT_EQ(keys[1].pose.sy, 1);
    EXPECT_EQ(keys[1].pose.r, 90);
    EXPECT_EQ(keys[2].pose.frame, "t_body.png");
}

TEST(ArmatureParse, LeftOutKeyValuesCarryFromThePreviousKey) {
    // The first key sets nothing and takes the whole setup pose. The second changes x and the
    // frame. The third changes only the opacity and must keep x = 1 and f2.png from the key before
    // it, not return to the setup's 5 and f1.png.
    const char* xml = R"(<armatureData><armature name="a">
        <bone name="b" frame="f1.png" x="5" y="6" sx="2" sy="3" r="10" a="100"/>
        <movement name="m" duration="4" fps="4" loop="0"><track bone="b">
          <key f="0"/><key f="2" x="1" frame="f2.png"/><key f="4" a="0"/>
        </track></movement></armature></armatureData>)";
    std::vector<ArmatureDataPtr> arms;
    ASSERT_TRUE(parseArmatureXml(xml, arms));
    const auto& keys = arms[0]->movements[0].tracks[0];
    struct Expect {
        float x, y, sx, sy, r, a;
        const char* frame;
    } expected[] = {{5, 6, 2, 3, 10, 100, "f1.png"}, {1, 6, 2, 3, 10, 100, "f2.png"}, {1, 6, 2, 3, 10, 0, "f2.png"}};
    // An ASSERT, because the loop below indexes three keys.
    ASSERT_EQ(keys.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const BonePose& p = keys[i].pose;
        EXPECT_EQ(p.x, expected[i].x);
        EXPECT_EQ(p.y, expected[i].y);
        EXPECT_EQ(p.sx, expected[i].sx);
        EXPECT_EQ(p.sy, expected[i].sy);
        EXPECT_EQ(p.r, expected[i].r);
        EXPECT_EQ(p.a, expected[i].a);
        EXPECT_EQ(p.frame, expected[i].frame);
    }
}

TEST(ArmatureParse, PoseBetweenKeysIsLinearAndFramesChangeAtKeys) {
    std::vector<ArmatureDataPtr> arms;
    ASSERT_TRUE(parseArmatureXml(kelbotest::kCookXml, arms));
    const ArmatureData& a = *arms[0];
    const MovementData& wave = a.movements[0];
    // Keys lie at frames 0, 12 and 24. Frame 6 is half-way, so opacity is (255 + 55) / 2 = 155.
    // Frame 11.5 is 11.5 / 12 of the way, so opacity is 255 - 200 * 0.958333 = 63.33, while the
    // picture is still the earlier key's: pictures switch at a key and are never blended.
    struct Case {
        double f;
        float x, y, sx, r, a;
        const char* frame;
    } cases[] = {
        {-3, 0, 0, 1, 0, 255, "t_body.png"},  // before the first key: the first key
        {0, 0, 0, 1, 0, 255, "t_body.png"},
        {6, 6, -3, 1.5f, 45, 155, "t_body.png"},
        {11.5, 11.5f, -5.75f, 1.958333f, 86.25f, 63.333333f, "t_body.png"},
        {12, 12, -6, 2, 90, 55, "t_body2.png"},
        {18, 6, -3, 1.5f, 45, 155, "t_body2.png"},
        {24, 0, 0, 1, 0, 255, "t_body.png"},
        {30, 0, 0, 1, 0, 255, "t_body.png"},  // after the last key
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.f);
        // The time is in movement frames and may be fractional. Times outside the keys are held at
        // the nearest key and do not wrap round, even though this movement loops; wrapping is left
        // to the caller.
        BonePose p = wave.poseAt(a.bones, 0, c.f);
        EXPECT_NEAR(p.x, c.x, 1e-4);
        EXPECT_NEAR(p.y, c.y, 1e-4);
        EXPECT_NEAR(p.sx, c.sx, 1e-4);
        EXPECT_NEAR(p.r, c.r, 1e-3);
        EXPECT_NEAR(p.a, c.a, 1e-3);
        EXPECT_EQ(p.frame, c.frame);
    }
    // An unkeyed bone holds its setup pose throughout.
    BonePose hand = wave.poseAt(a.bones, 1, 7);
    EXPECT_EQ(hand.x, 30);
    EXPECT_EQ(hand.frame, "t_hand.png");
}

TEST(ArmatureParse, SeveralArmaturesInOneFileAndTracksNamingAnyBone) {
    // The second armature's track names a bone that is declared after the movement, so track names
    // can be matched only once all bones are read. Both armatures also have a movement "m", as
    // movement names need to be unique only within their armature.
    const char* xml = R"(<armatureData>
      <armature name="one"><bone name="b"/><movement name="m" duration="1" fps="1" loop="1"/></armature>
      <armature name="two">
        <movement name="m" duration="2" fps="1" loop="0"><track bone="late"><key f="1"/></track></movement>
        <bone name="late" frame=""/>
      </armature>
    </armatureData>)";
    std::vector<ArmatureDataPtr> arms;
    std::string error;
    ASSERT_TRUE(parseArmatureXml(xml, arms, &error)) << error;
    ASSERT_EQ(arms.size(), 2u);
    EXPECT_EQ(arms[0]->name, "one");
    EXPECT_EQ(arms[1]->name, "two");
    EXPECT_EQ(arms[1]->bones[0].setup.frame, "");
    // The only key sits at frame 1 of 2: a track need not start at 0 or reach the movement's end.
    EXPECT_EQ(arms[1]->movements[0].tracks[0].size(), 1u);
}

TEST(ArmatureParse, DamagedFilesRegisterNothingAndAreRecorded) {
    // Nearly every case below is this good text with one thing changed, so a refusal can be put
    // down to that change.
    const std::string good = kelbotest::kCookXml;
    // Several rows sit right at a limit. A key at 10 is accepted with a duration of 10, so 11 is
    // the first one refused. Changing key 24 to 6 gives the order 0, 12, 6, and changing 12 to 0
    // gives a repeat; key frames must strictly rise. 1e400 does not fit a double, while 1e30 does
    // and is still refused, so numbers have a range limit too. The wrong-root row renames both
    // tags, which keeps the XML well-formed and leaves the name as the only fault.
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"truncated", good.substr(0, good.size() / 2)},
        {"not xml", "armature cook"},
        {"wrong root",
         replaced(replaced(good, "<armatureData version=\"1\">", "<skeleton>"), "</armatureData>", "</skeleton>")},
        {"word for a number", replaced(good, "x=\"30\"", "x=\"thirty\"")},
        {"number with trailing junk", replaced(good, "x=\"30\"", "x=\"30px\"")},
        {"overflowing number", replaced(good, "x=\"30\"", "x=\"1e400\"")},
        {"not a number", replaced(good, "x=\"30\"", "x=\"nan\"")},
        {"huge number", replaced(good, "x=\"30\"", "x=\"1e30\"")},
        {"opacity above 255", replaced(good, "a=\"55\"", "a=\"300\"")},
        {"negative opacity", replaced(good, "a=\"55\"", "a=\"-1\"")},
        {"fractional z", replaced(good, "z=\"1\"", "z=\"1.5\"")},
        {"missing parent", replaced(good, "parent=\"body\"", "parent=\"arm\"")},
        {"parent after the bone", replaced(good, "<bone name=\"body\" frame=\"t_body.png\" x=\"0\" y=\"0\" z=\"1\"/>",
                                           "<bone name=\"body\" parent=\"hand\" frame=\"t_body.png\" z=\"1\"/>")},
        {"bone is its own parent", replaced(good, "parent=\"body\"", "parent=\"hand\"")},
        {"bone twice", replaced(good, "name=\"hand\"", "name=\"body\"")},
        {"bone without a name", replaced(good, "name=\"hand\"", "name=\"\"")},
        {"armature without a name", replaced(good, "name=\"cook\"", "")},
        {"track of an unknown bone", replaced(good, "track bone=\"hand\"", "track bone=\"foot\"")},
        {"track without a bone", replaced(good, "track bone=\"hand\"", "track")},
        {"two tracks of one bone",
         replaced(good, "<track bone=\"hand\">", "<track bone=\"hand\"><key f=\"0\"/></track><track bone=\"hand\">")},
        {"key after the duration", replaced(good, "key f=\"10\"", "key f=\"11\"")},
        {"negative key frame", replaced(good, "key f=\"0\" sx=\"0\"", "key f=\"-1\" sx=\"0\"")},
        {"key frames decreasing", replaced(good, "key f=\"24\"", "key f=\"6\"")},
        {"key frame repeated", replaced(good, "key f=\"12\"", "key f=\"0\"")},
        {"key without a frame number", replaced(good, "key f=\"10\"", "key")},
        {"fractional key frame", replaced(good, "key f=\"10\"", "key f=\"9.5\"")},
        {"track without keys",
         replaced(good, "<key f=\"0\" sx=\"0\" sy=\"0\"/>\n        <key f=\"10\" sx=\"1\" sy=\"1\"/>", "")},
        {"zero duration", replaced(good, "duration=\"10\"", "duration=\"0\"")},
        {"no duration", replaced(good, "duration=\"10\"", "")},
        {"zero fps", replaced(good, "fps=\"10\"", "fps=\"0\"")},
        {"no fps", replaced(good, "fps=\"10\"", "")},
        {"loop is 2", replaced(good, "loop=\"0\"", "loop=\"2\"")},
        {"loop is a word", replaced(good, "loop=\"0\"", "loop=\"no\"")},
        {"movement without a name", replaced(good, "name=\"pop\"", "")},
        {"armature twice",
         good.substr(0, good.find("</armatureData>")) +
             good.substr(good.find("<armature name"), good.find("</armatureData>") - good.find("<armature name")) +
             "</armatureData>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<ArmatureDataPtr> arms;
        // A leftover entry from the caller must not survive a failed parse, or it could be taken
        // for a result.
        arms.push_back(std::make_shared<ArmatureData>());  // must be cleared
        std::string error;
        EXPECT_FALSE(parseArmatureXml(c.text, arms, &error));
        EXPECT_TRUE(arms.empty());
        EXPECT_FALSE(error.empty());

        // Resetting for each case makes the counts below belong to this case alone; otherwise the
        // missing list would grow with every row.
        ArmatureDataManager::reset();
        FileUtils::reset();
        auto* m = ArmatureDataManager::getInstance();
        // Hands the text over directly, without a file on disk, to show that the manager refuses
        // exactly what the parser refuses.
        EXPECT_FALSE(m->addArmatureFileContent("", "", "gl/bad.xml", c.text));
        EXPECT_EQ(m->getArmatureCount(), 0u);
        EXPECT_FALSE(m->isFileRegistered("gl/bad.xml"));
        const auto& missing = FileUtils::getInstance()->getMissingResources();
        // One damaged file must leave exactly one record. It is an ASSERT because the next line
        // reads that entry.
        ASSERT_EQ(missing.size(), 1u);
        // rfind with position 0 tests whether the entry starts with the file name; a reason may
        // follow it.
        EXPECT_EQ(missing[0].rfind("gl/bad.xml", 0), 0u) << missing[0];
    }
    // The last case leaves its record in the singletons, so they are cleared for the tests that
    // run later in the same process.
    ArmatureDataManager::reset();
    FileUtils::reset();
}
