/*
 * Hands out instance ids and marks the life token dead on destruction.
 */
#include "engine/core/Object.h"

namespace engine {
namespace {
int nextId = 1;
}

Object::Object() : life_(std::make_shared<detail::Life>()), id_(nextId++) {}
Object::Object(const Object&) : Object() {}
Object::~Object() {
    life_->alive = false;
}

}  // namespace engine
