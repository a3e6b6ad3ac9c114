#include "host/jni/JniHost.h"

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

JNIEnv* JniHost::environment() {
    if (!gVM) return nullptr;
    void* env = nullptr;
    if (gVM->GetEnv(&env, kJniVersion) == JNI_OK) return static_cast<JNIEnv*>(env);
    // A native thread the VM does not know yet.
    if (gVM->AttachCurrentThread(&env, nullptr) != JNI_OK) return nullptr;
    return static_cast<JNIEnv*>(env);
}

jmethodID JniHost::findStatic(JNIEnv* env, const char* method, const char* signature, jclass* cls) {
    *cls = env->FindClass(kHostActivityClass);
    if (!*cls) {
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
    JNIEnv* env = environment();
    if (!env) return;
    jclass cls = nullptr;
    jmethodID id = findStatic(env, method, signature, &cls);
    if (!id) return;
    env->CallStaticVoidMethod(cls, id);
    clearPendingException(env);
    env->DeleteLocalRef(cls);
}

void JniHost::callStaticVoidInt(const char* method, const char* signature, int argument) {
    JNIEnv* env = environment();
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
    PlatfromBridge::setDefaultHostFactory(&JniHost::create);
    if (PlatfromBridge::instance) PlatfromBridge::instance->setHost(JniHost::create());
    return kJniVersion;
}

// The host activity's `static native void javaCallCpp(String)`: hands the
// command to the bridge when the bridge exists.
JNIEXPORT void JNICALL Java_com_kelbo_game_AppActivity_javaCallCpp(JNIEnv* env, jclass, jstring text) {
    if (!text) return;
    const char* utf = env->GetStringUTFChars(text, nullptr);
    if (!utf) {
        clearPendingException(env);
        return;
    }
    if (PlatfromBridge::instance) PlatfromBridge::instance->javaCallCpp(utf);
    env->ReleaseStringUTFChars(text, utf);
}

}  // extern "C"
