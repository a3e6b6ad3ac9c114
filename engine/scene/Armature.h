#pragma once
// A skeletal animation on screen: one sprite per bone, posed from the
// armature's data (ArmatureDataManager) and animated by its ArmatureAnimation.
//
// Bone sprites are the node's children, in bone z order (equal z in file
// order), named after their bones. A bone's position, scale and rotation are
// relative to its parent bone; the node composes the chain when drawing, so
// only the sprites of root bones have positions in the node's own space.
//
// The content size is the bounding box of the setup pose. The anchor starts
// on the armature origin (offset / size: (0.5, 0.5) for a box centred on the
// origin), so by default the node's position is where the skeleton's (0, 0)
// is drawn; an anchor set later refers to the box as on any node.
// The animation advances in the node's per-frame update: it stops with the
// director's pause and while the node is out of the running scene.
//
// A name that is not registered gives an empty node (recorded as missing).

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/ArmatureDataManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace engine {

class Armature;

enum class MovementEventType { START, COMPLETE, LOOP_COMPLETE };

// Plays the movements of one armature. Frames advance at the movement's fps
// times the speed scale; values between keys are interpolated at the exact
// (fractional) frame time, and frames change at their keys.
class ArmatureAnimation {
public:
    // (armature, event, movement name). Called from the armature's update,
    // after the frame's pose is shown; the armature may be removed, or another
    // movement played, from inside it. Do not capture a RefPtr to the armature
    // in it (that would keep the armature alive forever).
    using MovementEventCallback = std::function<void(Armature*, MovementEventType, const std::string&)>;

    explicit ArmatureAnimation(Armature* armature) : armature_(armature) {}

    // durationTo: frames over which the current pose blends into the
    // movement's first frame (-1 or 0: none). loop: -1 the movement's own
    // setting, 0 once (holding the last pose), 1 forever.
    void play(const std::string& movementName, int durationTo = -1, int loop = -1);
    void playWithIndex(int index, int durationTo = -1, int loop = -1);
    // Stops where it is; the pose is kept.
    void stop();
    void pause();
    void resume();
    // True while a movement advances: not paused, stopped or finished.
    bool isPlaying() const { return movement_ >= 0 && !paused_ && !stopped_ && !complete_; }
    bool isPaused() const { return paused_; }
    // True when a once-only movement has reached its last frame.
    bool isComplete() const { return complete_; }

    const std::string& getCurrentMovementID() const;
    int getCurrentMovementIndex() const { return movement_; }
    int getMovementCount() const;
    // The current frame of the movement (fractional between frames).
    double getCurrentFrame() const { return frame_; }
    void setSpeedScale(float s) { speedScale_ = s < 0 ? 0 : s; }
    float getSpeedScale() const { return speedScale_; }

    void setMovementEventCallFunc(MovementEventCallback cb) { callback_ = std::move(cb); }

    // Advances by dt seconds; the armature calls this every frame.
    void update(float dt);

private:
    void start(int index, int durationTo, int loop);
    void showPose();
    void deliverEvents();

    Armature* armature_;
    int movement_ = -1;
    bool loop_ = false;
    bool paused_ = false;
    bool stopped_ = false;
    bool complete_ = false;
    double frame_ = 0;
    float speedScale_ = 1;
    // Blend from the pose shown when play was called.
    std::vector<BonePose> blendFrom_;
    double blendFrames_ = 0, blendPos_ = 0;
    struct Event {
        MovementEventType type;
        std::string movement;
    };
    std::vector<Event> events_;
    MovementEventCallback callback_;
};

class Armature : public Node {
public:
    static RefPtr<Armature> create(const std::string& name);
    ~Armature() override;

    ArmatureAnimation* getAnimation() { return &animation_; }
    const std::string& getArmatureName() const { return name_; }
    // Null for an unregistered name.
    const ArmatureData* getArmatureData() const { return data_.get(); }
    // The sprite of a bone, null when there is no such bone.
    Sprite* getBone(const std::string& boneName) const;
    // The pose a bone shows now (its setup pose before any movement).
    const BonePose* getBonePose(const std::string& boneName) const;
    // A bone's transform from bone space to the node's space (parents composed).
    AffineTransform getBoneTransform(const std::string& boneName) const;
    // Where the armature origin lies in the node's space: minus the setup
    // pose box's lower-left corner.
    const Vec2& getOriginOffset() const { return offset_; }

    void onEnter() override;
    void update(float dt) override;
    void visit(VisitContext& ctx, const AffineTransform& parentToWorld, bool parentDirty) override;
    const char* getDescription() const override { return "Armature"; }

private:
    friend class ArmatureAnimation;
    Armature() : animation_(this) {}
    void build(const std::string& name);
    // Shows the given poses (one per bone).
    void applyPoses(const std::vector<BonePose>& poses);
    const std::vector<BonePose>& currentPoses() const { return poses_; }

    std::string name_;
    ArmatureDataPtr data_;
    std::vector<RefPtr<Sprite>> bones_;
    std::unordered_map<const Node*, size_t> boneOfSprite_;
    std::vector<BonePose> poses_;
    std::vector<AffineTransform> boneToNode_;
    Vec2 offset_;
    ArmatureAnimation animation_;
};

}  // namespace engine
