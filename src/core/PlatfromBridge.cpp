/*
 * Turns named game commands into static-method calls on the host object, and the host's JSON texts
 * into changes of game state. A new bridge takes its host from the installed factory, so the
 * factory must be set before the first getInstance. Incoming texts, direct or queued, end in
 * javaCallCpp, which raises a flag in GameData or runs the installed notice.
 */
#include "core/PlatfromBridge.h"

#include <cstring>

#include <rapidjson/document.h>

#include "core/BoundedJson.h"
#include "core/BridgeHost.h"
#include "core/GameData.h"
#include "engine/core/Director.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/scene/Scene.h"

PlatfromBridge* PlatfromBridge::instance = nullptr;

namespace {

struct CommandRow {
    const char* command;
    const char* method;
    const char* signature;
};
// Commands of cppCallJava and the host methods they call.
const CommandRow kOutgoing[] = {
    {"showVideo", "sShowVideo", "()V"},
};
const char* const kOpenUrlMethod = "openUrl";
const char* const kOpenUrlSignature = "(I)V";

PlatfromBridge::HostFactory gDefaultHost = nullptr;
PlatfromBridge::NoVideoNotice gNoVideoNotice = nullptr;

}  // namespace

// The factory is read only here: installing another one later leaves an existing bridge with its
// host, which setHost can replace.
PlatfromBridge::PlatfromBridge() : host_(gDefaultHost ? gDefaultHost() : nullptr) {}
PlatfromBridge::~PlatfromBridge() = default;

PlatfromBridge* PlatfromBridge::getInstance() {
    if (!instance) instance = new PlatfromBridge();
    return instance;
}

void PlatfromBridge::resetInstance() {
    delete instance;
    instance = nullptr;
}

void PlatfromBridge::setDefaultHostFactory(HostFactory factory) { gDefaultHost = factory; }

PlatfromBridge::HostFactory PlatfromBridge::defaultHostFactory() { return gDefaultHost; }

void PlatfromBridge::setNoVideoNotice(NoVideoNotice notice) { gNoVideoNotice = notice; }

void PlatfromBridge::setHost(std::unique_ptr<BridgeHost> host) { host_ = std::move(host); }

void PlatfromBridge::deliverHostCommand(const std::string& json) { getInstance()->javaCallCpp(json.c_str()); }

void PlatfromBridge::queueHostCommand(std::string json) {
    engine::MainThreadQueue::post([text = std::move(json)] {
        // Tests instance instead of calling getInstance, so a command that arrives after
        // resetInstance is dropped and creates no new bridge.
        if (instance) instance->javaCallCpp(text.c_str());
    });
}

void PlatfromBridge::showVideoAd() { cppCallJava("showVideo", ""); }

void PlatfromBridge::openUrl(int link) {
    if (host_) host_->callStaticVoidInt(kOpenUrlMethod, kOpenUrlSignature, link);
}

void PlatfromBridge::cppCallJava(const char* command, const char* argument) {
    (void)argument;
    if (!command || !host_) return;
    for (const CommandRow& row : kOutgoing)
        if (std::strcmp(row.command, command) == 0) host_->callStaticVoid(row.method, row.signature);
}

void PlatfromBridge::javaCallCpp(const char* text) {
    if (!text) return;
    rapidjson::Document doc;
    if (!BoundedJson::parse(text, std::strlen(text), doc, BoundedJson::kHostCommand) || !doc.IsObject()) return;
    auto it = doc.FindMember("cmd");
    if (it == doc.MemberEnd() || !it->value.IsString()) return;
    const std::string cmd(it->value.GetString(), it->value.GetStringLength());
    if (cmd == "videoCallback") {
        // A flag, not a count: GameData::takeFinishedVideo clears it and does the daily counting.
        GameData::getInstance()->videoFinished = true;
    } else if (cmd == "noVideo") {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        // The tag lookup keeps the notice from opening over a reward pop-up that is already on the
        // scene.
        if (!scene || scene->getChildByTag(kRewardPopupTag) || !gNoVideoNotice) return;
        gNoVideoNotice();
    }
}
