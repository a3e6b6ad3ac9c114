// The save store: creation with defaults, the scramble, reads after writes,
// missing and broken values, and what a write does to the file.

#include <climits>
#include <tinyxml2.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "SaveDirFixture.h"

namespace {

using kelbotest::SaveDirTest;

// The tests check the store from two sides: through ConfigXml calls, which answer from memory, and
// by parsing the file on disk with tinyxml2, which shows what a write really stored.
class ConfigXmlTest : public SaveDirTest {
protected:
    // The attribute's raw text in the file, or null when it is not there.
    std::string rawAttribute(const char* group, const char* key, bool* found = nullptr) {
        // A fresh document is parsed on each call, so the result is the file as it stands now and
        // owes nothing to what ConfigXml holds in memory.
        tinyxml2::XMLDocument doc;
        // EXPECT rather than ASSERT, because a gtest ASSERT returns without a value and cannot be
        // used in a function that returns a string.
        EXPECT_EQ(doc.LoadFile(savePath().c_str()), tinyxml2::XML_SUCCESS);
        const tinyxml2::XMLElement* root = doc.RootElement();
        const tinyxml2::XMLElement* g = root ? root->FirstChildElement(group) : nullptr;
        const char* v = g ? g->Attribute(key) : nullptr;
        if (found) *found = v != nullptr;
        // An absent attribute and an attribute with no text both come back as an empty string;
        // only the found flag tells them apart.
        return v ? v : "";
    }
};

// The value is what getProp returns, so it is the number after unscrambling and not the text in
// the file.
struct DefaultCase {
    const char* group;
    const char* key;
    int value;
};

TEST_F(ConfigXmlTest, FreshInstallationCreatesTheFileWithItsDefaults) {
    // This must come before any getProp, since the first read is what creates the file.
    EXPECT_FALSE(std::filesystem::exists(savePath()));
    // Kitchenware 1, 6 and 7 start owned, while 2 and 5 stand for those that do not. The power
    // time is the test clock's fixed epoch, so the expected value does not depend on when the test
    // runs.
    const DefaultCase cases[] = {
        {"gMoney", "money", 200},
        {"gPower", "power", 18},
        {"gPowerMax", "powerMax", 18},
        {"gLockLv", "lockLv", 31},
        {"gLevel", "level", 1},
        {"gUpgradeKitchen", "upgradeKitchen_1", 1},
        {"gUpgradeKitchen", "upgradeKitchen_6", 1},
        {"gUpgradeKitchen", "upgradeKitchen_7", 1},
        {"gUpgradeKitchen", "upgradeKitchen_2", 0},
        {"gUpgradeKitchen", "upgradeKitchen_5", 0},
        {"gEnd", "end", 1},
        {"gCash", "cash", 0},
        {"gLevel", "smallLevel", 0},
        {"gPowerTime", "powerTime", int(kelbotest::kTestEpoch)},
    };
    // The first pass of this loop triggers the creation; the later ones read the values it left.
    for (const DefaultCase& c : cases)
        EXPECT_EQ(ConfigXml::getProp(c.group, c.key), c.value) << c.group << "/" << c.key;
    EXPECT_TRUE(std::filesystem::exists(savePath()));
    EXPECT_EQ(dynamicPath, savePath());

    // Yesterday's day number: year count since 1900, month, day - 1.
    const std::tm t = engine::Clock::localTime(kelbotest::kTestEpoch);
    char date[32];
    // The fields are joined as digits and not as a count of days: tm_year 124, March 10 gives
    // "1240309". The zero padding keeps month and day two digits wide.
    std::snprintf(date, sizeof(date), "%d%02d%02d", t.tm_year, t.tm_mon + 1, t.tm_mday - 1);
    EXPECT_EQ(ConfigXml::getProp("gDate", "date"), std::atoi(date));
}

TEST_F(ConfigXmlTest, FileIsStandardXmlWithTheGroupsInOrderAndAttributesInWriteOrder) {
    ConfigXml::getProp("gMoney", "money");
    // The language is written twice with another key in between. The second write must replace the
    // value where it stands, so language stays the first attribute and no third one appears.
    ConfigXml::setProp("gOther_1", "language", "9", false);
    ConfigXml::setProp("gOther_1", "isSetLanguage", "1", false);
    ConfigXml::setProp("gOther_1", "language", "1", false);

    tinyxml2::XMLDocument doc;
    ASSERT_EQ(doc.LoadFile(savePath().c_str()), tinyxml2::XML_SUCCESS);
    // ToDeclaration gives null for any other node type, so this also proves that the declaration
    // comes before the root element.
    ASSERT_NE(doc.FirstChild()->ToDeclaration(), nullptr);
    EXPECT_STREQ(doc.FirstChild()->Value(), "xml version=\"1.0\" encoding=\"UTF-8\"");
    const tinyxml2::XMLElement* root = doc.RootElement();
    ASSERT_STREQ(root->Name(), "config");
    std::vector<std::string> groups;
    for (const tinyxml2::XMLElement* g = root->FirstChildElement(); g; g = g->NextSiblingElement()) {
        groups.push_back(g->Name());
        // Values live in attributes only, so a group has neither text nor child elements.
        EXPECT_EQ(g->GetText(), nullptr);
        EXPECT_EQ(g->FirstChildElement(), nullptr);
    }
    // An ASSERT, because the loop below indexes groups up to kConfigGroupCount and would run past
    // the end of a shorter list.
    ASSERT_EQ(groups.size(), size_t(kConfigGroupCount));
    for (int i = 0; i < kConfigGroupCount; ++i) EXPECT_EQ(groups[size_t(i)], strElmArr[i]);
    const tinyxml2::XMLElement* other = root->FirstChildElement("gOther_1");
    ASSERT_NE(other->FirstAttribute(), nullptr);
    EXPECT_STREQ(other->FirstAttribute()->Name(), "language");
    EXPECT_STREQ(other->FirstAttribute()->Next()->Name(), "isSetLanguage");
    // Ends the list after two attributes, which shows that the repeated key was not appended.
    EXPECT_EQ(other->FirstAttribute()->Next()->Next(), nullptr);
    EXPECT_EQ(ConfigXml::getProp("gOther_1", "language"), 1);
    // No temporary file is left next to the save.
    EXPECT_FALSE(std::filesystem::exists(savePath() + ".tmp"));
}

TEST_F(ConfigXmlTest, ScrambleRoundTripsEveryByteAtEveryPosition) {
    // Positions run past 255 on purpose: the shift uses only the low byte of the position, so
    // position 256 must move a byte by the same amount as position 0.
    for (size_t pos = 0; pos < 300; ++pos) {
        for (int b = 0; b < 256; ++b) {
            // The byte under test is the last one, behind a filler of sevens. Zero bytes are
            // covered too, which works because std::string carries its length.
            std::string text(pos + 1, '7');
            text[pos] = char(b);
            std::string stored = ConfigXml::save(text);
            ASSERT_EQ(stored.size(), text.size());
            std::string inPlace = text;
            // save returns a scrambled copy while encodeWithNum changes its argument; both must
            // give the same bytes.
            ConfigXml::encodeWithNum(inPlace);
            ASSERT_EQ(inPlace, stored);
            // The amount added depends on the position alone.
            const int moved = ((unsigned char)stored[pos] - b + 256) % 256;
            // Adding 256 before the remainder keeps the difference from going negative: byte 250
            // stored as 4 gives (4 - 250 + 256) % 256 = 10. The expected shift is cut to a byte in
            // the same way.
            ASSERT_EQ(moved, int((pos ^ unsigned(ConfigXml::kScrambleMask)) & 0xFF)) << pos;
            std::string back = stored;
            // read both returns the plain text and leaves it in its argument, so it is given a
            // copy and the copy is checked as well.
            EXPECT_EQ(ConfigXml::read(back), text);
            ASSERT_EQ(back, text);
            ConfigXml::decodeWithNum(inPlace);
            ASSERT_EQ(inPlace, text);
        }
    }
}

TEST_F(ConfigXmlTest, StoredValuesAreScrambledUnlessPlain) {
    ConfigXml::getProp("gMoney", "money");
    // The last argument chooses the stored form: false scrambles the text, true stores it as
    // given.
    ConfigXml::setProp("gMoney", "money", "350", false);
    EXPECT_NE(rawAttribute("gMoney", "money"), "350");
    EXPECT_EQ(rawAttribute("gMoney", "money"), ConfigXml::save("350"));
    ConfigXml::setProp("gCash", "cash", "42", true);
    EXPECT_EQ(rawAttribute("gCash", "cash"), "42");
    // A plain text is unscrambled on reading like any other.
    std::string plain = "42";
    // The expected number is computed and not written out, because unscrambling a text that was
    // never scrambled gives a result that depends on the mask. A caller that stores plain text
    // therefore cannot count on getProp to return the same number.
    EXPECT_EQ(ConfigXml::getProp("gCash", "cash"), std::atoi(ConfigXml::read(plain).c_str()));
}

TEST_F(ConfigXmlTest, NumbersBeyondTheRangeOfIntSaturateOnReading) {
    ConfigXml::getProp("gMoney", "money");
    // 4294967296 is 2 to the power 32, which would become 0 if the upper bits were just dropped;
    // expecting INT_MAX tells clamping from wrapping. Parsing stops at the first character that is
    // not a digit, so "12abc" gives 12.
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"99999999999", INT_MAX}, {"-99999999999", INT_MIN}, {"4294967296", INT_MAX},
        {"12abc", 12},            {"abc", 0},                {"", 0},
    };
    for (const auto& c : cases) {
        ConfigXml::setProp("gMoney", "money", c.text, false);
        EXPECT_EQ(ConfigXml::getProp("gMoney", "money"), c.value) << c.text;
    }
}

