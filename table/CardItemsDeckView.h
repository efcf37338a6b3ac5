#pragma once
// The stock's tap area and picture. A tap on the stock reports the touch,
// then asks for a draw while the stock holds cards, else for a recycle. The
// cards lying on the stock catch no rays, so every tap there reaches this.
#include "engine/core/Component.h"
#include "engine/ui/EventInterfaces.h"

namespace engine::ui {
class Image;
}

namespace Quenbrook::Table {

class TableView;

class CardItemsDeckView : public engine::Component, public engine::ui::IPointerDownHandler {
public:
    TableView* table = nullptr;
    // The picture shown on the empty stock.
    engine::ui::Image* image = nullptr;
    bool refreshShown = true;

    // Recycle picture when b, else the lock picture.
    void SetDeckImage(bool b);
    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
};

}  // namespace Quenbrook::Table
