/*
 * Turns a press on the stock into a draw or a recycle request, and switches the picture of the
 * empty stock.
 */
#include "table/CardItemsDeckView.h"

#include "engine/ui/Image.h"
#include "rules/context/RulesContext.h"
#include "table/ImageSettings.h"
#include "table/TableView.h"

namespace Quenbrook::Table {

void CardItemsDeckView::SetDeckImage(bool b) {
    // Stored even without an image, so the flag still tells which picture was asked for.
    refreshShown = b;
    if (!image) return;
    image->SetSprite(Utilites::ImageSettings::Instance().Icon(
        b ? engine::art::IconId::Recycle : engine::art::IconId::Lock, 96));
}

void CardItemsDeckView::OnPointerDown(engine::ui::PointerEventData&) {
    if (RulesContext::Current().sim_lock || !table) return;
    // The touch is reported before the actions are checked, so it counts even when none are set.
    table->pressByDeck();
    auto* actions = table->cardActions;
    if (!actions) return;
    if (table->Model().GetStockStack().hasChildCard())
        actions->OnClickDeck();
    else
        actions->OnTurnDeck();
}

}  // namespace Quenbrook::Table
