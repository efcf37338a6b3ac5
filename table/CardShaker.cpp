/*
 * Swings a card sideways around its resting place for `time` seconds and puts it back exactly.
 * Shake records the resting place and Update moves the card around it.
 */
#include "table/CardShaker.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "rules/context/RulesContext.h"

namespace Quenbrook::Table {

void CardShaker::Shake() {
    if (RulesContext::Current().sim_lock) return;
    // Mid-shake the card is off centre, so the stored origin is reused; reading the position again
    // would make the card drift.
    if (shake) {
        transform().SetLocalPosition({originOffset.x, originOffset.y, 0});
    } else {
        auto p = transform().localPosition();
        originOffset = {p.x, p.y};
    }
    shake = true;
    timer = 0;
}

void CardShaker::Update() {
    auto& context = RulesContext::Current();
    // A lock pauses the shake without advancing the timer, so it resumes afterwards with its
    // remaining time.
    if (!shake || context.sim_lock || !context.allowFlip) return;
    const float x = std::sin(engine::Time::time * speed) * amount + originOffset.x;
    transform().SetLocalPosition({x, originOffset.y, 0});
    timer += engine::Time::deltaTime;
    if (timer > time) {
        shake = false;
        timer = 0;
        transform().SetLocalPosition({originOffset.x, originOffset.y, 0});
    }
}

}  // namespace Quenbrook::Table
