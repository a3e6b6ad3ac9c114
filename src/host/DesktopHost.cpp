/*
 * Answers the game's two host calls on a desktop run: showing a video and opening a numbered link.
 * Each call is matched by method name and JNI-style signature, and anything else is ignored. The
 * settings are read from disk again for each matched call, so an edited file takes effect without
 * a restart. Video results return to the game as JSON commands through
 * PlatfromBridge::deliverHostCommand, while opening a link sends no answer.
 */
#include "host/DesktopHost.h"

#include <cstdlib>
#include <cstring>

#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include "core/BoundedJson.h"
#include "core/PlatfromBridge.h"
#include "engine/core/FileUtils.h"
#include "engine/platform/Application.h"
#include "host/VideoOverlay.h"

const char* const DesktopHost::kSettingsFile = "host_settings.json";

namespace {

// The links the game asks for: the maker's more-games page and the store
// page for rating.
struct LinkRow {
    int number;
    const char* url;
};
const LinkRow kDefaultLinks[] = {
    {0, "https://kelbo.example.org/rate"},
    {10000, "https://kelbo.example.org/more-games"},
};
constexpr float kDefaultVideoSeconds = 3;
// In a browser page there is no video to show by default: the game hears
// "no video" unless the settings ask for the countdown.
#ifdef __EMSCRIPTEN__
constexpr bool kDefaultVideoAvailable = false;
#else
constexpr bool kDefaultVideoAvailable = true;
#endif
constexpr float kMaxVideoSeconds = 60;

const char* const kVideoCallback = "{\"cmd\":\"videoCallback\"}";
const char* const kNoVideo = "{\"cmd\":\"noVideo\"}";

// Only web links leave the game; the URL goes to the system's opener as one
// argument, never through a shell.
bool isWebLink(const std::string& url) {
    return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
}

// Built from the same constants readSettings starts with, so a freshly written file reads back as
// the defaults.
std::string defaultSettingsText() {
    rapidjson::StringBuffer out;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> w(out);
    w.StartObject();
    w.Key("videoAvailable");
    w.Bool(kDefaultVideoAvailable);
    w.Key("videoSeconds");
    w.Double(double(kDefaultVideoSeconds));
    w.Key("links");
    w.StartObject();
    for (const LinkRow& row : kDefaultLinks) {
        w.Key(std::to_string(row.number).c_str());
        w.String(row.url);
    }
    w.EndObject();
    w.EndObject();
    return std::string(out.GetString(), out.GetSize()) + "\n";
}

}  // namespace

std::unique_ptr<BridgeHost> DesktopHost::create() { return std::make_unique<DesktopHost>(); }

std::string DesktopHost::settingsPath() { return engine::FileUtils::getInstance()->getWritablePath() + kSettingsFile; }

DesktopHost::Settings DesktopHost::readSettings() {
    Settings s;
    // The defaults go in first, so each early return below still hands back complete settings.
    for (const LinkRow& row : kDefaultLinks) s.links[row.number] = row.url;
    s.videoSeconds = kDefaultVideoSeconds;
    s.videoAvailable = kDefaultVideoAvailable;

    auto* files = engine::FileUtils::getInstance();
    const std::string path = settingsPath();
    if (!files->isFileExist(path)) {
        files->writeStringToFile(defaultSettingsText(), path);
        return s;
    }
    rapidjson::Document doc;
    if (!BoundedJson::parse(files->getStringFromFile(path), doc, BoundedJson::kSettings) || !doc.IsObject()) return s;
    auto video = doc.FindMember("videoAvailable");
    if (video != doc.MemberEnd() && video->value.IsBool()) s.videoAvailable = video->value.GetBool();
    auto seconds = doc.FindMember("videoSeconds");
    if (seconds != doc.MemberEnd() && seconds->value.IsNumber()) {
        const double v = seconds->value.GetDouble();
        // An out-of-range length is dropped, not clamped: 90 keeps the default of 3. A 0 is
        // accepted, and VideoOverlay raises it to one second.
        if (v >= 0 && v <= kMaxVideoSeconds) s.videoSeconds = float(v);
    }
    auto links = doc.FindMember("links");
    if (links != doc.MemberEnd() && links->value.IsObject()) {
        // A "links" object replaces the default table as a whole; an empty object leaves no link
        // to open.
        s.links.clear();
        for (auto& m : links->value.GetObject()) {
            if (!m.value.IsString()) continue;
            char* end = nullptr;
            const long n = std::strtol(m.name.GetString(), &end, 10);
            // The whole name must be a number: "10000" is taken, while "10x" and an empty name are
            // skipped. The bounds keep the cast to int exact. If two names give the same number,
            // the later one wins.
            if (end == m.name.GetString() || *end != '\0' || n < -2147483647L || n > 2147483647L) continue;
            s.links[int(n)] = std::string(m.value.GetString(), m.value.GetStringLength());
        }
    }
    return s;
}

void DesktopHost::callStaticVoid(const char* method, const char* signature) {
    if (std::strcmp(method, "sShowVideo") != 0 || std::strcmp(signature, "()V") != 0) return;
    const Settings s = readSettings();
    // show gives null when no scene is running, so "no video" is answered at once in that case
    // too; otherwise the answer comes when the countdown ends.
    if (!s.videoAvailable || !VideoOverlay::show(s.videoSeconds, [] {
            PlatfromBridge::deliverHostCommand(kVideoCallback);
        })) {
        PlatfromBridge::deliverHostCommand(kNoVideo);
    }
}

void DesktopHost::callStaticVoidInt(const char* method, const char* signature, int argument) {
    if (std::strcmp(method, "openUrl") != 0 || std::strcmp(signature, "(I)V") != 0) return;
    const Settings s = readSettings();
    auto it = s.links.find(argument);
    if (it == s.links.end() || !isWebLink(it->second)) return;
    if (engine::Application* app = engine::Application::getInstance()) app->openURL(it->second);
}
