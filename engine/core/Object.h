#pragma once
// Base of everything the scene owns (game objects and components): a unique
// instance id and the life token that weak handles observe.
#include <memory>

#include "engine/core/Handle.h"

namespace engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&);  // a copy is a new object: new id, new life token
    Object& operator=(const Object&) { return *this; }

    int GetInstanceID() const { return id_; }
    const std::shared_ptr<detail::Life>& life() const { return life_; }
    // True from the moment Destroy is asked until the object is deleted.
    bool IsDestroying() const { return destroying_; }

protected:
    bool destroying_ = false;

private:
    friend class World;
    std::shared_ptr<detail::Life> life_;
    int id_;
};

}  // namespace engine