TEST_F(ConfigXmlTest, ReadAfterWriteReturnsTheNewValue) {
    // Loads the save before the write, so that the checks below see how a write treats a map that
    // is already filled.
    ASSERT_EQ(ConfigXml::getProp("gMoney", "money"), 200);
    ConfigXml::setProp("gMoney", "money", "350", false);
    // The write keeps the map current: nothing is reloaded.
    EXPECT_EQ(dynaConf["gMoney::money"], ConfigXml::save("350"));
    // The flag stays false after a write, so the next read answers from the map, whose keys have
    // the form group::key.
    EXPECT_FALSE(ConfigXml::updata);
    EXPECT_EQ(ConfigXml::getProp("gMoney", "money"), 350);
    // The same write has also reached the disk, not just the map.
    EXPECT_EQ(rawAttribute("gMoney", "money"), ConfigXml::save("350"));

    // Both ends of the int range must survive exactly. "007" reads as 7, yet its stored text keeps
    // the leading zeros, because the store holds text and converts on reading.
    const char* values[] = {"-5", "0", "2147483647", "-2147483648", "007"};
    for (const char* v : values) {
        ConfigXml::setProp("gMoney", "money", v, false);
        EXPECT_EQ(ConfigXml::getProp("gMoney", "money"), std::atoi(v)) << v;
        // getPropNormal returns the stored text still scrambled, unlike getProp.
        EXPECT_EQ(ConfigXml::getPropNormal("gMoney", "money"), ConfigXml::save(v)) << v;
    }
}

