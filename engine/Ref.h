#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace pine {

// Intrusive reference count. Objects made by a `create` factory start with one
// reference owned by the auto-release pool, which drops it at the end of the frame:
// unless a parent node or a member retains the object by then, it dies.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() { ++refs_; }
    void release();
    Ref* autorelease();
    uint32_t referenceCount() const { return refs_; }

protected:
    Ref() = default;
    virtual ~Ref() = default;

private:
    uint32_t refs_ = 1;
};

class AutoreleasePool {
public:
    static AutoreleasePool& shared();
    void add(Ref* object) { objects_.push_back(object); }
    // Releases everything added so far; objects added while draining wait for the next drain.
    void drain();
    bool contains(const Ref* object) const;

private:
    std::vector<Ref*> objects_;
};

// Retaining pointer for members that keep an engine object alive.
template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) { if (p_) p_->retain(); }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    ~RefPtr() { if (p_) p_->release(); }
    RefPtr& operator=(RefPtr o) noexcept { std::swap(p_, o.p_); return *this; }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    bool operator==(const T* o) const { return p_ == o; }

private:
    T* p_ = nullptr;
};

}  // namespace pine
