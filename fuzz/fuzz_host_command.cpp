// Host commands on whatever text arrives: never a crash; only a JSON object
// whose "cmd" is "videoCallback" raises the video flag, and nothing calls
// back out to the host.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include <rapidjson/document.h>

#include "core/BoundedJson.h"
#include "core/GameData.h"
#include "core/PlatfromBridge.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The bridge takes a zero-terminated text, as the native entry hands it.
    const std::string text(reinterpret_cast<const char*>(data), size);
    PlatfromBridge* bridge = PlatfromBridge::getInstance();
    bridge->setHost(nullptr);
    GameData* g = GameData::getInstance();
    g->videoFinished = false;
    bridge->javaCallCpp(text.c_str());

    // The expected answer from the same bounded parse of the text up to its
    // first zero byte: deeper or larger commands than the limits are ignored.
    rapidjson::Document doc;
    bool expected = false;
    if (BoundedJson::parse(text.c_str(), std::strlen(text.c_str()), doc, BoundedJson::kHostCommand) && doc.IsObject()) {
        auto it = doc.FindMember("cmd");
        expected = it != doc.MemberEnd() && it->value.IsString() && std::string(it->value.GetString()) == "videoCallback";
    }
    check(g->videoFinished == expected);
    return 0;
}
