#include "host/DesktopHost.h"

std::unique_ptr<BridgeHost> DesktopHost::create() { return std::make_unique<DesktopHost>(); }
void DesktopHost::callStaticVoid(const char*, const char*) {}
void DesktopHost::callStaticVoidInt(const char*, const char*, int) {}
