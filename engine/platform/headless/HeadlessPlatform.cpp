/*
 * Keeps the title and a positive frame size without opening a window, and always succeeds.
 */
#include "engine/platform/headless/HeadlessPlatform.h"

namespace engine {

bool HeadlessPlatform::createWindow(const std::string& title, const Size& frameSize, const GLContextAttrs&) {
    title_ = title;
    if (frameSize.width > 0 && frameSize.height > 0) frame_ = frameSize;
    return true;
}

}  // namespace engine
