#pragma once
// Makes the drawn view of one card of the model: the object "Card id: N"
// with its face, back, hint glow and score label, its movement, shake, touch
// handler and face drawing, placed at local zero under `parentTransform`.
#include "engine/core/Transform.h"
#include "rules/view/CardItem.h"

namespace Quenbrook::Interfaces {
class ICardItemActions;
}

namespace Quenbrook::Table {

class CardItemView;
class TableView;

class CardItemsBuilder {
public:
    CardItemsBuilder(TableView& table, engine::Transform& parentTransform)
        : table(table), parentTransform(parentTransform) {}

    CardItemView& BuildNewCardItem(Models::CardItem& item);
    // A pile container's view on an existing object.
    static CardItemView& BuildContainer(engine::GameObject& object, Models::CardItem& item);

private:
    TableView& table;
    engine::Transform& parentTransform;
};

}  // namespace Quenbrook::Table
