/*
 * Forwards the game's host calls to static methods of the Android activity and passes the
 * activity's commands back. JNI_OnLoad must run first, as it stores the VM from which each
 * outgoing call gets its thread's environment. A call then finds the class and method, invokes it,
 * clears any Java exception and releases the class reference. Incoming text is only queued, so
 * game code does not run on the Java thread.
 */
#include "host/jni/JniHost.h"

#include <string>

#include "core/PlatfromBridge.h"

const char* const JniHost::kHostActivityClass = "com/kelbo/game/AppActivity";

namespace {
JavaVM* gVM = nullptr;
constexpr jint kJniVersion = JNI_VERSION_1_6;

void clearPendingException(JNIEnv* env) {
    if (env->ExceptionCheck()) env->ExceptionClear();
}
}  // namespace

std::unique_ptr<BridgeHost> JniHost::create() { return std::make_unique<JniHost>(); }

void JniHost::setJavaVM(JavaVM* vm) { gVM = vm; }
JavaVM* JniHost::getJavaVM() { return gVM; }

JniHost::ThreadEnvironment::ThreadEnvironment() {
    // Without a VM, or when attaching fails, env_ stays null and the callers return without doing
    // anything.
    if (!gVM) return;
    void* env = nullptr;
    // The thread is already attached, so attached_ stays false and the destructor leaves it
    // attached.
    if (gVM->GetEnv(&env, kJniVersion) == JNI_OK) {
        env_ = static_cast<JNIEnv*>(env);
        return;
    }
    // A native thread the VM does not know yet: attached for this call only.
    if (gVM->AttachCurrentThread(&env, nullptr) != JNI_OK) return;
    env_ = static_cast<JNIEnv*>(env);
    attached_ = true;
}

JniHost::ThreadEnvironment::~ThreadEnvironment() {
    if (attached_) gVM->DetachCurrentThread();
}

jmethodID JniHost::findStatic(JNIEnv* env, const char* method, const char* signature, jclass* cls) {
    *cls = env->FindClass(kHostActivityClass);
    if (!*cls) {
        // A failed lookup leaves a Java exception pending, and most JNI functions must not be
        // called until it is cleared.
        clearPendingException(env);
        return nullptr;
    }
    jmethodID id = env->GetStaticMethodID(*cls, method, signature);
    if (!id) {
        clearPendingException(env);
        env->DeleteLocalRef(*cls);
        *cls = nullptr;
    }
    return id;
}

void JniHost::callStaticVoid(const char* method, const char* signature) {
    ThreadEnvironment thread;
    JNIEnv* env = thread.get();
    if (!env) return;
    jclass cls = nullptr;
    jmethodID id = findStatic(env, method, signature, &cls);
    if (!id) return;
    env->CallStaticVoidMethod(cls, id);
    clearPendingException(env);
    // A native thread that stays attached may not return to Java for a long time, so local
    // references would pile up if they were not deleted here.
    env->DeleteLocalRef(cls);
}

void JniHost::callStaticVoidInt(const char* method, const char* signature, int argument) {
    ThreadEnvironment thread;
    JNIEnv* env = thread.get();
    if (!env) return;
    jclass cls = nullptr;
    jmethodID id = findStatic(env, method, signature, &cls);
    if (!id) return;
    env->CallStaticVoidMethod(cls, id, jint(argument));
    clearPendingException(env);
    env->DeleteLocalRef(cls);
}

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    JniHost::setJavaVM(vm);
    // The factory serves a bridge created later; a bridge that already exists gets its host
    // directly on the next line.
    PlatfromBridge::setDefaultHostFactory(&JniHost::create);
    if (PlatfromBridge::instance) PlatfromBridge::instance->setHost(JniHost::create());
    return kJniVersion;
}

// The host activity's `static native void javaCallCpp(String)`, called on
// any Java thread: the command is copied and queued for the game's thread,
// which hands it to the bridge (when the bridge exists) at the next frame.
JNIEXPORT void JNICALL Java_com_kelbo_game_AppActivity_javaCallCpp(JNIEnv* env, jclass, jstring text) {
    if (!text) return;
    const char* utf = env->GetStringUTFChars(text, nullptr);
    if (!utf) {
        clearPendingException(env);
        return;
    }
    // The copy lets the Java characters be released before the command is queued.
    std::string command(utf);
    env->ReleaseStringUTFChars(text, utf);
    PlatfromBridge::queueHostCommand(std::move(command));
}

}  // extern "C"
