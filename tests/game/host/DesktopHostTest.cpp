// The desktop host: links from its settings file through the system's URL
// opener, and the rewarded video as a countdown overlay.

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/GameData.h"
#include "core/PlatfromBridge.h"
#include "engine/platform/Application.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "host/DesktopHost.h"
#include "host/VideoOverlay.h"
#include "shop/FreeLayer.h"
#include "tests/game/core/SaveDirFixture.h"
#include "tests/support/EngineHarness.h"

namespace {

// Drives the bridge with a DesktopHost behind it and checks what comes out: the URLs handed to the
// platform, the countdown overlay in the scene and the videoFinished flag. RecordingPlatform keeps
// each URL in a list instead of opening it, and TestApp carries that platform. The fixture gives
// every test an empty writable directory, so a test that needs its own settings writes them before
// its first call on the bridge.
class RecordingPlatform : public engine::HeadlessPlatform {
public:
    void openURL(const std::string& url) override { opened.push_back(url); }
    std::vector<std::string> opened;
};

// The launch callback installs nothing, so the fixture does by hand what a test needs from it.
class TestApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

class DesktopHostTest : public kelbotest::EngineHarness {
protected:
    // The order matters: the writable path is set and the old singletons are dropped first, then
    // the host factory is installed, and only then is the bridge fetched, so that it can get its
    // host from that factory. The cast at the end checks that it did.
    void SetUp() override {
        EngineHarness::SetUp();
        char templ[] = "/tmp/kelbo_host_XXXXXX";
        ASSERT_NE(mkdtemp(templ), nullptr);
        dir_ = templ;
        engine::FileUtils::getInstance()->setWritablePath(dir_);
        kelbotest::resetGameSingletons();
        // What the application installs at launch.
        previousFactory_ = PlatfromBridge::defaultHostFactory();
        PlatfromBridge::setDefaultHostFactory(&DesktopHost::create);
        FreeLayer::installNoVideoNotice();
        app_ = std::make_unique<TestApp>();
        app_->setPlatform(&platform_);
        bridge = PlatfromBridge::getInstance();
        ASSERT_NE(dynamic_cast<DesktopHost*>(bridge->getHost()), nullptr);
    }
    // Puts back the process-wide settings as well as the objects: the earlier factory returns and
    // the notice is cleared, so later tests in the same process do not meet this host.
    void TearDown() override {
        kelbotest::resetGameSingletons();
        PlatfromBridge::setDefaultHostFactory(previousFactory_);
        PlatfromBridge::setNoVideoNotice(nullptr);
        app_.reset();
        std::filesystem::remove_all(dir_);
        EngineHarness::TearDown();
    }
    // Replaces the whole file. The stream is a temporary that closes at the end of the statement,
    // so the text is written out before the next bridge call reads it.
    void writeSettings(const std::string& json) {
        std::ofstream(dir_ + "/" + DesktopHost::kSettingsFile, std::ios::trunc) << json;
    }
    // Looks the overlay up anew on each call and gives null once it has left the scene, so tests
    // should not keep the pointer across time steps.
    VideoOverlay* overlay() { return scene()->getChildByTag<VideoOverlay*>(VideoOverlay::kTag); }

    std::string dir_;
    // Declared before app_, which is given its address, so it is destroyed after it.
    RecordingPlatform platform_;
    std::unique_ptr<TestApp> app_;
    PlatfromBridge::HostFactory previousFactory_ = nullptr;
    PlatfromBridge* bridge = nullptr;
};

// No settings are written here: the file that exists at the end, with its two links, comes from
// the host.
TEST_F(DesktopHostTest, LinksOpenFromTheSettingsFileWhichStartsWithTheDefaults) {
    bridge->openUrl(10000);
    bridge->openUrl(0);
    bridge->openUrl(5);  // unknown: nothing
    ASSERT_EQ(platform_.opened.size(), 2u);
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(platform_.opened[0].rfind("https://", 0), 0u);
    EXPECT_NE(platform_.opened[0], platform_.opened[1]);
    EXPECT_TRUE(std::filesystem::exists(dir_ + "/" + DesktopHost::kSettingsFile));
    EXPECT_EQ(DesktopHost::readSettings().links.size(), 2u);
}

struct LinkCase {
    int link;
    const char* expected;  // null: nothing opens
};

TEST_F(DesktopHostTest, OnlyWebLinksOfTheTableOpen) {
    // Link 0 has a file scheme, 7 a javascript one, and 9 is a number instead of a string. The key
    // "abc" is no link number; it must not keep the other entries from working. Semicolons and
    // spaces have to reach the platform unchanged.
    writeSettings(R"J({"links": {"10000": "https://example.org/more?x=1;rm -rf ~", "0": "file:///etc/passwd",
                      "7": "javascript:alert(1)", "8": "http://example.org/a b", "abc": "https://example.org/bad-key",
                      "9": 12}})J");
    const LinkCase cases[] = {
        {10000, "https://example.org/more?x=1;rm -rf ~"}, {0, nullptr}, {7, nullptr},
        {8, "http://example.org/a b"}, {9, nullptr}, {12345, nullptr},
    };
    for (const LinkCase& c : cases) {
        // The platform records across the whole test, so each case starts with an empty list.
        platform_.opened.clear();
        bridge->openUrl(c.link);
        if (!c.expected) {
            EXPECT_TRUE(platform_.opened.empty()) << c.link;
        } else {
            ASSERT_EQ(platform_.opened.size(), 1u) << c.link;
            EXPECT_EQ(platform_.opened[0], c.expected);
        }
    }
}

