#include "engine/platform/Application.h"

namespace engine {
namespace {
Application* gApp = nullptr;
GLContextAttrs gAttrs;
}  // namespace

Application::Application() { gApp = this; }
Application::~Application() {
    if (gApp == this) gApp = nullptr;
}
Application* Application::getInstance() { return gApp; }
void Application::setGLContextAttrs(const GLContextAttrs& a) { gAttrs = a; }
GLContextAttrs Application::getGLContextAttrs() { return gAttrs; }
void Application::openURL(const std::string& url) {
    if (platform_) platform_->openURL(url);
}

}  // namespace engine
