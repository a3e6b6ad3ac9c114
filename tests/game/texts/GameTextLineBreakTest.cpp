// Every text of the game in every language, wrapped in every box the
// screens wrap text into, with the headless metrics the screen tests use:
// no line wider than its box, no prohibited character at a line start or
// end, Thai broken only at spaces and libthai's word boundaries.

#include <gtest/gtest.h>

#include "engine/text/LineBreaker.h"
#include "engine/text/ThaiWordBreaker.h"
#include "tests/game/collections/GameSceneFixture.h"
#include "tests/support/ScreenTextBoxes.h"

namespace kelbotest {
namespace {

class GameTextLineBreakTest : public GameSceneTest {
protected:
    void TearDown() override {
        engine::LineBreaker::setThaiWordBreaker(nullptr);
        GameSceneTest::TearDown();
    }
    static std::string languageFile() { return KELBO_SOURCE_DIR "/content/language_.json"; }
    static std::string latinFont() { return KELBO_RESOURCE_DIR "/fonts/BRLNSDB.TTF"; }
};

TEST_F(GameTextLineBreakTest, ScreensWrapTextIntoBoxes) {
    std::vector<TextBox> boxes = screenTextBoxes();
    std::set<std::string> screens;
    for (const TextBox& b : boxes) {
        screens.insert(b.screen);
        EXPECT_GT(b.fontSize, 0) << b.screen;
        EXPECT_GT(b.width, b.fontSize) << b.screen;
    }
    for (const char* s :
         {"lock pop-up", "recipe menu", "achievements", "encyclopedia card", "shift result", "tutorial"})
        EXPECT_EQ(screens.count(s), 1u) << s << " wraps its text";
}

TEST_F(GameTextLineBreakTest, EveryTextFollowsTheLineBreakRulesInEveryBox) {
#ifndef KELBO_HAS_LIBTHAI
    GTEST_SKIP() << "built without libthai: Thai breaks at clusters";
#endif
    ASSERT_STREQ(engine::LineBreaker::thaiWordBreaker().name(), "libthai");
    TextBreakReport r = checkTextsInBoxes(screenTextBoxes(), latinFont(), languageFile());
    EXPECT_GT(r.texts, 4000);
    EXPECT_GT(r.thaiBreaks, 100) << "Thai texts wrap";
    std::printf("%d layouts, %d soft breaks, %d in Thai, %d of them inside pieces wider than the box\n", r.texts,
                r.breaks, r.thaiBreaks, r.thaiOverlong);
    for (const std::string& f : r.faults) ADD_FAILURE() << f;
}

// Without the word breaker, Thai breaks land inside words: the check sees it.
TEST_F(GameTextLineBreakTest, ClusterBreaksSplitThaiWords) {
    std::unique_ptr<engine::ThaiWordBreaker> libthai = engine::ThaiWordBreaker::createLibThai();
    if (!libthai) GTEST_SKIP() << "built without libthai";
    engine::LineBreaker::setThaiWordBreaker(std::make_unique<engine::ClusterThaiWordBreaker>());
    TextBreakReport r = checkTextsInBoxes(screenTextBoxes(), latinFont(), languageFile());
    EXPECT_GT(r.thaiInsideWords, 10);
    std::printf("cluster breaks: %d of %d Thai breaks inside words\n", r.thaiInsideWords, r.thaiBreaks);
}

}  // namespace
}  // namespace kelbotest
