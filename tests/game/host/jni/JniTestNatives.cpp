// Test natives of the Java host test: they let the Java side drive the
// bridge's outgoing calls and read the state record back.

#include <jni.h>

#include <string>
#include <thread>

#include "core/GameData.h"
#include "core/PlatfromBridge.h"
#include "engine/core/Director.h"
#include "engine/core/MainThreadQueue.h"
#include "host/jni/JniHost.h"

extern "C" {

JNIEXPORT void JNICALL Java_com_kelbo_game_HostBridgeTest_resetState(JNIEnv*, jclass) {
    engine::MainThreadQueue::clear();
    GameData::resetInstance();
    PlatfromBridge::getInstance();
}

// One frame of the game on the calling thread, which is the game's thread of
// the test: the queued host commands run here.
JNIEXPORT void JNICALL Java_com_kelbo_game_HostBridgeTest_runFrame(JNIEnv*, jclass) {
    engine::Director::getInstance()->mainLoop(1.0f / 60);
}

// The host's "sShowVideo" called from a native thread the VM does not know.
JNIEXPORT void JNICALL Java_com_kelbo_game_HostBridgeTest_showVideoFromNativeThread(JNIEnv*, jclass) {
    std::thread([] { JniHost::create()->callStaticVoid("sShowVideo", "()V"); }).join();
}

JNIEXPORT void JNICALL Java_com_kelbo_game_HostBridgeTest_showVideoAd(JNIEnv*, jclass) {
    PlatfromBridge::getInstance()->showVideoAd();
}

JNIEXPORT void JNICALL Java_com_kelbo_game_HostBridgeTest_openUrl(JNIEnv*, jclass, jint link) {
    PlatfromBridge::getInstance()->openUrl(int(link));
}

JNIEXPORT jboolean JNICALL Java_com_kelbo_game_HostBridgeTest_videoFinished(JNIEnv*, jclass) {
    return GameData::getInstance()->videoFinished ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jstring JNICALL Java_com_kelbo_game_HostBridgeTest_dumpState(JNIEnv* env, jclass) {
    rapidjson::StringBuffer out;
    rapidjson::Writer<rapidjson::StringBuffer> w(out);
    w.StartObject();
    GameData::getInstance()->writeState(w);
    w.EndObject();
    return env->NewStringUTF(out.GetString());
}

}  // extern "C"
