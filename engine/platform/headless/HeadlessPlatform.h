#pragma once
// The platform of headless runs: no window, the null renderer, silent audio,
// fixed-advance text metrics. Events come only from the automation script.

#include "engine/platform/Platform.h"
#include "engine/render/null/NullRenderer.h"

namespace engine {

class HeadlessPlatform : public Platform {
public:
    bool createWindow(const std::string& title, const Size& frameSize, const GLContextAttrs& attrs) override;
    Size getFrameSize() const override { return frame_; }
    void pollEvents(std::vector<PlatformEvent>& out) override { (void)out; }
    Renderer* getRenderer() override { return &renderer_; }
    void present() override {}
    std::unique_ptr<AudioBackend> createAudioBackend() override { return nullptr; }
    std::unique_ptr<FontBackend> createFontBackend() override { return nullptr; }
    bool isHeadless() const override { return true; }
    const std::string& getTitle() const { return title_; }

private:
    Size frame_{640, 1385};
    std::string title_;
    NullRenderer renderer_;
};

}  // namespace engine
