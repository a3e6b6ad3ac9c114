// Frame lists: the parser's contract, and building sprite frames (and
// drawing them) from whatever it accepts.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/FileUtils.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/null/NullRenderer.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

Texture2D* smallTexture() {
    // The static reference keeps the texture alive for the whole process, so the raw pointer
    // handed out stays valid from one input to the next. Its 16 x 16 size is the limit used by the
    // fit test below.
    static RefPtr<Texture2D> tex = [] {
        Image img;
        img.allocate(16, 16);
        return Texture2D::createWithImage("fuzz.png", std::move(img));
    }();
    return tex.get();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    FrameList list;
    // Filled beforehand so that a failed parse has to clear the name; an empty start would pass
    // even if the parser never touched it.
    list.textureFileName = "left over";
    const bool parsed = parseFrameList(text, list);
    if (!parsed) check(list.frames.empty() && list.textureFileName.empty());
    for (const FrameListEntry& e : list.frames) {
        check(!e.name.empty());
        check(e.rect.origin.x >= 0 && e.rect.origin.y >= 0 && e.rect.size.width > 0 && e.rect.size.height > 0);
        check(e.sourceSize.width > 0 && e.sourceSize.height > 0);
    }

    SpriteFrameCache::reset();
    FileUtils::reset();
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    const bool added = cache->addSpriteFramesWithFileContent(text, smallTexture(), "fuzz.plist");
    check(added == parsed);
    check(cache->isPlistLoaded("fuzz.plist") == parsed);

    NullRenderer renderer;
    renderer.setRecording(true);
    renderer.beginFrame(Rect(0, 0, 640, 1385), Color4B(0, 0, 0, 255));
    VisitContext ctx;
    ctx.renderer = &renderer;
    ctx.cullRect = Rect(-1e7f, -1e7f, 2e7f, 2e7f);
    int flip = 0;
    for (const FrameListEntry& e : list.frames) {
        // Frames reaching outside the texture are damaged and skipped.
        float w = e.rotated ? e.rect.size.height : e.rect.size.width;
        // A rotated frame lies on its side in the texture, so its sides swap. A 10 x 4 frame at
        // (8, 0) would end at x = 18 and not fit, but rotated it ends at x = 12, y = 10 and does.
        float h = e.rotated ? e.rect.size.width : e.rect.size.height;
        bool fits = e.rect.origin.x + w <= 16 && e.rect.origin.y + h <= 16;
        SpriteFrame* f = cache->hasSpriteFrame(e.name) ? cache->getSpriteFrameByName(e.name) : nullptr;
        // This holds in one direction: a fitting entry must have a frame, but an entry that does
        // not fit may still find one under a repeated name, and that one is drawn too.
        if (fits) check(f != nullptr);
        if (!f) continue;
        RefPtr<Sprite> s = Sprite::createWithSpriteFrame(f);
        check(s->getContentSize() == f->getOriginalSize());
        // The two low bits of the counter go through no flip, X, Y and both, then start again with
        // the fifth sprite.
        s->setFlippedX(flip & 1);
        s->setFlippedY(flip & 2);
        ++flip;
        s->setPosition(320, 600);
        s->draw(ctx, s->getNodeToParentTransform());
    }
    renderer.endFrame();
    cache->removeSpriteFramesFromFile("fuzz.plist");
    // The cache was reset before this input, so removing its one list must leave nothing behind.
    check(cache->getFrameCount() == 0);
    return 0;
}
