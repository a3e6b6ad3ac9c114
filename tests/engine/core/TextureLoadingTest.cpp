// Background texture loading: decoding on worker threads, uploads spread
// over frames within their budget, pixels freed once the renderer has them,
// scene changes that wait for the textures their scene draws, and pictures
// loaded ahead for later screens left encoded until drawn.

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "tests/support/EngineHarness.h"

using namespace engine;

namespace {

// Takes uploads as the GL renderer does: marks the texture sent and frees
// its decoded pixels; records the order.
class UploadingRenderer : public NullRenderer {
public:
    bool prepareTexture(Texture2D* t) override {
        if (isTexturePrepared(t) || !t->getImage()) return false;
        sent.push_back(t->getName());
        t->rendererHandle = 1;
        t->rendererGeneration = t->getGeneration();
        t->releaseImage();
        return true;
    }
    bool isTexturePrepared(const Texture2D* t) const override {
        return t->rendererHandle != 0 && t->rendererGeneration == t->getGeneration();
    }
    void drawTriangles(Texture2D* t, const Vertex* v, int vc, const uint16_t* i, int ic, BlendMode b) override {
        if (t && !isTexturePrepared(t)) {
            drawnUnsent.push_back(t->getName());
            prepareTexture(t);
        }
        NullRenderer::drawTriangles(t, v, vc, i, ic, b);
    }
    std::vector<std::string> sent, drawnUnsent;
};

class TextureLoadingTest : public kelbotest::EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        char templ[] = "/tmp/kelbo_textures_XXXXXX";
        ASSERT_NE(mkdtemp(templ), nullptr);
        dir_ = templ;
        FileUtils::getInstance()->setSearchPaths({dir_});
        Director::getInstance()->setRenderer(&uploader);
    }
    void TearDown() override {
        EngineHarness::TearDown();
        std::filesystem::remove_all(dir_);
    }
    // A KLBT file of w x h pixels whose colour encodes `seed`.
    void writeTexture(const std::string& name, int w, int h, uint8_t seed) {
        Image img;
        img.allocate(w, h);
        for (size_t i = 0; i < img.rgba.size(); ++i) img.rgba[i] = uint8_t(seed + i % 7);
        std::vector<uint8_t> data;
        ASSERT_TRUE(imagecodec::encodeKLBT(img, data));
        FileUtils::getInstance()->writeStringToFile(std::string(data.begin(), data.end()), dir_ + "/" + name);
    }
    TextureCache* cache() { return TextureCache::getInstance(); }

    std::string dir_;
    UploadingRenderer uploader;
};

TEST_F(TextureLoadingTest, DecodedInTheBackgroundAndSentWithinTheBudgetOfEachFrame) {
    // 1024 x 1024 is the whole budget of a frame: one such texture a frame,
    // and a small one goes along only where it fits.
    for (const char* n : {"a.klbt", "b.klbt", "c.klbt"}) writeTexture(n, 1024, 1024, 3);
    for (const char* n : {"s1.klbt", "s2.klbt"}) writeTexture(n, 64, 64, 5);
    cache()->setBackgroundLoading(true);
    std::vector<Texture2D*> wanted;
    for (const char* n : {"a.klbt", "s1.klbt", "b.klbt", "c.klbt", "s2.klbt"}) wanted.push_back(cache()->addImage(n));
    ASSERT_EQ(std::count(wanted.begin(), wanted.end(), nullptr), 0);
    EXPECT_TRUE(cache()->isSettled());  // loaded ahead: nothing decoded until asked
    cache()->prefetch(wanted);
    EXPECT_FALSE(cache()->isSettled());
    cache()->finishDecoding();
    for (const char* n : {"a.klbt", "b.klbt", "c.klbt"}) EXPECT_TRUE(cache()->getTextureForKey(n)->hasImage()) << n;
    std::vector<size_t> sentAfter;
    for (int frame = 0; frame < 6; ++frame) {
        step();
        sentAfter.push_back(uploader.sent.size());
    }
    // In the order added: a | s1 (b does not fit beside it) | b | c | s2.
    EXPECT_EQ(sentAfter, (std::vector<size_t>{1, 2, 3, 4, 5, 5}));
    EXPECT_EQ(uploader.sent, (std::vector<std::string>{"a.klbt", "s1.klbt", "b.klbt", "c.klbt", "s2.klbt"}));
    EXPECT_TRUE(cache()->isSettled());
    // Sent textures hold no pixels any more; asked again, they decode the same.
    Texture2D* a = cache()->getTextureForKey("a.klbt");
    EXPECT_FALSE(a->hasImage());
    const Image* again = a->getImage();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->rgba[10], uint8_t(3 + 10 % 7));
}

