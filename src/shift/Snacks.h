#pragma once
// One snack on the snack shelf; given to a waiting guest it raises the
// guest's patience by 24, 36 or 48 seconds with the shelf's level.

#include "engine/scene/Sprite.h"

class Snacks : public engine::Sprite {
public:
    static engine::RefPtr<Snacks> create();
    bool init() override;

    void setIsTouch(bool t) { isTouch = t; }
    bool getIsTouch() const { return isTouch; }
    int getDelayTime() const { return delayTime; }
    int getLevel() const { return level; }
    // Seconds of patience a snack of this shelf level gives.
    static int bonusForLevel(int level);
    const char* getDescription() const override { return "Snacks"; }

private:
    bool isTouch = false;
    float stepX = 0, stepY = 0;  // the largest step per axis when following a point
    int delayTime = 0;
    int level = 1;
};
