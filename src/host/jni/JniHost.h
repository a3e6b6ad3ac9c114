#pragma once
// JniHost: the Android host seen through the Java native interface. Each
// call looks the host activity class and the static method up by name and
// signature; a class or method that is missing (or a Java exception from
// the host) is cleared and the call does nothing.
//
// A call from a native thread the VM does not know attaches it for the call
// and detaches it again afterwards.
//
// Loading the library (JNI_OnLoad) keeps the Java VM and makes this the host
// of the bridge. The host's native entry (javaCallCpp) may be called on any
// Java thread: it queues the command for the game's thread, where the bridge
// handles it at the next frame.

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
    // The calling thread's environment for one call: attached for it when the
    // VM does not know the thread, and then detached when the call is done.
    class ThreadEnvironment {
    public:
        ThreadEnvironment();
        ~ThreadEnvironment();
        ThreadEnvironment(const ThreadEnvironment&) = delete;
        ThreadEnvironment& operator=(const ThreadEnvironment&) = delete;
        JNIEnv* get() const { return env_; }

    private:
        JNIEnv* env_ = nullptr;
        bool attached_ = false;
    };
    // The static method of the host activity; null (and exceptions cleared)
    // when missing. `cls` receives a local reference to release.
    static jmethodID findStatic(JNIEnv* env, const char* method, const char* signature, jclass* cls);
};