TEST_F(TextureLoadingTest, ATextureDrawnBeforeItsTurnIsSentOnceAndTheLateDecodeIsDropped) {
    writeTexture("big.klbt", 1024, 1024, 1);
    writeTexture("now.klbt", 256, 256, 2);
    cache()->setBackgroundLoading(true);
    cache()->prefetch({cache()->addImage("big.klbt"), cache()->addImage("now.klbt")});
    auto sprite = Sprite::createWithTexture(cache()->getTextureForKey("now.klbt"));
    sprite->setPosition(320, 600);
    scene()->addChild(sprite);
    step();  // drawn at once: decoded on the main thread if the workers are not done
    cache()->finishDecoding();
    step(3);
    EXPECT_EQ(std::count(uploader.sent.begin(), uploader.sent.end(), "now.klbt"), 1);
    EXPECT_EQ(std::count(uploader.sent.begin(), uploader.sent.end(), "big.klbt"), 1);
    EXPECT_FALSE(cache()->getTextureForKey("now.klbt")->hasImage());
}

TEST_F(TextureLoadingTest, SceneChangeWaitsForItsTexturesButNotForever) {
    for (int i : {0, 1, 2, 8, 9}) writeTexture("t" + std::to_string(i) + ".klbt", 1024, 1024, uint8_t(i));
    cache()->setBackgroundLoading(true);
    // Loaded frames before, for some later screen: left alone.
    Texture2D* ahead = cache()->addImage("t9.klbt");
    step();
    // The next scene draws three textures and loads one more as it is built,
    // for a pop-up it opens later.
    auto next = Scene::create();
    for (int i = 0; i < 3; ++i)
        next->addChild(Sprite::createWithTexture(cache()->addImage("t" + std::to_string(i) + ".klbt")));
    cache()->addImage("t8.klbt");
    Director::getInstance()->replaceScene(next);
    step();  // the change waits; the workers decode what the scene needs
    EXPECT_NE(Director::getInstance()->getRunningScene(), next.get());
    cache()->finishDecoding();
    int held = 1;
    while (Director::getInstance()->getRunningScene() != next.get() && held < 10) {
        step();
        ++held;
    }
    // Four frames of uploads at most one each (what it draws first), then the change.
    EXPECT_GE(held, 5);
    EXPECT_LE(held, 6);
    EXPECT_EQ(uploader.sent, (std::vector<std::string>{"t0.klbt", "t1.klbt", "t2.klbt", "t8.klbt"}));
    EXPECT_TRUE(uploader.drawnUnsent.empty());
    EXPECT_FALSE(ahead->hasImage());
    EXPECT_FALSE(uploader.isTexturePrepared(ahead));
    // Textures that take longer than the hold allows: the scene comes in
    // after the longest hold and draws what has not arrived at once.
    cache()->setUploadBytesPerFrame(64 * 64 * 4);
    auto last = Scene::create();
    for (int i = 0; i < Director::kMaxSceneChangeHold + 5; ++i) {
        std::string name = "small" + std::to_string(i) + ".klbt";
        writeTexture(name, 64, 64, uint8_t(i));
        last->addChild(Sprite::createWithTexture(cache()->addImage(name)));
    }
    Director::getInstance()->replaceScene(last);
    step();
    cache()->finishDecoding();
    int steps = 1;
    while (Director::getInstance()->getRunningScene() != last.get() && steps < 100) {
        step();
        ++steps;
    }
    EXPECT_EQ(steps, Director::kMaxSceneChangeHold + 1);
    step();
    // 35 textures at one a frame: about 30 sent while the change waited (the
    // first waiting frame may find none decoded yet), the rest when drawn.
    EXPECT_GE(uploader.drawnUnsent.size(), 4u);
    EXPECT_LE(uploader.drawnUnsent.size(), 5u);
    EXPECT_EQ(uploader.sent.size(), 4u + 35u);
}

TEST_F(TextureLoadingTest, WithoutBackgroundLoadingNothingIsDecodedAheadAndScenesChangeAtOnce) {
    writeTexture("x.klbt", 64, 64, 4);
    auto next = Scene::create();
    next->addChild(Sprite::createWithTexture(cache()->addImage("x.klbt")));
    EXPECT_FALSE(cache()->getTextureForKey("x.klbt")->hasImage());
    EXPECT_TRUE(cache()->isSettled());
    Director::getInstance()->replaceScene(next);
    step();
    EXPECT_EQ(Director::getInstance()->getRunningScene(), next.get());
}

}  // namespace