// The document in memory is the copy of the file: the file is parsed once,
// and a write puts the whole document back, so a hand edit of the file while
// the game runs is neither read nor kept.
TEST_F(ConfigXmlTest, TheFileIsParsedOnceAndEveryWriteWritesTheDocument) {
    ConfigXml::getProp("gMoney", "money");
    ConfigXml::setProp("gGuest", "seen", "4", false);
    const std::string written = saveText();
    std::string edited = written;
    const size_t at = edited.find(" seen=\"");
    ASSERT_NE(at, std::string::npos);
    // The search text is seven characters long, so at + 7 is the first character of the value. One
    // character is replaced because the scramble keeps the length and the value is a single digit.
    edited.replace(at + 7, 1, ConfigXml::save("9"));
    writeSave(edited);
    EXPECT_EQ(ConfigXml::getProp("gGuest", "seen"), 4);
    // A write to a different group is enough to overwrite the hand edit, since the whole document
    // goes out.
    ConfigXml::setProp("gCash", "cash", "1", false);
    // Dropping the instance forces the next read to parse the file, so the 4 below comes from disk
    // and proves that the edited 9 is gone.
    ConfigXml::resetInstance();
    EXPECT_EQ(ConfigXml::getProp("gGuest", "seen"), 4);
    EXPECT_EQ(ConfigXml::getProp("gCash", "cash"), 1);
}

