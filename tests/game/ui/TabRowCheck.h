#pragma once
// What the tabbed pop-ups' tests check on every window shape: each tab
// whole on the screen, clear of the close button and drawn at a readable
// size, the close button whole too.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/scene/Node.h"

namespace kelbotest {

// The design-space box a node covers on the screen.
inline engine::Rect screenBox(engine::Node* n) {
    const engine::Size s = n->getContentSize();
    const engine::Vec2 a = n->convertToWorldSpace(engine::Vec2(0, 0));
    const engine::Vec2 b = n->convertToWorldSpace(engine::Vec2(s.width, s.height));
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

// The window shapes the tab rows are checked at, narrowest last.
struct TabWindow {
    float w, h;
    std::string name() const { return std::to_string(int(w)) + "x" + std::to_string(int(h)); }
};
inline const std::vector<TabWindow>& tabWindows() {
    static const std::vector<TabWindow> windows = {{540, 1168}, {720, 1280}, {1080, 2400}, {1536, 2048}, {1080, 2520}};
    return windows;
}

inline void expectTabsClearOfClose(engine::Node* closeButton, const std::vector<engine::Node*>& tabs) {
    const engine::Rect close = screenBox(closeButton);
    const engine::Vec2 vo = engine::Director::getInstance()->getVisibleOrigin();
    const engine::Size vs = engine::Director::getInstance()->getVisibleSize();
    EXPECT_LE(close.getMaxX(), vo.x + vs.width) << "the close button is cut";
    for (size_t tab = 0; tab < tabs.size(); ++tab) {
        const engine::Rect box = screenBox(tabs[tab]);
        EXPECT_GE(box.getMinX(), vo.x) << "tab " << tab << " is cut";
        EXPECT_LE(box.getMaxX(), close.getMinX()) << "tab " << tab << " lies under the close button";
        EXPECT_GE(box.size.width, 120) << "tab " << tab << " drawn too small";
    }
}

}  // namespace kelbotest
