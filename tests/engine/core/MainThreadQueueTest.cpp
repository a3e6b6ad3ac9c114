// Work posted from other threads runs on the frame's thread, in order, at
// the director's next frame; what a task posts waits for the frame after.

#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "tests/support/EngineHarness.h"

namespace {

using engine::MainThreadQueue;

class MainThreadQueueTest : public kelbotest::EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        MainThreadQueue::clear();
    }
    void TearDown() override {
        MainThreadQueue::clear();
        EngineHarness::TearDown();
    }
};

TEST_F(MainThreadQueueTest, TasksFromOtherThreadsRunOnTheFrameThreadAtTheNextFrame) {
    const std::thread::id frameThread = std::this_thread::get_id();
    std::vector<int> ran;
    bool allOnFrameThread = true;
    std::vector<std::thread> senders;
    for (int t = 0; t < 4; ++t)
        senders.emplace_back([&, t] {
            for (int k = 0; k < 250; ++k)
                MainThreadQueue::post([&, t, k] {
                    allOnFrameThread = allOnFrameThread && std::this_thread::get_id() == frameThread;
                    ran.push_back(t * 1000 + k);
                });
        });
    for (auto& s : senders) s.join();
    EXPECT_TRUE(ran.empty());  // nothing runs before the frame
    step();
    ASSERT_EQ(ran.size(), 1000u);
    EXPECT_TRUE(allOnFrameThread);
    // Each sender's tasks keep their order.
    for (int t = 0; t < 4; ++t) {
        int last = -1;
        for (int v : ran)
            if (v / 1000 == t) {
                EXPECT_GT(v % 1000, last);
                last = v % 1000;
            }
    }
}

TEST_F(MainThreadQueueTest, ATaskPostedByATaskWaitsForTheNextFrameAndPausedFramesStillRunThem) {
    int runs = 0;
    MainThreadQueue::post([&] {
        ++runs;
        MainThreadQueue::post([&] { ++runs; });
    });
    engine::Director::getInstance()->pause();
    step();
    EXPECT_EQ(runs, 1);
    step();
    EXPECT_EQ(runs, 2);
    // A director that stopped its frames (in the background) keeps them queued.
    engine::Director::getInstance()->stopAnimation();
    MainThreadQueue::post([&] { ++runs; });
    step();
    EXPECT_EQ(runs, 2);
    engine::Director::getInstance()->startAnimation();
    step();
    EXPECT_EQ(runs, 3);
}

}  // namespace