// Writing a value the save already holds costs no write.
TEST_F(ConfigXmlTest, WritingTheStoredValueAgainWritesNothing) {
    ConfigXml::getProp("gMoney", "money");
    // The counter is compared with its earlier value and not with a fixed number, so writes made
    // while creating the save do not matter.
    const int before = ConfigXml::fileWrites();
    // 200 is the default that creation stored, so this is a repeat although no earlier setProp
    // wrote it.
    ConfigXml::setProp("gMoney", "money", "200", false);
    EXPECT_EQ(ConfigXml::fileWrites(), before);
    ConfigXml::setProp("gMoney", "money", "201", false);
    EXPECT_EQ(ConfigXml::fileWrites(), before + 1);
}

TEST_F(ConfigXmlTest, UnsignedClockValuesReadBackAsTheirBits) {
    ConfigXml::getProp("gMoney", "money");
    ConfigXml::setProp("gPowerSec", "powerSec", "4294967295", false);
    // 4294967295 still fits in 32 unsigned bits, so getProp returns it as -1 and the cast restores
    // it. One more, 4294967296, no longer fits and reads as INT_MAX, as the saturation test shows.
    EXPECT_EQ(unsigned(ConfigXml::getProp("gPowerSec", "powerSec")), 4294967295u);
    ConfigXml::setProp("gPowerTime", "powerTime", "9999999", false);
    EXPECT_EQ(unsigned(ConfigXml::getProp("gPowerTime", "powerTime")), 9999999u);
}

// The name is also the attribute's key in the group, so it has to be a valid XML name; that is why
// the names contain no spaces.
struct RawValueCase {
    const char* name;
    const char* raw;  // plain text as it should read, before scrambling; null = absent
    int expected;
};

TEST_F(ConfigXmlTest, MissingEmptyOrNonNumericValuesReadZero) {
    const RawValueCase cases[] = {
        {"absent", nullptr, 0},         {"empty", "", 0},          {"letters", "abc", 0}, {"signOnly", "-", 0},
        {"leadingNumber", "12abc", 12}, {"leadingSpace", " 8", 8},
    };
    ConfigXml::getProp("gMoney", "money");
    for (const RawValueCase& c : cases) {
        // A null raw text skips the write, so the attribute never exists and the read takes the
        // missing-key path.
        if (c.raw) ConfigXml::setProp("gGuest", c.name, c.raw, false);
        EXPECT_EQ(ConfigXml::getProp("gGuest", c.name), c.expected) << c.name;
    }
    // A missing group and a missing key are both answered with 0 and no error, so a caller cannot
    // tell them from a stored 0.
    EXPECT_EQ(ConfigXml::getProp("gNoSuchGroup", "money"), 0);
    EXPECT_EQ(ConfigXml::getProp("gMoney", "noSuchKey"), 0);
    EXPECT_EQ(ConfigXml::getStrProp("gMoney", "noSuchKey"), "");
}

