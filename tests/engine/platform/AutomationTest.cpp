/*
 * Checks the pieces that let a run be driven from outside: parseScript() turns text lines into
 * commands, parseRunOptions() reads the command line, writeAutomationFile() leaves output on disk
 * and buildDump() describes the scene as JSON. The parser tests look at the error text as well as
 * the result, so the wording they match is part of the behaviour. The file tests work in a
 * temporary folder, while the dump test needs a live scene and so uses the engine harness.
 */
#include <fcntl.h>
#include <rapidjson/document.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "engine/platform/Automation.h"
#include "engine/platform/Runner.h"
#include "engine/scene/Sprite.h"
#include "tests/support/EngineHarness.h"

using namespace engine;

namespace {

TEST(AutomationScript, ParsesEveryCommand) {
    std::vector<ScriptCommand> cmds;
    std::string err;
    ASSERT_TRUE(
        parseScript("# comment\n"
                    "tap 10 20\n"
                    "  drag 1 2 3 4 0.5\n"
                    "wait 1.25\n"
                    "\n"
                    "back\nbackground\nforeground\n"
                    "host {\"cmd\":\"videoCallback\"}\n"
                    "screenshot out/a b.png\r\n"
                    "dump state.json\n"
                    "quit\n",
                    cmds, err))
        << err;
    // Twelve lines give ten commands, since the comment and the blank line produce none. The
    // indexes below count commands, not lines.
    ASSERT_EQ(cmds.size(), 10u);
    EXPECT_EQ(cmds[0].kind, ScriptCommand::Kind::Tap);
    EXPECT_EQ(cmds[0].y1, 20);
    EXPECT_EQ(cmds[1].kind, ScriptCommand::Kind::Drag);
    EXPECT_FLOAT_EQ(cmds[1].seconds, 0.5f);
    EXPECT_FLOAT_EQ(cmds[2].seconds, 1.25f);
    EXPECT_EQ(cmds[6].text, "{\"cmd\":\"videoCallback\"}");
    // The argument runs to the end of the line, so the space inside the path stays, while the
    // carriage return of the "\r\n" ending is dropped.
    EXPECT_EQ(cmds[7].text, "out/a b.png");
    EXPECT_EQ(cmds[9].kind, ScriptCommand::Kind::Quit);
}

TEST(AutomationScript, RejectsBadLinesNamingThem) {
    // The rows cover a wrong number of arguments, an unknown word, a negative wait and text that
    // is no number. The nan row matters because comparisons with NaN are false, so a test such as
    // x < 0 || x > max would let it through.
    const char* bad[] = {"tap 10\n", "tap 1 2 3\n", "wait -1\n", "jump 1 2\n", "drag 1 2 3 4\n",
                         "dump\n",   "back now\n",  "tap x y\n", "wait nan\n"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        std::vector<ScriptCommand> cmds;
        std::string err;
        EXPECT_FALSE(parseScript(std::string("wait 1\n") + text, cmds, err));
        EXPECT_NE(err.find("line 2"), std::string::npos) << err;
        EXPECT_TRUE(cmds.empty());
    }
}

struct BoundCase {
    const char* line;
    bool parses;
    const char* errorPart;
};

TEST(AutomationScript, NumbersOutsideTheirBoundsFailWithTheBound) {
    // The bounds are inclusive: 3600 passes and 3600.5 does not. An infinite coordinate is
    // reported as unreadable rather than as out of range.
    const BoundCase cases[] = {
        {"wait 3600", true, ""},
        {"wait 3600.5", false, "the wait's seconds must be from 0 to 3600"},
        {"wait 1e8", false, "the wait's seconds must be from 0 to 3600"},
        {"drag 1 2 3 4 60", true, ""},
        {"drag 1 2 3 4 100000000", false, "the drag's seconds must be from 0 to 60"},
        {"drag 1 2 3 4 -1", false, "the drag's seconds"},
        {"tap -5000 99999", true, ""},
        {"tap 1e30 5", false, "a coordinate must be from -100000 to 100000"},
        {"drag 0 0 -3e9 0 1", false, "a coordinate"},
        {"tap inf 5", false, "cannot read"},
    };
    for (const BoundCase& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<ScriptCommand> cmds;
        std::string err;
        EXPECT_EQ(parseScript(std::string(c.line) + "\n", cmds, err), c.parses);
        if (!c.parses) {
            EXPECT_NE(err.find(c.errorPart), std::string::npos) << err;
            EXPECT_NE(err.find("line 1"), std::string::npos) << err;
        }
    }
}

struct OptionCase {
    std::vector<std::string> args;
    bool parses;
    const char* errorPart;
};

TEST(RunOptions, OutOfRangeCommandLineNumbersFailBeforeAnyConversion) {
    // Rows sit on both sides of the limits: 4294967295 is the largest 32-bit unsigned value and
    // the next number fails, and -2147483649 is one below the smallest 32-bit int. Converting a
    // floating-point value such as 1e20 to an int that cannot hold it is undefined in C++, so the
    // range has to be tested first.
    const OptionCase cases[] = {
        {{"--play", "1e20", "1"}, false, "--play needs a level 1..630 and a stage 1..3"},
        {{"--play", "631", "1"}, false, "--play needs a level"},
        {{"--play", "5", "0"}, false, "--play needs a level"},
        {{"--play", "2.5", "1"}, false, "--play needs a level"},
        {{"--play", "-2147483649", "1"}, false, "--play needs a level"},
        {{"--play", "630", "3"}, true, ""},
        {{"--epoch", "1e300"}, false, "--epoch needs whole seconds since 1970, from 0 to 253402300799"},
        {{"--epoch", "-5"}, false, "--epoch needs"},
        {{"--epoch", "1.5"}, false, "--epoch needs"},
        {{"--epoch", "253402300799"}, true, ""},
        {{"--seed", "1.5"}, false, "--seed needs a whole number"},
        {{"--seed", "4294967296"}, false, "--seed needs"},
        {{"--seed", "4294967295"}, true, ""},
    };
    for (const OptionCase& c : cases) {
        // Reads args[1], so each row needs at least two words.
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        std::vector<std::string> words = {"kelbo"};
        words.insert(words.end(), c.args.begin(), c.args.end());
        std::vector<char*> argv;
        // These pointers lead into the strings of words, so words must be complete by now; a later
        // insertion could move the strings and leave argv dangling.
        for (auto& w : words) argv.push_back(w.data());
        RunOptions o;
        std::string err;
        EXPECT_EQ(parseRunOptions(int(argv.size()), argv.data(), o, err), c.parses);
        if (!c.parses) {
            EXPECT_NE(err.find(c.errorPart), std::string::npos) << err;
        }
    }
    RunOptions o;
    std::string err;
    // The casts only match the type of argv. The text is still string literals, so the parser must
    // not write through these pointers.
    char* play[] = {const_cast<char*>("kelbo"), const_cast<char*>("--play"),  const_cast<char*>("630"),
                    const_cast<char*>("3"),     const_cast<char*>("--epoch"), const_cast<char*>("86400")};
    ASSERT_TRUE(parseRunOptions(6, play, o, err)) << err;
    EXPECT_EQ(o.playLevel, 630);
    EXPECT_EQ(o.playStage, 3);
    EXPECT_EQ(o.epoch, 86400);
}

class AutomationFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        char templ[] = "/tmp/kelbo_out_XXXXXX";
        ASSERT_NE(mkdtemp(templ), nullptr);
        dir_ = templ;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string dir_;
};

