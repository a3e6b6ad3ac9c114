#pragma once
// Real GL windows for the benchmarks that draw: one window per size, kept for
// the whole run and shared by every benchmark of the binary. Size() is the
// size the game opens by default (portrait, as tall as the screen allows).
// Needs a display (Xvfb in CI).

#include <cstdio>
#include <map>
#include <memory>
#include <utility>

#include "engine/platform/desktop/DesktopPlatform.h"

namespace kelbobench {

inline engine::DesktopPlatform* benchWindow(const engine::Size& size = engine::Size(), bool vsync = false) {
    static std::map<std::pair<int, int>, std::unique_ptr<engine::DesktopPlatform>> windows;
    auto key = std::make_pair(int(size.width), int(size.height));
    auto it = windows.find(key);
    if (it == windows.end()) {
        auto made = std::make_unique<engine::DesktopPlatform>();
        made->setVSync(false);
        if (!made->createWindow("Kelbo benchmark", size, engine::GLContextAttrs())) {
            std::fprintf(stderr, "benchmark: no GL window: %s\n", made->getError().c_str());
            made.reset();
        }
        it = windows.emplace(key, std::move(made)).first;
    }
    engine::DesktopPlatform* p = it->second.get();
    if (p) {
        p->makeCurrent();
        p->setVSync(vsync);
    }
    return p;
}

}  // namespace kelbobench
