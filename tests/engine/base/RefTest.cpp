// Reference counting and weak references.

#include <gtest/gtest.h>

#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

TEST(WeakRef, ReadsTheObjectWhileItLivesAndNullAfter) {
    WeakRef<Node> weak;
    EXPECT_EQ(weak.get(), nullptr);
    {
        RefPtr<Node> node = Node::create();
        weak = node.get();
        WeakRef<Node> second(node.get());  // several weak references share one cell
        EXPECT_EQ(weak.get(), node.get());
        EXPECT_EQ(second.get(), node.get());
        EXPECT_TRUE(bool(weak));
        EXPECT_EQ(node->getReferenceCount(), 1);  // a weak reference keeps nothing alive
    }
    EXPECT_EQ(weak.get(), nullptr);
    EXPECT_FALSE(bool(weak));
    // Converts implicitly to a plain pointer, which must be null too once the object is gone.
    Node* raw = weak;
    EXPECT_EQ(raw, nullptr);
}

TEST(WeakRef, AChildRemovedWithItsParentIsNotReachedAgain) {
    WeakRef<Sprite> child;
    {
        RefPtr<Node> parent = Node::create();
        RefPtr<Sprite> sprite = Sprite::create();
        parent->addChild(sprite);
        child = sprite.get();
        // Dropping the test's own reference leaves the parent as the only owner, so the child dies
        // with the parent at the end of the block.
        sprite.reset();
        EXPECT_NE(child.get(), nullptr);  // the parent still holds it
    }
    EXPECT_EQ(child.get(), nullptr);
}

TEST(WeakRef, ResetAndNullForgetTheObject) {
    // The node stays alive throughout. A null read below therefore means that the weak reference
    // let go, not that the object died.
    RefPtr<Node> node = Node::create();
    WeakRef<Node> weak(node.get());
    weak.reset();
    EXPECT_EQ(weak.get(), nullptr);
    // A weak reference that was reset can be pointed at an object again.
    weak = node.get();
    weak = nullptr;
    EXPECT_EQ(weak.get(), nullptr);
    // Pointing and clearing the weak reference several times must leave the owner count as it was.
    EXPECT_EQ(node->getReferenceCount(), 1);
}

}  // namespace