// Here the name is only a label for failure messages; the key under test is a field of its own,
// because most of these keys are not valid names.
struct RefusedWriteCase {
    const char* name;
    const char* key;
    const char* value;
};

// A key that is no XML name, or a value whose stored form is not printable
// text, would make the file unreadable: such writes are refused and the
// file keeps its other values.
TEST_F(ConfigXmlTest, WritesThatWouldBreakTheFileAreRefused) {
    const RefusedWriteCase cases[] = {
        {"space in key", "two words", "1"},      {"key starts with a digit", "1st", "1"},
        {"quote in key", "a\"b", "1"},           {"empty key", "", "1"},
        {"control byte in value", "ok", "\x01"}, {"non-ASCII value", "ok", "\xC3\xA9"},
    };
    ConfigXml::getProp("gMoney", "money");
    for (const RefusedWriteCase& c : cases) {
        // Taken anew for each case, so one write that slips through does not make the later cases
        // fail as well.
        const std::string before = saveText();
        // The group exists and accepts other writes, so a refusal can only come from the key or
        // the value.
        ConfigXml::setProp("gGuest", c.key, c.value, false);
        EXPECT_EQ(saveText(), before) << c.name;
        tinyxml2::XMLDocument doc;
        EXPECT_EQ(doc.LoadFile(savePath().c_str()), tinyxml2::XML_SUCCESS) << c.name;
    }
    // Hyphen, digit, underscore and dot are allowed after the first character of an XML name, so
    // the key check must not be stricter than XML itself.
    ConfigXml::setProp("gGuest", "ok-key_2.x", "5", false);
    EXPECT_EQ(ConfigXml::getProp("gGuest", "ok-key_2.x"), 5);
    EXPECT_EQ(ConfigXml::getProp("gMoney", "money"), 200);
}

TEST_F(ConfigXmlTest, GroupRemovedByHandReadsZeroOnTheNextStart) {
    ConfigXml::getProp("gMoney", "money");
    std::string text = saveText();
    const size_t at = text.find("<gMoney");
    ASSERT_NE(at, std::string::npos);
    // A group is printed as a self-closing element, so the first "/>" after its start is its end;
    // the + 2 in the erase takes those two characters along.
    const size_t end = text.find("/>", at);
    text.erase(at, end + 2 - at);
    writeSave(text);
    // The order matters: the edited text must be on disk before the reset, since the next read
    // parses whatever is there.
    ConfigXml::resetInstance();
    // Zero and not 200: defaults are written when the file is created and are not filled into a
    // save that already exists.
    EXPECT_EQ(ConfigXml::getProp("gMoney", "money"), 0);
    EXPECT_EQ(ConfigXml::getProp("gPower", "power"), 18);
    // A write to the missing group changes nothing, and no group is added.
    ConfigXml::setProp("gMoney", "money", "5", false);
    EXPECT_EQ(ConfigXml::getProp("gMoney", "money"), 0);
    EXPECT_EQ(saveText().find("<gMoney"), std::string::npos);
}

TEST_F(ConfigXmlTest, WriteToAnUnknownGroupLeavesTheContentUnchanged) {
    ConfigXml::getProp("gMoney", "money");
    const std::string before = saveText();
    ConfigXml::setProp("gNotAGroup", "money", "5", false);
    // Compares the text and not the write count, so the test allows a rewrite that leaves the
    // content the same.
    EXPECT_EQ(saveText(), before);
    EXPECT_EQ(ConfigXml::getProp("gMoney", "money"), 200);
}

