// Test natives of the Java host test: they let the Java side drive the
// bridge's outgoing calls and read the state record back.

#include <jni.h>

#include <string>

#include "core/GameData.h"
#include "core/PlatfromBridge.h"

extern "C" {

JNIEXPORT void JNICALL Java_com_kelbo_game_HostBridgeTest_resetState(JNIEnv*, jclass) {
    GameData::resetInstance();
    PlatfromBridge::getInstance();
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
