#include <gtest/gtest.h>

#include <cmath>

#include "ContentTestSupport.h"

using namespace content_test;

TEST(LevelPositions, TellingRowsHold) {
  struct Row { int level, x, y; };
  const Row rows[] = {{1, 220, 335},     {2, 297, 433},     {3, 341, 554},
                      {10, 482, 1245},   {190, 208, 17713}, {191, 369, 17931},
                      {226, 404, 20872}, {630, 458, 52672}, {631, 534, 52738}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.level);
    EXPECT_EQ(kLevelPositions[r.level - 1][0], r.x);
    EXPECT_EQ(kLevelPositions[r.level - 1][1], r.y);
  }
}

// The buttons follow one path up the map: y rises with every level, x stays on
// the map and swings from side to side, and neighbouring buttons neither touch
// nor leave a gap a player could lose the path in.
TEST(LevelPositions, FormASmoothWindingPathUpTheMap) {
  int turns = 0, lastDirection = 0;
  for (int n = 1; n <= kLevelButtonCount; ++n) {
    SCOPED_TRACE(n);
    const int x = kLevelPositions[n - 1][0];
    EXPECT_GE(x, 40);
    EXPECT_LE(x, 600);
    if (n == 1) continue;
    const int dx = x - kLevelPositions[n - 2][0];
    const int dy = kLevelPositions[n - 1][1] - kLevelPositions[n - 2][1];
    EXPECT_GT(dy, 0);
    const double step = std::hypot(dx, dy);
    EXPECT_GE(step, 60.0);
    EXPECT_LE(step, 280.0);
    const int direction = (dx > 0) - (dx < 0);
    if (direction != 0 && lastDirection != 0 && direction != lastDirection) ++turns;
    if (direction != 0) lastDirection = direction;
  }
  // A swing every dozen levels or so.
  EXPECT_GE(turns, kLevelButtonCount / 15);
}
