#pragma once
// Pointer events of one card view, reported to the table view. A press arms a
// tap, the release fires it, a drag disarms it.
#include "engine/core/Component.h"
#include "engine/ui/EventInterfaces.h"
#include "table/ICardItemActions.h"

namespace Quenbrook::Models {
class CardItem;
}

namespace Quenbrook::Controllers {

class CardTouchHandler : public engine::Component,
                         public engine::ui::IPointerDownHandler,
                         public engine::ui::IPointerUpHandler,
                         public engine::ui::IPointerClickHandler,
                         public engine::ui::IBeginDragHandler,
                         public engine::ui::IDragHandler,
                         public engine::ui::IEndDragHandler {
public:
    static constexpr bool PRINT_DEBUG = false;

    bool draggable = true;
    Models::CardItem* targetCard = nullptr;
    Interfaces::ICardItemActions* view = nullptr;
    bool pressedIn = false;

    void Init(Models::CardItem& ownerCard, Interfaces::ICardItemActions& listener);

    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;
    void OnPointerClick(engine::ui::PointerEventData&) override {}
    void OnBeginDrag(engine::ui::PointerEventData& eventData) override;
    void OnDrag(engine::ui::PointerEventData& eventData) override;
    void OnEndDrag(engine::ui::PointerEventData& eventData) override;

private:
    // A waste card with another card on it only shakes.
    bool ShakeCoveredWasteCard();
};

}  // namespace Quenbrook::Controllers