TEST_F(AutomationFileTest, DumpToAFifoOrAnUnwritablePathFailsAtOnceNamingThePath) {
    const std::string fifo = dir_ + "/pipe.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    std::filesystem::create_directory(dir_ + "/folder.json");
    // The first three paths fail when opened: a FIFO nobody reads, a directory, and a file whose
    // parent folder does not exist. The device can be opened, so it has to be refused for its type
    // instead.
    struct Case {
        std::string path;
        const char* reason;
    } cases[] = {
        {fifo, "cannot open for writing"},  // no reader: opening would have waited for one
        {dir_ + "/folder.json", "cannot open for writing"},
        {dir_ + "/no/such/folder/x.json", "cannot open for writing"},
        {"/dev/null", "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string err;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(writeAutomationFile(c.path, "{}", 2, err));
        // An ordinary blocking open of a FIFO without a reader waits until one appears. The limit
        // is generous so that a slow machine does not fail it.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        EXPECT_EQ(err.rfind(c.path + ": " + c.reason, 0), 0u) << err;
    }
    // A FIFO with a reader is still no file to leave a dump in.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    // O_NONBLOCK lets this read-only open return although nobody is writing. With a reader
    // present, opening for writing can succeed, so the refusal now has to come from the type of
    // the file.
    ASSERT_GE(reader, 0);
    std::string err;
    EXPECT_FALSE(writeAutomationFile(fifo, "{}", 2, err));
    EXPECT_EQ(err, fifo + ": not a regular file");
    ::close(reader);

    // The length is passed separately from the text: {"a":1} is 7 bytes.
    ASSERT_TRUE(writeAutomationFile(dir_ + "/ok.json", "{\"a\":1}", 7, err)) << err;
    std::ifstream in(dir_ + "/ok.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "{\"a\":1}");
}

class DumpTest : public kelbotest::EngineHarness {};

TEST_F(DumpTest, DumpShowsTheNodeTreeAndMissingResources) {
    // No such frame has been loaded, yet a sprite is still created, so one call supplies both a
    // node for the tree and an entry for the missing list.
    auto s = Sprite::createWithSpriteFrameName("no_such_frame.png");
    s->setPosition(100, 200);
    s->setTag(42);
    scene()->addChild(s);
    rapidjson::Document doc;
    std::string text = buildDump();
    ASSERT_FALSE(doc.Parse(text.c_str()).HasParseError());
    const auto& children = doc["scene"]["children"];
    // The sizes are asserted before the elements are indexed, because rapidjson does not allow an
    // index past the end of an array.
    ASSERT_EQ(children.Size(), 1u);
    EXPECT_EQ(children[0]["tag"].GetInt(), 42);
    EXPECT_STREQ(children[0]["class"].GetString(), "Sprite");
    EXPECT_STREQ(children[0]["frame"].GetString(), "no_such_frame.png");
    EXPECT_DOUBLE_EQ(children[0]["x"].GetDouble(), 100);
    ASSERT_EQ(doc["missingResources"].Size(), 1u);
    EXPECT_STREQ(doc["missingResources"][0].GetString(), "frame no_such_frame.png");
}

}  // namespace