TEST_F(ConfigXmlTest, UnreadableSaveIsNeitherReplacedNorOverwritten) {
    const char* broken[] = {"", "not xml at all", "<config><gMoney money=\"x\"></config", "\x01\x02\x03"};
    for (const char* text : broken) {
        // Each text needs a store that has loaded nothing yet; otherwise the values held from the
        // round before would answer and the file would not be parsed.
        kelbotest::resetGameSingletons();
        writeSave(text);
        // Zero instead of the default 200 shows that a file which exists but cannot be parsed is
        // not treated as a fresh installation.
        EXPECT_EQ(ConfigXml::getProp("gMoney", "money"), 0) << text;
        ConfigXml::setProp("gMoney", "money", "300", false);
        EXPECT_EQ(ConfigXml::getProp("gMoney", "money"), 0) << text;
        // The bytes must match exactly after both a read and an attempted write, so whatever is
        // left of the save can still be recovered by hand.
        EXPECT_EQ(saveText(), text);
    }
}

// tinyxml2 reads this damaged file but prints it back in a form it cannot
// read; the write must not turn a readable save into an unreadable one.
TEST_F(ConfigXmlTest, WriteNeverTurnsAReadableSaveUnreadable) {
    const std::string damaged = "<config><gMoney money=\"abc\"/><gEnd/></config>9\"/></config\xe2\xe2\xe2>";
    writeSave(damaged);
    tinyxml2::XMLDocument before;
    // Checks the premise first: if tinyxml2 refused this text, the store would not load it and the
    // test would prove nothing.
    ASSERT_EQ(before.Parse(damaged.data(), damaged.size()), tinyxml2::XML_SUCCESS);
    ConfigXml::getProp("gMoney", "money");
    ConfigXml::setProp("gMoney", "money", "123", false);
    const std::string after = saveText();
    tinyxml2::XMLDocument doc;
    // Two outcomes are accepted: the write was dropped and the file is untouched, or it went
    // through and the result can still be parsed.
    EXPECT_TRUE(after == damaged || doc.Parse(after.data(), after.size()) == tinyxml2::XML_SUCCESS);
}

// The player's values are in memory; the next write puts them all back.
TEST_F(ConfigXmlTest, SaveDeletedWhileRunningIsWrittenBackWhole) {
    ConfigXml::getProp("gMoney", "money");
    ConfigXml::setProp("gMoney", "money", "999", false);
    std::filesystem::remove(savePath());
    // The write goes to a different group than the 999, so finding both afterwards shows that the
    // whole document was written and not just the changed value.
    ConfigXml::setProp("gCash", "cash", "7", false);
    // Without this reset the reads below would be answered from memory and would say nothing about
    // the new file.
    ConfigXml::resetInstance();
    EXPECT_EQ(ConfigXml::getProp("gMoney", "money"), 999);
    EXPECT_EQ(ConfigXml::getProp("gCash", "cash"), 7);
    EXPECT_EQ(ConfigXml::getProp("gEnd", "end"), 1);
}

// A write before the first read loads the save (creating it on a fresh
// installation) and changes it; it is not lost.
TEST_F(ConfigXmlTest, WriteBeforeTheFirstReadLoadsTheSaveFirst) {
    // No getProp comes first here, unlike in most of these tests, so setProp itself has to do the
    // loading.
    ConfigXml::setProp("gMoney", "money", "5", false);
    EXPECT_EQ(ConfigXml::getProp("gMoney", "money"), 5);
    EXPECT_EQ(ConfigXml::getProp("gPower", "power"), 18);
    ConfigXml::setProp("gCash", "cash", "3", false);
    // The second half repeats the case with an existing file: the write after this reset must load
    // the stored 5 and 3, not start again from the defaults.
    ConfigXml::resetInstance();
    ConfigXml::setProp("gPower", "power", "4", false);
    EXPECT_EQ(ConfigXml::getProp("gMoney", "money"), 5);
    EXPECT_EQ(ConfigXml::getProp("gCash", "cash"), 3);
    ConfigXml::resetInstance();
    EXPECT_EQ(ConfigXml::getProp("gPower", "power"), 4);
    EXPECT_EQ(ConfigXml::getProp("gEnd", "end"), 1);
}

