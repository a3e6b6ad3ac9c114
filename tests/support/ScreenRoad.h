#pragma once
// What the acceptance tests do on the real executable between their checks:
// a save folder prepared before the game starts and read after it ends, and
// a player's road through the screens (look, tap, wait, screenshots, from
// the title screen to the map, the side menu).

#include <filesystem>
#include <string>
#include <utility>

#include "core/ConfigXml.h"
#include "core/SaveKeys.h"
#include "engine/core/FileUtils.h"
#include "tests/support/KelboProcess.h"
#include "tests/support/ScreenLook.h"

namespace kelbotest {

// Writes a save into `dataDir` for a game started later: the constructor
// makes the file with its first-run values and marks it finished, the
// test stores what it needs, the destructor lets the file go.
class SaveFolder {
public:
    explicit SaveFolder(const std::string& dataDir) {
        std::filesystem::create_directories(dataDir);
        engine::FileUtils::getInstance()->setWritablePath(dataDir);
        ConfigXml::resetInstance();
        loadSaved(save_keys::kEnd);  // the first read makes the file
        storeSaved(save_keys::kEnd, 1);
    }
    ~SaveFolder() { ConfigXml::resetInstance(); }
    SaveFolder(const SaveFolder&) = delete;
    SaveFolder& operator=(const SaveFolder&) = delete;
};

// A value of the save in `dataDir`, once the game has gone.
template <typename... Ids>
int savedIn(const std::string& dataDir, const Ids&... keyAndIds) {
    engine::FileUtils::getInstance()->setWritablePath(dataDir);
    ConfigXml::resetInstance();
    const int v = loadSaved(keyAndIds...);
    ConfigXml::resetInstance();
    return v;
}

class Road {
public:
    // Screenshots go to `shots` when it is not empty.
    Road(KelboProcess& game, std::string shots) : game_(game), shots_(std::move(shots)) {}

    Look look() { return Look(game_.dump()); }
    void shot(const std::string& name) {
        if (!shots_.empty()) game_.command("screenshot " + shots_ + "/" + name + ".png");
    }
    bool tap(const SeenNode* n) { return n && game_.tap(n->x, n->y); }
    void wait(double s) { game_.wait(s); }

    // From the title screen to the map, then `settle` seconds on it.
    bool toMap(double settle = 1) {
        for (int i = 0; i < 200; ++i) {
            Look l = look();
            if (!l.ok()) return false;
            if (l.has("LevelScene") && !l.has("LoadingScene")) {
                if (settle > 0) wait(settle);
                return true;
            }
            if (l.has("WelcomeScene"))
                for (const SeenNode& n : l.seen)
                    if (startsWith(n.frame, "tap_to_star")) {
                        tap(&n);
                        break;
                    }
            wait(0.2);
        }
        return false;
    }
    // Opens the map's side menu when it is folded.
    bool openSideMenu() {
        Look l = look();
        if (l.has("LevelAddButton")) return true;
        if (!tap(l.frame("open_image.png"))) return false;
        wait(0.5);
        return look().has("LevelAddButton");
    }

private:
    KelboProcess& game_;
    std::string shots_;
};

}  // namespace kelbotest
