/*
 * Checks the parser that turns script text into a list of commands, and the JSON dump of the
 * running scene. The parser tests need no engine: they pass text in and look at the commands and
 * the error string. The dump test runs on the engine harness, adds a sprite to the scene and reads
 * the dump back through rapidjson, so it depends on the values and not on the layout of the text.
 */
#include <rapidjson/document.h>

#include "engine/platform/Automation.h"
#include "engine/scene/Sprite.h"
#include "tests/support/EngineHarness.h"

using namespace engine;

namespace {

TEST(AutomationScript, ParsesEveryCommand) {
    std::vector<ScriptCommand> cmds;
    std::string err;
    ASSERT_TRUE(parseScript("# comment\n"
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
    // Twelve lines give ten commands, as the comment and the blank line yield none.
    ASSERT_EQ(cmds.size(), 10u);
    EXPECT_EQ(cmds[0].kind, ScriptCommand::Kind::Tap);
    EXPECT_EQ(cmds[0].y1, 20);
    EXPECT_EQ(cmds[1].kind, ScriptCommand::Kind::Drag);
    EXPECT_FLOAT_EQ(cmds[1].seconds, 0.5f);
    EXPECT_FLOAT_EQ(cmds[2].seconds, 1.25f);
    EXPECT_EQ(cmds[6].text, "{\"cmd\":\"videoCallback\"}");
    // The space inside the path is kept, while the carriage return at the line's end is dropped.
    EXPECT_EQ(cmds[7].text, "out/a b.png");
    EXPECT_EQ(cmds[9].kind, ScriptCommand::Kind::Quit);
}

TEST(AutomationScript, RejectsBadLinesNamingThem) {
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

class DumpTest : public kelbotest::EngineHarness {};

TEST_F(DumpTest, DumpShowsTheNodeTreeAndMissingResources) {
    // An unknown frame still gives a sprite, which keeps the name it asked for; the lookup is
    // recorded with a "frame " prefix.
    auto s = Sprite::createWithSpriteFrameName("no_such_frame.png");
    s->setPosition(100, 200);
    s->setTag(42);
    scene()->addChild(s);
    rapidjson::Document doc;
    std::string text = buildDump();
    ASSERT_FALSE(doc.Parse(text.c_str()).HasParseError());
    const auto& children = doc["scene"]["children"];
    ASSERT_EQ(children.Size(), 1u);
    EXPECT_EQ(children[0]["tag"].GetInt(), 42);
    EXPECT_STREQ(children[0]["class"].GetString(), "Sprite");
    EXPECT_STREQ(children[0]["frame"].GetString(), "no_such_frame.png");
    EXPECT_DOUBLE_EQ(children[0]["x"].GetDouble(), 100);
    ASSERT_EQ(doc["missingResources"].Size(), 1u);
    EXPECT_STREQ(doc["missingResources"][0].GetString(), "frame no_such_frame.png");
}

}  // namespace
