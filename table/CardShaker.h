#pragma once
// A short sideways shake of a card view (a refused tap).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Quenbrook::Table {

class CardShaker : public engine::Component {
public:
    engine::Vector2 originOffset{};
    bool shake = false;
    float time = 0.15f;
    float speed = 50.0f;
    float amount = 20.0f;
    float timer = 0;

    // Ignored while the stock lock is up; a shake under way restarts from its rest position.
    void Shake();
    void Update() override;
};

}  // namespace Quenbrook::Table