// A group of thousands of values is held in parts in memory; the file keeps
// one element per group, exactly as tinyxml2 prints it, across restarts and
// as the group grows.
TEST_F(ConfigXmlTest, ALargeGroupStaysOneElementAsItGrowsAndRestarts) {
    auto key = [](int n) { return "levelStar_" + std::to_string(n) + "_1"; };
    // Every fifth value begins with the five characters that XML escapes: 10 becomes &<>"'10,
    // while 11 stays "11". This checks that escaping survives printing and reloading.
    auto value = [](int n) { return std::string(n % 5 == 0 ? "&<>\"'" : "") + std::to_string(n); };
    ConfigXml::getProp("gMoney", "money");
    for (int round = 0; round < 3; ++round) {
        {
            // The inner block ends the batch's life before the file is read below. Anything that
            // inspects the file should likewise wait until the batch is gone.
            ConfigXml::Batch batch;
            for (int n = round * 700; n < (round + 1) * 700; ++n)
                ConfigXml::setProp("gLevelStar", key(n).c_str(), value(n).c_str(), true);
            // Key 3 belongs to the first 700, so the later rounds reach back to an early value in
            // a group that has grown far past it.
            ConfigXml::setProp("gLevelStar", key(3).c_str(), "changed", true);
        }
        const std::string text = saveText();
        tinyxml2::XMLDocument reference;
        ASSERT_EQ(reference.Parse(text.data(), text.size()), tinyxml2::XML_SUCCESS);
        tinyxml2::XMLPrinter printer;
        // Parsing the file and printing it again must give the same bytes, which ties the store's
        // own output to tinyxml2's format.
        reference.Print(&printer);
        EXPECT_EQ(text, std::string(printer.CStr())) << round;
        // Elements are counted because a group split in memory could otherwise show up in the file
        // as several elements of the same name.
        int elements = 0;
        for (const tinyxml2::XMLElement* g = reference.RootElement()->FirstChildElement("gLevelStar"); g;
             g = g->NextSiblingElement("gLevelStar"))
            ++elements;
        EXPECT_EQ(elements, 1);
        // The reset makes the reads come from disk, and it also makes the next round add to a
        // group that was loaded and not built up in memory.
        ConfigXml::resetInstance();
        // Starts at 0 in every round, so values from earlier rounds are checked again: 700, then
        // 1400, then 2100. getStrProp returns the stored text as it is, which is why these values
        // are written plain.
        for (int n = 0; n < (round + 1) * 700; ++n)
            ASSERT_EQ(ConfigXml::getStrProp("gLevelStar", key(n).c_str()), n == 3 ? "changed" : value(n)) << n;
    }
}

TEST(ConfigXmlFindElement, DepthFirstIncludingTheStartElement) {
    tinyxml2::XMLDocument doc;
    // The nested c has id 1 and the one directly under the root has id 2, so the id that is found
    // reveals the search order.
    ASSERT_EQ(doc.Parse("<a><b><c id='1'/></b><c id='2'/><a2/></a>"), tinyxml2::XML_SUCCESS);
    tinyxml2::XMLElement* a = doc.RootElement();
    EXPECT_EQ(findElement("a", a), a);
    ASSERT_NE(findElement("c", a), nullptr);
    // A search level by level would meet id 2 first; 1 shows that the children of b are visited
    // before its siblings.
    EXPECT_STREQ(findElement("c", a)->Attribute("id"), "1");
    EXPECT_EQ(findElement("a2", a), a->LastChildElement());
    EXPECT_EQ(findElement("zz", a), nullptr);
    // A null start is allowed and finds nothing, so a caller may pass on an element that was
    // itself not found.
    EXPECT_EQ(findElement("a", nullptr), nullptr);
}

}  // namespace