TEST_F(DesktopHostTest, RewardedVideoIsACountdownThenVideoCallback) {
    writeSettings(R"({"videoAvailable": true, "videoSeconds": 3})");
    bridge->showVideoAd();
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(overlay()->secondsLeft(), 3);
    // The overlay swallows touches beneath it.
    bool tapped = false;
    auto listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](engine::Touch*, engine::Event*) {
        tapped = true;
        return true;
    };
    // The listener hangs on the scene, the parent of the overlay. The same tap succeeds at the end
    // of the test, which shows that the overlay blocked it here and not a listener that never
    // worked.
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, scene());
    tap(320, 700);
    EXPECT_FALSE(tapped);
    // A card, not a blank screen: its bar fills over the whole time.
    ASSERT_NE(overlay()->getCard(), nullptr);
    EXPECT_EQ(overlay()->getCard()->getResourceName(), "video_card.png");
    ASSERT_NE(overlay()->getBar(), nullptr);
    EXPECT_FLOAT_EQ(overlay()->getBar()->getScaleX(), 0.0f);
    stepSeconds(1.5);
    EXPECT_NEAR(overlay()->getBar()->getScaleX(), 0.5f, 0.05f);
    stepSeconds(0.5);
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(overlay()->secondsLeft(), 1);
    EXPECT_FALSE(GameData::getInstance()->videoFinished);
    stepSeconds(1.1);
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_TRUE(GameData::getInstance()->videoFinished);
    tap(320, 700);
    EXPECT_TRUE(tapped);
}

TEST_F(DesktopHostTest, NoVideoAvailableAnswersNoVideo) {
    writeSettings(R"({"videoAvailable": false})");
    bridge->showVideoAd();
    EXPECT_EQ(overlay(), nullptr);
    // The bridge opened its no-video notice.
    EXPECT_NE(scene()->getChildByTag(PlatfromBridge::kRewardPopupTag), nullptr);
    // Lets time pass so that a late callback would show: without a video the flag must stay false.
    stepSeconds(5.0);
    EXPECT_FALSE(GameData::getInstance()->videoFinished);
}

// The text is no JSON at all, yet a link opens and the video starts, so both values come from the
// defaults.
TEST_F(DesktopHostTest, BrokenSettingsFallBackToTheDefaults) {
    writeSettings("{not json");
    bridge->openUrl(10000);
    EXPECT_EQ(platform_.opened.size(), 1u);
    bridge->showVideoAd();
    EXPECT_NE(overlay(), nullptr);
}

// The text is well-formed, only very deep. videoAvailable is false and stands before the brackets,
// so an overlay appears only if the whole file is dropped; keeping the values read so far would
// show none.
TEST_F(DesktopHostTest, DeeplyNestedSettingsFallBackToTheDefaultsWithoutACrash) {
    // 200,000 brackets overflowed the stack of the recursive parser.
    writeSettings("{\"videoAvailable\":false,\"links\":" + std::string(200000, '[') + std::string(200000, ']') + "}");
    bridge->openUrl(10000);
    EXPECT_EQ(platform_.opened.size(), 1u);
    bridge->showVideoAd();
    EXPECT_NE(overlay(), nullptr);
}

}  // namespace
