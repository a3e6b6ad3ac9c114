/*
 * Tracks the most recently constructed application as the global instance and forwards window
 * requests to its platform, doing nothing while none is set. The surface attributes are kept apart
 * from any instance.
 */
#include "engine/platform/Application.h"

#include "engine/core/FileUtils.h"

namespace engine {
namespace {
Application* gApp = nullptr;
GLContextAttrs gAttrs;
}  // namespace

Application::Application() { gApp = this; }
Application::~Application() {
    // A newer application may have taken the place; its pointer must survive this one's end.
    if (gApp == this) gApp = nullptr;
}
Application* Application::getInstance() { return gApp; }
void Application::setGLContextAttrs(const GLContextAttrs& a) { gAttrs = a; }
GLContextAttrs Application::getGLContextAttrs() { return gAttrs; }
void Application::openURL(const std::string& url) {
    if (platform_) platform_->openURL(url);
}
bool Application::setWindowIcon(const std::string& resourceName) {
    Image icon;
    if (!platform_ || !imagecodec::decode(FileUtils::getInstance()->getDataFromFile(resourceName), icon)) return false;
    platform_->setWindowIcon(icon);
    return true;
}

}  // namespace engine
