#pragma once
// Intrusive reference counting. Every engine object that can be shared
// (nodes, actions, textures, sprite frames) derives from Ref and is held
// through RefPtr. An object made by a `create` factory starts with one
// reference owned by the RefPtr that the factory returns. A WeakRef names an
// object without keeping it alive and reads null once the object is gone.

#include <cassert>
#include <cstddef>
#include <memory>
#include <utility>

namespace engine {

class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() {
        if (anchor_) *anchor_ = nullptr;
    }

    void retain() { ++refCount_; }
    void release() {
        assert(refCount_ > 0);
        if (--refCount_ == 0) delete this;
    }
    int getReferenceCount() const { return refCount_; }

    // The cell weak references share: it names this object until it is
    // destroyed, then null. Made on first use.
    const std::shared_ptr<Ref*>& weakAnchor() {
        if (!anchor_) anchor_ = std::make_shared<Ref*>(this);
        return anchor_;
    }

private:
    int refCount_ = 0;
    std::shared_ptr<Ref*> anchor_;
};

template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* p) : p_(p) {
        if (p_) p_->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    template <class U>
    RefPtr(const RefPtr<U>& o) : RefPtr(static_cast<T*>(o.get())) {}
    ~RefPtr() {
        if (p_) p_->release();
    }
    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    operator T*() const { return p_; }
    void reset() { RefPtr().swap(*this); }
    void swap(RefPtr& o) noexcept { std::swap(p_, o.p_); }

private:
    T* p_ = nullptr;
};

// A reference that does not keep its object alive: get() is the object while
// it exists and null after it was destroyed, so a pointer kept across screens
// can never dangle. Main thread only, like every Ref.
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(std::nullptr_t) {}
    WeakRef(T* p) {
        if (p) anchor_ = p->weakAnchor();
    }
    T* get() const { return anchor_ && *anchor_ ? static_cast<T*>(*anchor_) : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }
    void reset() { anchor_.reset(); }

private:
    std::shared_ptr<Ref*> anchor_;
};

template <class T, class... Args>
RefPtr<T> makeRef(Args&&... args) {
    return RefPtr<T>(new T(std::forward<Args>(args)...));
}

}  // namespace engine
