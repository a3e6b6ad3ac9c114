package com.kelbo.game;

import java.util.Arrays;

// Loads the game library into a real JVM, drives the bridge's calls to the
// host activity and sends commands back. Exit status 0 when every check holds.
public class HostBridgeTest {
    static native void resetState();
    static native void runFrame();
    static native void showVideoFromNativeThread();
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
            runFrame();
            check(!videoFinished(), "ignored command " + c);
        }
        resetState();
        AppActivity.javaCallCpp("{\"cmd\":\"videoCallback\"}");
        check(!videoFinished(), "a command waits for the game's next frame");
        runFrame();
        check(videoFinished(), "videoCallback sets videoFinished");
        check(dumpState().contains("\"videoFinished\":true"), "state record shows videoFinished: " + dumpState());
        AppActivity.javaCallCpp("{\"cmd\":\"noVideo\"}");  // no running scene: nothing to show
        runFrame();
        check(videoFinished(), "noVideo leaves the flag");
    }

    // Commands sent from other Java threads are queued and run on the game's
    // thread (this one) at its next frame, never on the sending thread.
    static void commandsFromOtherThreadsRunOnTheGameThread() throws InterruptedException {
        resetState();
        Thread sender = new Thread(() -> AppActivity.javaCallCpp("{\"cmd\":\"videoCallback\"}"));
        sender.start();
        sender.join();
        check(!videoFinished(), "the command did not run on the sending thread");
        runFrame();
        check(videoFinished(), "the command ran at the game's next frame");

        // Many senders at once while the game runs its frames.
        resetState();
        Thread[] senders = new Thread[4];
        for (int i = 0; i < senders.length; i++) {
            senders[i] = new Thread(() -> {
                for (int k = 0; k < 200; k++) AppActivity.javaCallCpp(k % 2 == 0 ? "{\"cmd\":\"noVideo\"}" : "{\"cmd\":\"videoCallback\"}");
            });
            senders[i].start();
        }
        for (int f = 0; f < 50; f++) runFrame();
        for (Thread t : senders) t.join();
        runFrame();
        check(videoFinished(), "every queued command ran");
    }

    static void full() throws InterruptedException {
        resetState();
        check(!videoFinished(), "fresh state");
        showVideoAd();
        check(AppActivity.videoCalls == 1, "sShowVideo called once, got " + AppActivity.videoCalls);
        runFrame();
        check(videoFinished(), "the host's videoCallback arrived");
        // A native thread that the glue attached for a call is detached after it.
        showVideoFromNativeThread();
        check(AppActivity.videoCalls == 2, "sShowVideo called from the native thread");
        Thread attached = AppActivity.lastVideoThread;
        check(attached != null && attached != Thread.currentThread(), "the call came on another thread");
        check(attached != null && !attached.isAlive(), "the native thread was detached after the call");
        openUrl(10000);
        openUrl(0);
        check(AppActivity.openedLinks.equals(Arrays.asList(10000, 0)), "openUrl arguments " + AppActivity.openedLinks);
        commandsChangeTheStateRecord();
        commandsFromOtherThreadsRunOnTheGameThread();
    }

    static void missing() throws InterruptedException {
        resetState();
        showVideoAd();
        openUrl(10000);
        runFrame();
        check(!videoFinished(), "no video without sShowVideo");
        showVideoFromNativeThread();
        commandsChangeTheStateRecord();
        commandsFromOtherThreadsRunOnTheGameThread();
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
