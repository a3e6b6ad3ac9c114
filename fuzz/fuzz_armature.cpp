// Armature skeleton files: the parser's contract, registering, building
// nodes and playing every movement of whatever the parser accepts.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/ArmatureDataManager.h"
#include "engine/core/FileUtils.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/null/NullRenderer.h"
#include "engine/scene/Armature.h"

using namespace engine;

namespace {

// Aborts rather than using assert, so the checks still run when NDEBUG is defined and a broken
// rule ends the process, which the fuzzer records as a crash.
void check(bool ok) {
    if (!ok) std::abort();
}

// The frames the seed skeletons name, in a small texture.
void addFrames() {
    // Done once per process: the entry point resets the armature manager and FileUtils between
    // inputs but not SpriteFrameCache, so the frames stay registered.
    static bool done = false;
    if (done) return;
    done = true;
    Image img;
    img.allocate(64, 64);
    RefPtr<Texture2D> tex = Texture2D::createWithImage("fuzz_armature.png", std::move(img));
    const char* plist = R"(<plist version="1.0"><dict><key>frames</key><dict>
        <key>t_body.png</key><dict><key>frame</key><string>{{0,0},{40,20}}</string></dict>
        <key>t_hand.png</key><dict><key>frame</key><string>{{40,0},{10,10}}</string></dict>
        <key>t_body2.png</key><dict><key>frame</key><string>{{0,20},{20,20}}</string></dict>
        <key>Yyanwudonghua_1007new_puff1.png</key><dict><key>frame</key><string>{{0,40},{24,24}}</string></dict>
        <key>Yyanwudonghua_1007new_puff2.png</key><dict><key>frame</key><string>{{24,40},{24,24}}</string></dict>
        </dict></dict></plist>)";
    check(SpriteFrameCache::getInstance()->addSpriteFramesWithFileContent(plist, tex.get(), "fuzz_armature.plist"));
}

void checkData(const ArmatureData& a) {
    check(!a.name.empty());
    for (size_t i = 0; i < a.bones.size(); ++i) {
        const BoneData& b = a.bones[i];
        check(!b.name.empty());
        // A parent is -1 or the index of an earlier bone, so bone 0 can have no parent and a chain
        // of parents cannot loop. One forward pass therefore meets each parent before its
        // children.
        check(b.parent >= -1 && b.parent < int(i));
        check(b.setup.a >= 0 && b.setup.a <= 255);
    }
    for (const MovementData& m : a.movements) {
        check(m.duration > 0 && m.fps > 0);
        // Tracks are matched to bones by position, so a bone without keys still needs its own
        // empty track.
        check(m.tracks.size() == a.bones.size());
        for (const auto& keys : m.tracks) {
            int previous = -1;
            for (const KeyData& k : keys) {
                // Keys rise strictly, and starting from -1 lets the first one sit at frame 0. With
                // duration 10, frames 0, 4, 10 pass, while 0, 4, 4 and 0, 11 abort.
                check(k.frame > previous && k.frame <= m.duration);
                check(k.pose.a >= 0 && k.pose.a <= 255);
                previous = k.frame;
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    addFrames();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<ArmatureDataPtr> arms;
    std::string error;
    const bool parsed = parseArmatureXml(text, arms, &error);
    check(parsed ? error.empty() : (arms.empty() && !error.empty()));
    for (auto& a : arms) checkData(*a);

    // The reset comes before getInstance, so the pointer belongs to the new manager and "fuzz.xml"
    // cannot still be registered from the previous input.
    ArmatureDataManager::reset();
    FileUtils::reset();
    ArmatureDataManager* m = ArmatureDataManager::getInstance();
    check(m->addArmatureFileContent("", "", "fuzz.xml", text) == parsed);
    check(m->isFileRegistered("fuzz.xml") == parsed);

    NullRenderer renderer;
    renderer.beginFrame(Rect(0, 0, 640, 1385), Color4B(0, 0, 0, 255));
    VisitContext ctx;
    ctx.renderer = &renderer;
    ctx.cullRect = Rect(-1e7f, -1e7f, 2e7f, 2e7f);
    // Mixes ordinary frames with a quarter-second hitch, a jump of 7.5 seconds and a zero step, so
    // that skipping many keys and not moving at all are both played.
    static const float steps[] = {1.0f / 60, 0.25f, 1.0f / 60, 7.5f, 0.0f, 1.0f / 60};
    static const int blends[] = {-1, 0, 3};
    for (auto& a : arms) {
        // Creation looks the skeleton up by name, which works because the manager has already
        // registered the same text.
        RefPtr<Armature> node = Armature::create(a->name);
        check(node->getArmatureData() != nullptr);
        check(node->getChildrenCount() == a->bones.size());
        node->setPosition(320, 600);
        int events = 0;
        node->getAnimation()->setMovementEventCallFunc([&events](Armature*, MovementEventType, const std::string&) {
            ++events;
        });
        // Visited before anything plays, to cover drawing while no movement has been chosen.
        node->visit(ctx, AffineTransform::IDENTITY, true);
        const int count = std::min<int>(int(a->movements.size()), 8);
        for (int i = 0; i < count; ++i) {
            // Even turns start a movement by index, odd ones by name, while i % 3 picks the other
            // arguments. For i = 5 this is play by name with 3 and 1; for i = 4, playWithIndex
            // with 0 and 0.
            if (i % 2)
                node->getAnimation()->play(a->movements[size_t(i)].name, blends[i % 3], i % 3 - 1);
            else
                node->getAnimation()->playWithIndex(i, blends[i % 3], i % 3 - 1);
            check(node->getAnimation()->getCurrentMovementIndex() >= 0);
            for (float dt : steps) {
                node->update(dt);
                node->visit(ctx, AffineTransform::IDENTITY, true);
                double f = node->getAnimation()->getCurrentFrame();
                // The limit comes from the index the animation reports rather than from i, so it
                // still fits if a name shared by two movements led to the other one.
                check(f >= 0 && f <= a->movements[size_t(node->getAnimation()->getCurrentMovementIndex())].duration);
            }
        }
        // With 3 movements this asks for index 3, past the end; with 12, count is 8 and index 8
        // exists.
        node->getAnimation()->playWithIndex(count);  // out of range when all were played
        node->getAnimation()->stop();
        node->update(1);
    }
    renderer.endFrame();
    return 0;
}
