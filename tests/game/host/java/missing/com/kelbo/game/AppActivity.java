package com.kelbo.game;

// A host activity without the methods the library calls: the calls must do
// nothing and leave no Java exception behind.
public class AppActivity {
    public static native void javaCallCpp(String command);
}
