package com.kelbo.game;

import java.util.ArrayList;
import java.util.List;

// The host activity as the game library sees it: the two static methods it
// calls and the native entry for commands. This one plays every "video" at
// once and answers that it was watched.
public class AppActivity {
    public static int videoCalls = 0;
    public static Thread lastVideoThread = null;
    public static List<Integer> openedLinks = new ArrayList<>();

    public static void sShowVideo() {
        videoCalls++;
        lastVideoThread = Thread.currentThread();
        javaCallCpp("{\"cmd\":\"videoCallback\"}");
    }

    public static void openUrl(int link) {
        openedLinks.add(link);
    }

    public static native void javaCallCpp(String command);
}
