#pragma once
// Re-spaces one tableau column when its card count changes, so long columns
// stay on screen.
#include "engine/core/Component.h"

namespace Quenbrook::Models {
class CardItem;
}

namespace Quenbrook::Table {

class TableView;

// Vertical offset of a card above the one beneath it. `length`: card views in
// the column including its container; `close`: the face-down spacing; `ratio`:
// the screen's long side over its short side.
float OffSetChildCard(int length, bool close, float ratio, float rangeBetweenOpenCard);

class BetweenDistanceCard : public engine::Component {
public:
    TableView* table = nullptr;
    Models::CardItem* container = nullptr;
    // Card views (container included) seen at the last re-spacing.
    int length = 0;

    void Start() override;
    // After 0.1 s, re-spaces the column when its count differs from `length`
    // (always with resetLength).
    void CheckDistanceCard(bool resetLength);
    // The re-spacing itself, at once.
    void Respace();
};

}  // namespace Quenbrook::Table
