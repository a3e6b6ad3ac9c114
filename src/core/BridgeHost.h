#pragma once
// BridgeHost: the host application as PlatfromBridge sees it: static
// methods of the host activity, looked up by name and JNI signature at each
// call. A host that has no such method does nothing.

class BridgeHost {
public:
    virtual ~BridgeHost() = default;
    // "sShowVideo" "()V".
    virtual void callStaticVoid(const char* method, const char* signature) = 0;
    // "openUrl" "(I)V".
    virtual void callStaticVoidInt(const char* method, const char* signature, int argument) = 0;
};
