#pragma once
// Lays out the power-ups of the table scene in one call, after the table, the
// HUD and the popup registry exist:
//   auto& powerUps = PowerUpsBuilder::BuildForScene(tableView);
// It creates "PowerUpController", "ShufflePowerUp" and "MagicWand"; puts a
// wand and a shuffle button into each of the HUD's power-up groups (right and
// left layout) with a suggestion bubble beside each group; and binds the
// "useMagicWand" / "useShuffle" popups: their body texts become the dialogue
// messages, and their "Use" button shows a video or a coin badge for the
// payment on offer (the button's tap reaches PopUpLinks, which passes it to
// PowerUpController::OnPopUpButton). Missing HUD or popups are skipped.
namespace Quenbrook::Table {
class TableView;
}
namespace Quenbrook::Controllers {
class PowerUpController;
}

namespace Quenbrook::Utilites {

struct PowerUpsBuilder {
    static Controllers::PowerUpController& BuildForScene(Table::TableView& table);
};

}  // namespace Quenbrook::Utilites
