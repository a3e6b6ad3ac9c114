#pragma once
// A small armature file set shared by the armature tests: a 64 x 64 texture
// with three frames and one skeleton with a parent/child pair of bones.
//
// Setup pose: "body" (40 x 20) at the origin, "hand" (10 x 10) 30 points to
// the right of the body, so the box is x -20..35, y -10..10.
//
// Movement 0 "wave": 24 frames at 24 fps, looping; body keys at 0, 12, 24.
// Movement 1 "pop": 10 frames at 10 fps, once; the hand scales from 0 to 1.

#include <string>

#include "engine/core/ArmatureDataManager.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

namespace kelbotest {

inline const char* kCookXml = R"(<?xml version="1.0" encoding="UTF-8"?>
<armatureData version="1">
  <armature name="cook">
    <bone name="body" frame="t_body.png" x="0" y="0" z="1"/>
    <bone name="hand" parent="body" frame="t_hand.png" x="30" y="0" z="0"/>
    <movement name="wave" duration="24" fps="24" loop="1">
      <track bone="body">
        <key f="0" x="0" y="0" sx="1" r="0" a="255"/>
        <key f="12" x="12" y="-6" sx="2" r="90" a="55" frame="t_body2.png"/>
        <key f="24" x="0" y="0" sx="1" r="0" a="255" frame="t_body.png"/>
      </track>
    </movement>
    <movement name="pop" duration="10" fps="10" loop="0">
      <track bone="hand">
        <key f="0" sx="0" sy="0"/>
        <key f="10" sx="1" sy="1"/>
      </track>
    </movement>
  </armature>
</armatureData>
)";

inline std::string frameListXml(const std::string& textureName) {
    auto frame = [](const char* name, const char* rect, const char* size) {
        return std::string("<key>") + name + "</key><dict><key>frame</key><string>" + rect +
               "</string><key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
               "<key>sourceSize</key><string>" +
               size + "</string></dict>";
    };
    return std::string(R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict><key>frames</key><dict>)") +
           frame("t_body.png", "{{0,0},{40,20}}", "{40,20}") + frame("t_hand.png", "{{40,0},{10,10}}", "{10,10}") +
           frame("t_body2.png", "{{0,20},{20,20}}", "{20,20}") +
           "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
           "<key>textureFileName</key><string>" +
           textureName + "</string></dict></dict></plist>";
}

inline engine::Image testImage() {
    engine::Image img;
    img.allocate(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            uint8_t* p = img.pixel(x, y);
            p[0] = uint8_t(x * 4);
            p[1] = uint8_t(y * 4);
            p[2] = 128;
            p[3] = 255;
        }
    return img;
}

// Puts the three frames into the cache and registers the skeleton as "cook.xml".
inline void registerCook() {
    auto tex = engine::Texture2D::createWithImage("t_cook.png", testImage());
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFileContent(frameListXml("t_cook.png"), tex.get(),
                                                                            "t_cook.plist");
    engine::ArmatureDataManager::getInstance()->addArmatureFileContent("", "", "cook.xml", kCookXml);
}

}  // namespace kelbotest
