#pragma once
// PlatfromBridge: the library's side of the host application. Calls go out
// to static methods of the host ("sShowVideo" to play a rewarded video,
// "openUrl" to open a link by number); commands come back as short JSON
// texts {"cmd": ...} through javaCallCpp, on the main thread (the native
// entry queues them there from whatever thread the host calls it on).
//
// The bridge knows no host and no screen: the application installs the
// default host (the desktop host, unless the Android glue has installed its
// JNI host when it was loaded), and the shop installs the no-video notice.

#include <memory>
#include <string>

#include "core/BridgeHost.h"

class PlatfromBridge {
public:
    static PlatfromBridge* getInstance();
    static PlatfromBridge* instance;
    // Back to first use (tests): the next getInstance makes a new bridge
    // with the default host.
    static void resetInstance();

    // A command from the host, or from the automation `host JSON` command:
    // the one function the application delegate forwards to.
    static void deliverHostCommand(const std::string& json);
    // A command from any thread (the host's native entry is called on Java
    // threads): queued, and handled by the bridge, when it exists, on the
    // main thread at the next frame.
    static void queueHostCommand(std::string json);

    // Asks the host to play a rewarded video ("showVideo" -> "sShowVideo").
    void showVideoAd();
    // Asks the host to open link number `link` (10000 more games, 0 rating).
    void openUrl(int link);
    // Maps a command to its host method and calls it; unknown commands do nothing.
    void cppCallJava(const char* command, const char* argument);
    // Handles a host command: "videoCallback" sets GameData::videoFinished,
    // "noVideo" opens the no-video notice; anything else is ignored.
    void javaCallCpp(const char* text);

    // Replaces the host (null: no host, every call does nothing).
    void setHost(std::unique_ptr<BridgeHost> host);
    BridgeHost* getHost() const { return host_.get(); }
    // The host that new bridges start with (none until one is installed).
    using HostFactory = std::unique_ptr<BridgeHost> (*)();
    static void setDefaultHostFactory(HostFactory factory);
    static HostFactory defaultHostFactory();
    // What "noVideo" opens on the running scene when no reward pop-up is
    // showing (installed by the shop; none: the command does nothing).
    using NoVideoNotice = void (*)();
    static void setNoVideoNotice(NoVideoNotice notice);

    // Tag of the reward pop-up on the running scene (one at a time).
    static constexpr int kRewardPopupTag = 12345;
    static constexpr int kRewardPopupZOrder = 100;

    ~PlatfromBridge();

private:
    PlatfromBridge();
    std::unique_ptr<BridgeHost> host_;
};
