// The host bridge: calls out to the host's methods, and the commands that
// come back.

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/BridgeHost.h"
#include "core/GameData.h"
#include "core/PlatfromBridge.h"
#include "shop/FreeLayer.h"
#include "tests/support/EngineHarness.h"

namespace {

// Checks both directions of the bridge between the game and its host. Outgoing calls end in a
// recording host that appends each one to a list owned by the fixture. Incoming JSON commands are
// given to the bridge directly or queued from another thread, and show their effect as the
// videoFinished flag or as a notice on the running scene. The bridge, the game record and the
// installed hooks are shared by the process, so the fixture builds them up for each test and takes
// them down again.
struct Call {
    std::string method, signature;
    int argument;
    bool operator==(const Call& o) const {
        return method == o.method && signature == o.signature && argument == o.argument;
    }
};

class RecordingHost : public BridgeHost {
public:
    explicit RecordingHost(std::vector<Call>* calls) : calls_(calls) {}
    // Records -1 for a call without an argument, which keeps it apart from a real argument of 0.
    void callStaticVoid(const char* method, const char* signature) override { calls_->push_back({method, signature, -1}); }
    void callStaticVoidInt(const char* method, const char* signature, int argument) override {
        calls_->push_back({method, signature, argument});
    }

private:
    // Not owned. The list must outlive the host, which the bridge owns.
    std::vector<Call>* calls_;
};

class PlatfromBridgeTest : public kelbotest::EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        GameData::resetInstance();
        PlatfromBridge::resetInstance();
        bridge = PlatfromBridge::getInstance();
        bridge->setHost(std::make_unique<RecordingHost>(&calls));
        FreeLayer::installNoVideoNotice();  // as the application does at launch
    }
    // The bridge outlives the fixture object unless it is reset here, and its host would then
    // point at a list that is gone. The notice hook is cleared first.
    void TearDown() override {
        PlatfromBridge::setNoVideoNotice(nullptr);
        PlatfromBridge::resetInstance();
        GameData::resetInstance();
        EngineHarness::TearDown();
    }
    PlatfromBridge* bridge = nullptr;
    std::vector<Call> calls;
};

// The strings follow the JNI form: "()V" takes nothing and returns nothing, "(I)V" takes one int.
// The command showVideo must reach the same host method as showVideoAd(), while unknown and null
// commands are dropped, leaving four calls from six.
TEST_F(PlatfromBridgeTest, CallsReachTheHostMethodsByNameAndSignature) {
    bridge->showVideoAd();
    bridge->openUrl(10000);
    bridge->openUrl(0);
    bridge->cppCallJava("showVideo", "");
    bridge->cppCallJava("unknown", "");
    bridge->cppCallJava(nullptr, nullptr);
    const std::vector<Call> expected = {
        {"sShowVideo", "()V", -1}, {"openUrl", "(I)V", 10000}, {"openUrl", "(I)V", 0}, {"sShowVideo", "()V", -1}};
    EXPECT_EQ(calls, expected);
}

TEST_F(PlatfromBridgeTest, WithoutAHostCallsDoNothing) {
    // Also destroys the recording host, since the bridge held it.
    bridge->setHost(nullptr);
    bridge->showVideoAd();
    bridge->openUrl(10000);
    EXPECT_TRUE(calls.empty());
}

struct CommandCase {
    const char* text;
    bool videoFinished;
};

// Only an object whose "cmd" is a string with an exactly matching name counts. A different case, a
// number, an array or a missing closing brace leaves the flag alone.
TEST_F(PlatfromBridgeTest, CommandsFromTheHost) {
    const CommandCase cases[] = {
        {R"({"cmd":"videoCallback"})", true},
        {R"({"cmd": "videoCallback", "extra": 1})", true},
        {R"({"cmd":"unknown"})", false},
        {R"({"cmd":"VideoCallback"})", false},
        {R"({"cmd":17})", false},
        {R"({"command":"videoCallback"})", false},
        {R"(["videoCallback"])", false},
        {"videoCallback", false},
        {"", false},
        {R"({"cmd":"videoCallback")", false},
        {R"({"cmd":"noVideo"})", false},
    };
    for (const CommandCase& c : cases) {
        GameData::getInstance()->videoFinished = false;
        const size_t children = scene()->getChildrenCount();
        bridge->javaCallCpp(c.text);
        EXPECT_EQ(GameData::getInstance()->videoFinished, c.videoFinished) << c.text;
        // noVideo is left out of this check because it does add a notice to the scene.
        if (std::string(c.text).find("noVideo") == std::string::npos) {
            EXPECT_EQ(scene()->getChildrenCount(), children) << c.text;
        }
    }
    bridge->javaCallCpp(nullptr);
    // The videoCallback flag waits for the screen's poll; nothing else happens.
    PlatfromBridge::deliverHostCommand(R"({"cmd":"videoCallback"})");
    EXPECT_TRUE(GameData::getInstance()->videoFinished);
    // Handling a command must not call back to the host.
    EXPECT_TRUE(calls.empty());
}

