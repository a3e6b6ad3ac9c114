// Every text of the game in every language, wrapped in every box the
// screens wrap text into, with the desktop's real fonts (SDL_ttf shaping):
// no line wider than its box, no prohibited character at a line start or
// end, Thai broken only at spaces and libthai's word boundaries.

#include <gtest/gtest.h>

#include "engine/platform/desktop/SdlFontBackend.h"
#include "engine/text/Label.h"
#include "engine/text/LineBreaker.h"
#include "engine/text/ThaiWordBreaker.h"
#include "tests/game/collections/GameSceneFixture.h"
#include "tests/support/ScreenTextBoxes.h"

namespace kelbotest {
namespace {

class DesktopTextLineBreakTest : public GameSceneTest {};

TEST_F(DesktopTextLineBreakTest, EveryTextFollowsTheLineBreakRulesInEveryBox) {
#ifndef KELBO_HAS_LIBTHAI
    GTEST_SKIP() << "built without libthai: Thai breaks at clusters";
#endif
    // The boxes come from the screens as they are built; the texts are then
    // laid out with the fonts the player sees.
    std::vector<TextBox> boxes = screenTextBoxes();
    engine::Label::setFontBackend(std::make_unique<engine::SdlFontBackend>());
    TextBreakReport r =
        checkTextsInBoxes(boxes, KELBO_RESOURCE_DIR "/fonts/BRLNSDB.TTF", KELBO_SOURCE_DIR "/content/language_.json");
    EXPECT_GT(r.texts, 4000);
    EXPECT_GT(r.thaiBreaks, 100) << "Thai texts wrap";
    std::printf("%d layouts, %d soft breaks, %d in Thai, %d of them inside pieces wider than the box\n", r.texts,
                r.breaks, r.thaiBreaks, r.thaiOverlong);
    for (const std::string& f : r.faults) ADD_FAILURE() << f;
}

}  // namespace
}  // namespace kelbotest
