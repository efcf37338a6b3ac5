/*
 * Turns the pointer events of one card into press, click and drag calls on an ICardItemActions
 * listener. Init has to supply the card and the listener first, since no handler does anything
 * without the listener. A press sets pressedIn and the release reports a click only while that
 * flag is still set, so a drag begun in between cancels the click.
 */
#include "table/CardTouchHandler.h"

#include <spdlog/spdlog.h>

#include "rules/view/CardItem.h"
#include "rules/view/ViewHelper.h"
#include "table/TableView.h"

namespace Quenbrook::Controllers {

void CardTouchHandler::Init(Models::CardItem& ownerCard, Interfaces::ICardItemActions& listener) {
    targetCard = &ownerCard;
    view = &listener;
}

bool CardTouchHandler::ShakeCoveredWasteCard() {
    if (!targetCard || !targetCard->hasChildCard()) return false;
    if (targetCard->getRootCard()->Id != Utilites::ViewHelper::WASTE_ID) return false;
    if (auto* table = Table::TableView::instance()) table->ShakeCard(*targetCard);
    return true;
}

void CardTouchHandler::OnPointerDown(engine::ui::PointerEventData&) {
    if (!targetCard || !view || ShakeCoveredWasteCard()) return;
    if (PRINT_DEBUG) spdlog::debug("press on card {}", targetCard->Id);
    view->pressByCard(*targetCard);
    pressedIn = true;
}

void CardTouchHandler::OnPointerUp(engine::ui::PointerEventData&) {
    if (!pressedIn || !targetCard || !view) return;
    pressedIn = false;
    view->clickByCard(*targetCard, true);
}

void CardTouchHandler::OnBeginDrag(engine::ui::PointerEventData&) {
    if (!targetCard || !view || ShakeCoveredWasteCard()) return;
    // Cleared before draggable is looked at, so a swipe over a card that cannot be dragged does
    // not end as a tap.
    pressedIn = false;
    if (draggable) view->startDragCard(*targetCard);
}

void CardTouchHandler::OnDrag(engine::ui::PointerEventData& eventData) {
    if (draggable && view) view->dragCard({eventData.position.x, eventData.position.y, 0});
}

void CardTouchHandler::OnEndDrag(engine::ui::PointerEventData&) {
    if (draggable && view && targetCard) view->endDragCard(*targetCard);
}

}  // namespace Quenbrook::Controllers