TEST_F(PlatfromBridgeTest, DeeplyNestedOrHugeCommandIsIgnoredWithoutACrash) {
    // 200,000 brackets overflowed the stack of the recursive parser.
    const std::string deep =
        "{\"cmd\":\"videoCallback\",\"x\":" + std::string(200000, '[') + std::string(200000, ']') + "}";
    // Flat and well formed, so its length alone must be the reason it is ignored.
    const std::string huge = "{\"cmd\":\"videoCallback\",\"pad\":\"" + std::string(100000, 'x') + "\"}";
    for (const std::string* text : {&deep, &huge}) {
        GameData::getInstance()->videoFinished = false;
        bridge->javaCallCpp(text->c_str());
        EXPECT_FALSE(GameData::getInstance()->videoFinished) << text->size();
    }
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
}

// Queueing from another thread must not touch the game at once: flag and popup stay unchanged
// until step() runs the next frame.
TEST_F(PlatfromBridgeTest, CommandFromAnotherThreadIsHandledOnTheGameThreadAtTheNextFrame) {
    // The join makes sure both commands are queued before the checks, so the result does not
    // depend on thread timing.
    std::thread([] {
        PlatfromBridge::queueHostCommand(R"({"cmd":"videoCallback"})");
        PlatfromBridge::queueHostCommand(R"({"cmd":"noVideo"})");
    }).join();
    EXPECT_FALSE(GameData::getInstance()->videoFinished);
    EXPECT_EQ(scene()->getChildByTag(PlatfromBridge::kRewardPopupTag), nullptr);
    step();
    EXPECT_TRUE(GameData::getInstance()->videoFinished);
    EXPECT_NE(scene()->getChildByTag(PlatfromBridge::kRewardPopupTag), nullptr);
    // Without a bridge a queued command is dropped.
    PlatfromBridge::queueHostCommand(R"({"cmd":"videoCallback"})");
    PlatfromBridge::resetInstance();
    GameData::getInstance()->videoFinished = false;
    step();
    EXPECT_FALSE(GameData::getInstance()->videoFinished);
    // Delivery must not create a bridge just to handle a leftover command.
    EXPECT_EQ(PlatfromBridge::instance, nullptr);
}

// The tag marks a popup as already open, so the second command finds the first notice and adds
// nothing.
TEST_F(PlatfromBridgeTest, NoVideoOpensOneNoticeOnTheRunningScene) {
    bridge->javaCallCpp(R"({"cmd":"noVideo"})");
    bridge->javaCallCpp(R"({"cmd":"noVideo"})");
    int notices = 0;
    for (engine::Node* child : scene()->getChildren()) {
        if (child->getTag() != PlatfromBridge::kRewardPopupTag) continue;
        ++notices;
        auto* notice = dynamic_cast<FreeLayer*>(child);
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->getKind(), FreeLayer::KIND_NO_VIDEO);
    }
    EXPECT_EQ(notices, 1);
    EXPECT_FALSE(GameData::getInstance()->videoFinished);
}

// A plain layer takes the popup's tag here. Comparing the pointer shows that it was neither
// replaced nor joined by a notice.
TEST_F(PlatfromBridgeTest, NoVideoLeavesAnOpenRewardPopupAlone) {
    auto other = engine::Layer::create();
    scene()->addChild(other, 100, PlatfromBridge::kRewardPopupTag);
    bridge->javaCallCpp(R"({"cmd":"noVideo"})");
    EXPECT_EQ(scene()->getChildByTag(PlatfromBridge::kRewardPopupTag), other.get());
    EXPECT_EQ(scene()->getChildrenCount(), 1u);
}

}  // namespace

namespace {

// The factory is asked for a host when a bridge is created, so the hooks are cleared first and the
// bridge is then built again.
TEST_F(PlatfromBridgeTest, WithoutInstalledHooksTheBridgeHasNoHostAndNoNotice) {
    const PlatfromBridge::HostFactory previous = PlatfromBridge::defaultHostFactory();
    PlatfromBridge::setDefaultHostFactory(nullptr);
    PlatfromBridge::setNoVideoNotice(nullptr);
    PlatfromBridge::resetInstance();
    bridge = PlatfromBridge::getInstance();
    EXPECT_EQ(bridge->getHost(), nullptr);
    bridge->showVideoAd();  // nothing to call: no crash
    bridge->javaCallCpp(R"({"cmd":"noVideo"})");
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
    // The factory is static and the fixture does not restore it, so it must be put back here for
    // later tests.
    PlatfromBridge::setDefaultHostFactory(previous);
}

}  // namespace
