package com.kelbo.game;

import java.util.Arrays;

// Loads the game library into a real JVM, drives the bridge's calls to the
// host activity and sends commands back. Exit status 0 when every check holds.
public class HostBridgeTest {
    static native void resetState();
    static native void showVideoAd();
    static native void openUrl(int link);
    static native boolean videoFinished();
    static native String dumpState();

    static int failures = 0;

    static void check(boolean ok, String what) {
        if (!ok) {
            failures++;
            System.err.println("FAILED: " + what);
        }
    }

    static void commandsChangeTheStateRecord() {
        String[] ignored = {"{\"cmd\":\"unknown\"}", "videoCallback", "", "{\"cmd\":5}", "[\"videoCallback\"]"};
        for (String c : ignored) {
            resetState();
            AppActivity.javaCallCpp(c);
            check(!videoFinished(), "ignored command " + c);
        }
        resetState();
        AppActivity.javaCallCpp("{\"cmd\":\"videoCallback\"}");
        check(videoFinished(), "videoCallback sets videoFinished");
        check(dumpState().contains("\"videoFinished\":true"), "state record shows videoFinished: " + dumpState());
        AppActivity.javaCallCpp("{\"cmd\":\"noVideo\"}");  // no running scene: nothing to show
        check(videoFinished(), "noVideo leaves the flag");
    }

    static void full() {
        resetState();
        check(!videoFinished(), "fresh state");
        showVideoAd();
        check(AppActivity.videoCalls == 1, "sShowVideo called once, got " + AppActivity.videoCalls);
        check(videoFinished(), "the host's videoCallback arrived");
        openUrl(10000);
        openUrl(0);
        check(AppActivity.openedLinks.equals(Arrays.asList(10000, 0)), "openUrl arguments " + AppActivity.openedLinks);
        commandsChangeTheStateRecord();
    }

    static void missing() {
        resetState();
        showVideoAd();
        openUrl(10000);
        check(!videoFinished(), "no video without sShowVideo");
        commandsChangeTheStateRecord();
    }

    public static void main(String[] args) {
        System.load(args[0]);
        try {
            if (args[1].equals("full")) full();
            else missing();
        } catch (Throwable t) {
            failures++;
            System.err.println("FAILED with " + t);
        }
        System.out.println(failures == 0 ? "host bridge: all checks passed" : "host bridge: " + failures + " failures");
        System.exit(failures == 0 ? 0 : 1);
    }
}
