/*
 * Plays skeletal movements on a tree of bone sprites. The animation part advances a frame position
 * in update, samples or blends one pose per bone, and hands the poses to Armature::applyPoses,
 * which moves the sprites and stores each bone's transform for visit. Movement events are queued
 * while playing and delivered at the end of update, after the new pose is in place. All bone
 * sprites are direct children of the armature, whatever their bone's parent, and visit supplies
 * the parent bone's transform when drawing.
 */
#include "engine/scene/Armature.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FileUtils.h"
#include "engine/core/SpriteFrameCache.h"

namespace engine {
namespace {

// Frame positions closer than this to a whole frame are that frame, so that
// float time steps do not drift off the keys (1/60 s at 24 fps is 0.4 frame).
constexpr double kFrameEpsilon = 1e-4;

// With the tolerance of 1e-4, 11.99995 becomes 12, while 11.99 is returned unchanged.
double snapFrame(double f) {
    double r = std::round(f);
    return std::fabs(f - r) < kFrameEpsilon ? r : f;
}

// Bone space to parent space: scale, rotate clockwise, then move, as a node does.
AffineTransform boneLocal(const BonePose& p) {
    float c = 1, s = 0;
    if (p.r != 0) {
        float rad = degreesToRadians(p.r);
        c = std::cos(rad);
        s = std::sin(rad);
    }
    // With y up, r = 90 gives c = 0 and s = 1, so the x axis (1, 0) maps to (0, -sx), pointing
    // down: a clockwise quarter turn.
    return AffineTransform(c * p.sx, -s * p.sx, s * p.sy, c * p.sy, p.x, p.y);
}

// The negated test also sends NaN to 0, which a plain a <= 0 would let through to the conversion.
uint8_t opacityOf(float a) {
    if (!(a > 0)) return 0;
    if (a >= 255) return 255;
    return uint8_t(std::lround(a));
}

}  // namespace

// ---------------------------------------------------------------- animation

int ArmatureAnimation::getMovementCount() const {
    const ArmatureData* d = armature_->getArmatureData();
    return d ? int(d->movements.size()) : 0;
}

// Returns a reference, so the case without a movement needs a static empty string to refer to.
const std::string& ArmatureAnimation::getCurrentMovementID() const {
    static const std::string none;
    const ArmatureData* d = armature_->getArmatureData();
    if (!d || movement_ < 0) return none;
    return d->movements[size_t(movement_)].name;
}

// An unknown name is recorded as missing and leaves the current movement running untouched.
void ArmatureAnimation::play(const std::string& movementName, int durationTo, int loop) {
    const ArmatureData* d = armature_->getArmatureData();
    int index = d ? d->movementIndex(movementName) : -1;
    if (index < 0) {
        if (d) FileUtils::getInstance()->recordMissing("movement " + movementName + " of armature " + d->name);
        return;
    }
    start(index, durationTo, loop);
}

void ArmatureAnimation::playWithIndex(int index, int durationTo, int loop) {
    const ArmatureData* d = armature_->getArmatureData();
    if (!d) return;
    if (index < 0 || index >= int(d->movements.size())) {
        FileUtils::getInstance()->recordMissing("movement #" + std::to_string(index) + " of armature " + d->name);
        return;
    }
    start(index, durationTo, loop);
}

// Expects an index already checked by the callers. The first pose is shown at once, but the START
// event waits in the queue for the next update.
void ArmatureAnimation::start(int index, int durationTo, int loop) {
    const MovementData& m = armature_->getArmatureData()->movements[size_t(index)];
    movement_ = index;
    // A negative loop takes the movement's own setting, 0 plays once, and a positive value
    // repeats.
    loop_ = loop < 0 ? m.loop : loop != 0;
    paused_ = stopped_ = complete_ = false;
    frame_ = 0;
    blendFrames_ = blendPos_ = 0;
    // The blend starts from the pose on display, so a movement interrupted halfway, even during
    // another blend, continues without a jump.
    if (durationTo > 0) {
        blendFrom_ = armature_->currentPoses();
        blendFrames_ = durationTo;
    }
    events_.push_back({MovementEventType::START, m.name});
    showPose();
}

void ArmatureAnimation::stop() {
    if (movement_ >= 0) stopped_ = true;
}

void ArmatureAnimation::pause() {
    if (movement_ >= 0) paused_ = true;
}

void ArmatureAnimation::resume() { paused_ = false; }

// Time is first spent on the blend, and only what is left over moves the movement itself.
void ArmatureAnimation::update(float dt) {
    if (isPlaying()) {
        const MovementData& m = armature_->getArmatureData()->movements[size_t(movement_)];
        double advance = double(dt) * m.fps * speedScale_;
        if (blendFrames_ > 0) {
            blendPos_ = snapFrame(blendPos_ + advance);
            if (blendPos_ >= blendFrames_) {
                // The surplus carries over: at position 4.8 of a 5-frame blend, an advance of 0.4
                // reaches 5.2, so the movement starts at frame 0.2.
                advance = blendPos_ - blendFrames_;
                blendFrames_ = blendPos_ = 0;
                blendFrom_.clear();
            } else {
                advance = 0;
            }
        }
        frame_ = snapFrame(frame_ + advance);
        const double duration = m.duration;
        if (frame_ >= duration) {
            if (loop_) {
                // The remainder is kept so that loops don't lose time: 20.2 in a 20-frame movement
                // continues at 0.2. A step spanning several loops still queues a single
                // LOOP_COMPLETE.
                frame_ = snapFrame(std::fmod(frame_, duration));
                events_.push_back({MovementEventType::LOOP_COMPLETE, m.name});
            } else {
                frame_ = duration;
                complete_ = true;
                events_.push_back({MovementEventType::COMPLETE, m.name});
            }
        }
        showPose();
    }
    // Runs even when nothing is playing, so a START queued before a pause still arrives.
    deliverEvents();
}

void ArmatureAnimation::showPose() {
    const ArmatureData* d = armature_->getArmatureData();
    if (!d || movement_ < 0) return;
    const MovementData& m = d->movements[size_t(movement_)];
    std::vector<BonePose> poses(d->bones.size());
    for (size_t i = 0; i < poses.size(); ++i) {
        if (blendFrames_ > 0 && i < blendFrom_.size()) {
            // While blending, the target is the movement's frame 0 and frame_ stands still.
            // Position 2 of 8 gives t = 0.25, a quarter of the way from the saved pose. The
            // picture can't be mixed, so the target's sprite frame shows from the start of the
            // blend.
            BonePose target = m.poseAt(d->bones, i, 0);
            double t = blendPos_ / blendFrames_;
            BonePose& p = poses[i];
            const BonePose& from = blendFrom_[i];
            auto mix = [t](float a, float b) { return float(a + (b - a) * t); };
            p.x = mix(from.x, target.x);
            p.y = mix(from.y, target.y);
            p.sx = mix(from.sx, target.sx);
            p.sy = mix(from.sy, target.sy);
            p.r = mix(from.r, target.r);
            p.a = mix(from.a, target.a);
            p.frame = target.frame;
        } else {
            poses[i] = m.poseAt(d->bones, i, frame_);
        }
    }
    armature_->applyPoses(poses);
}

void ArmatureAnimation::deliverEvents() {
    if (events_.empty()) return;
    std::vector<Event> events;
    // The queue is emptied before any callback runs, so a callback may call play: its START goes
    // into events_ for the next update and doesn't disturb this loop.
    events.swap(events_);
    for (auto& e : events) {
        MovementEventCallback cb = callback_;  // the callback may replace itself
        if (cb) cb(armature_, e.type, e.movement);
    }
}

// ---------------------------------------------------------------- armature

RefPtr<Armature> Armature::create(const std::string& name) {
    RefPtr<Armature> a(new Armature());
    a->init();
    a->build(name);
    return a;
}

Armature::~Armature() = default;

// If the data is missing, data_ stays null and the bone lists stay empty; the bone getters and
// applyPoses cope with that.
void Armature::build(const std::string& name) {
    name_ = name;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);  // until the box is known
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    data_ = ArmatureDataManager::getInstance()->getArmatureData(name);
    if (!data_) {
        FileUtils::getInstance()->recordMissing("armature " + name);
        return;
    }
    const size_t n = data_->bones.size();
    bones_.resize(n);
    poses_.resize(n);
    boneToNode_.resize(n);
    std::vector<BonePose> setup(n);
    for (size_t i = 0; i < n; ++i) {
        const BoneData& b = data_->bones[i];
        RefPtr<Sprite> s = Sprite::create();
        s->setName(b.name);
        if (!b.setup.frame.empty()) {
            if (SpriteFrame* f = SpriteFrameCache::getInstance()->getSpriteFrameByName(b.setup.frame))
                s->setSpriteFrame(f);
        }
        bones_[i] = s;
        boneOfSprite_[s.get()] = i;
        // Stored together with the sprite frame set above, so that applyPoses, which compares
        // frame names, doesn't set the same frame again.
        poses_[i] = b.setup;
        setup[i] = b.setup;
        // Being siblings under the armature, bones sort by z across the whole skeleton, so a child
        // bone can draw behind its parent.
        addChild(s.get(), b.z);
    }
    // The setup pose's bounding box, with the origin where the bones put it.
    applyPoses(setup);
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (size_t i = 0; i < n; ++i) {
        // Bones without a picture add nothing to the box, though their transforms still carry
        // their children.
        if (!bones_[i]->getSpriteFrame()) continue;
        const Size& sz = bones_[i]->getContentSize();
        const Vec2 corners[] = {{-sz.width / 2, -sz.height / 2},
                                {sz.width / 2, -sz.height / 2},
                                {sz.width / 2, sz.height / 2},
                                {-sz.width / 2, sz.height / 2}};
        for (const Vec2& c : corners) {
            Vec2 p = boneToNode_[i].apply(c);
            if (!any) {
                x0 = x1 = p.x;
                y0 = y1 = p.y;
                any = true;
            }
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
    }
    // Shifts the box's lower left corner to (0, 0). If the corners span x from -30 to 50, the
    // offset is 30, the width 80 and the anchor 30 / 80 = 0.375.
    offset_ = Vec2(-x0, -y0);
    setContentSize(Size(x1 - x0, y1 - y0));
    // The anchor starts on the armature origin, so that the node's position is
    // where the skeleton's (0, 0) is drawn: the point its pictures were made around.
    setAnchorPoint(Vec2(x1 > x0 ? offset_.x / (x1 - x0) : 0.5f, y1 > y0 ? offset_.y / (y1 - y0) : 0.5f));
    // The first pass measured the box; this one places the bones again with offset_ now set.
    applyPoses(setup);
}

// Parents must come before their children in the bone list, because each bone reads its parent's
// transform from boneToNode_ as computed earlier in the same loop.
void Armature::applyPoses(const std::vector<BonePose>& poses) {
    const AffineTransform origin(1, 0, 0, 1, offset_.x, offset_.y);
    for (size_t i = 0; i < bones_.size() && i < poses.size(); ++i) {
        const BonePose& p = poses[i];
        const int parent = data_->bones[i].parent;
        boneToNode_[i] = boneLocal(p).concat(parent >= 0 ? boneToNode_[size_t(parent)] : origin);
        Sprite* s = bones_[i].get();
        // Only root bones add the offset; the others receive it through their parent's transform,
        // and adding it again would shift them twice.
        s->setPosition(parent >= 0 ? Vec2(p.x, p.y) : Vec2(p.x + offset_.x, p.y + offset_.y));
        s->setScale(p.sx, p.sy);
        s->setRotation(p.r);
        s->setOpacity(opacityOf(p.a));
        // The cache lookup by name is done only when the picture changes, not on every pose.
        if (p.frame != poses_[i].frame) {
            SpriteFrame* f =
                p.frame.empty() ? nullptr : SpriteFrameCache::getInstance()->getSpriteFrameByName(p.frame);
            s->setSpriteFrame(f);
        }
        poses_[i] = p;
    }
}

Sprite* Armature::getBone(const std::string& boneName) const {
    int i = data_ ? data_->boneIndex(boneName) : -1;
    return i < 0 ? nullptr : bones_[size_t(i)].get();
}

// Points into poses_, so later poses show through the same pointer; null for an unknown bone.
const BonePose* Armature::getBonePose(const std::string& boneName) const {
    int i = data_ ? data_->boneIndex(boneName) : -1;
    return i < 0 ? nullptr : &poses_[size_t(i)];
}

// Maps bone space to the armature's node space, with offset_ included.
AffineTransform Armature::getBoneTransform(const std::string& boneName) const {
    int i = data_ ? data_->boneIndex(boneName) : -1;
    return i < 0 ? AffineTransform() : boneToNode_[size_t(i)];
}

void Armature::onEnter() {
    Node::onEnter();
    // Again on every entry: leaving the scene with cleanup drops the update.
    scheduleUpdate();
}

void Armature::update(float dt) {
    RefPtr<Armature> keep(this);  // a movement-event callback may remove the armature
    animation_.update(dt);
}

// The sprites' own positions are relative to their parent bone, which the node tree doesn't know
// about, so the missing transform is inserted here.
void Armature::visit(VisitContext& ctx, const AffineTransform& parentToWorld, bool) {
    if (!visible_) return;
    AffineTransform toWorld = getNodeToParentTransform().concat(parentToWorld);
    sortAllChildren();
    // Bone sprites of child bones draw in their parent bone's space; everything
    // else (including nodes added by the game) in the armature's.
    for (auto& c : children_) {
        auto it = boneOfSprite_.find(c.get());
        int parent = it == boneOfSprite_.end() ? -1 : data_->bones[it->second].parent;
        if (parent >= 0)
            c->visit(ctx, boneToNode_[size_t(parent)].concat(toWorld), true);
        else
            c->visit(ctx, toWorld, true);
    }
}

}  // namespace engine
