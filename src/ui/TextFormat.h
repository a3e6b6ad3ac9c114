#pragma once
// Two small helpers every screen uses: printf-style text for frame names and
// numbers (formatText, which lives in core/ so the state record can use it
// too), and the top edge of the visible area in points.

#include "core/TextFormat.h"
#include "engine/core/Director.h"

inline float visibleTop() {
    engine::Director* d = engine::Director::getInstance();
    return d->getVisibleOrigin().y + d->getVisibleSize().height;
}
