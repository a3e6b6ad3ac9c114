#pragma once
// DesktopHost: the host application of desktop and automation runs. Link
// numbers open through the system's URL opener using the table of URLs in
// the settings file "host_settings.json" of the writable directory (created
// with the defaults when missing); unknown numbers do nothing. A rewarded
// video is a short full-screen countdown, then {"cmd":"videoCallback"}; when
// the settings say no video is available the answer is {"cmd":"noVideo"}.
// In the web build the default settings say so (see DesktopHost.cpp).

#include <map>
#include <memory>
#include <string>

#include "core/BridgeHost.h"

class DesktopHost : public BridgeHost {
public:
    static std::unique_ptr<BridgeHost> create();

    void callStaticVoid(const char* method, const char* signature) override;
    void callStaticVoidInt(const char* method, const char* signature, int argument) override;

    struct Settings {
        bool videoAvailable = true;
        float videoSeconds = 3;
        std::map<int, std::string> links;
    };
    // The settings file's path and its content (defaults for what it lacks).
    static std::string settingsPath();
    static Settings readSettings();
    static const char* const kSettingsFile;
};
