#pragma once
// Weak handles to engine objects. A handle never keeps its object alive; it
// reports the object gone once it has been destroyed (at the end of the frame
// for Destroy, at once for DestroyImmediate and scene teardown).
#include <memory>

namespace engine {

namespace detail {
// Shared by an object and its handles; `alive` drops when the object is deleted.
struct Life {
    bool alive = true;
};
}  // namespace detail

template <class T>
class ObjectHandle {
public:
    ObjectHandle() = default;
    ObjectHandle(T* object)  // NOLINT: implicit from a pointer, like a reference field
        : life_(object ? object->life() : nullptr), ptr_(object) {}
    template <class U>
    ObjectHandle(const ObjectHandle<U>& other)  // NOLINT: upcast
        : life_(other.life_), ptr_(other.ptr_) {}

    // The object, or nullptr once it is gone (or for an empty handle).
    T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool IsAlive() const { return get() != nullptr; }
    // True for a handle that once named an object, whether or not it still lives.
    bool WasSet() const { return life_ != nullptr; }
    void reset() {
        life_.reset();
        ptr_ = nullptr;
    }
    bool operator==(const ObjectHandle& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

private:
    template <class U>
    friend class ObjectHandle;
    std::shared_ptr<detail::Life> life_;
    T* ptr_ = nullptr;
};

}  // namespace engine
