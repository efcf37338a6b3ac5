#pragma once
// Where the piles sit on the 1080 x 1920 reference canvas (origin at the
// centre, y up) and the size of a card.
#include "engine/core/Math.h"

namespace Quenbrook::Table::Layout {

inline constexpr engine::Vector2 kCardSize{140.0f, 196.0f};
inline constexpr float kFoundationX[4] = {-459.0f, -302.0f, -144.0f, 13.99997f};
inline constexpr float kTopRowY = 581.0f;
inline constexpr engine::Vector2 kStock{462.0f, 581.0f};
inline constexpr engine::Vector2 kWasteDrawOne{313.0f, 579.9f};
inline constexpr engine::Vector2 kWasteDrawThree{156.6f, 579.9f};
inline constexpr float kColumnX0 = -459.0f;
inline constexpr float kColumnSpacing = 153.0f;
inline constexpr float kColumnY = 352.0f;

inline engine::Vector2 Column(int index) {
    return {kColumnX0 + kColumnSpacing * static_cast<float>(index), kColumnY};
}

}  // namespace Quenbrook::Table::Layout
