#pragma once
// JniHost: the Android host seen through the Java native interface. Each
// call looks the host activity class and the static method up by name and
// signature; a class or method that is missing (or a Java exception from
// the host) is cleared and the call does nothing.
//
// Loading the library (JNI_OnLoad) keeps the Java VM and makes this the host
// of the bridge.

#include <jni.h>

#include <memory>

#include "core/BridgeHost.h"

class JniHost : public BridgeHost {
public:
    static std::unique_ptr<BridgeHost> create();

    void callStaticVoid(const char* method, const char* signature) override;
    void callStaticVoidInt(const char* method, const char* signature, int argument) override;

    // The host activity class, in JNI form.
    static const char* const kHostActivityClass;
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();

private:
    // The thread's environment, or null when the VM is unknown.
    static JNIEnv* environment();
    // The static method of the host activity; null (and exceptions cleared)
    // when missing. `cls` receives a local reference to release.
    static jmethodID findStatic(JNIEnv* env, const char* method, const char* signature, jclass* cls);
};
