/*
 * Applies a score change and labels the card it belongs to, if its view is found.
 */
#include "rules/commands/ScoreCmd.h"

#include "rules/context/RulesContext.h"
#include "rules/state/GameData.h"
#include "rules/view/ViewHelper.h"

namespace Quenbrook::Commands {

void ScoreCmd::Do() {
    // Comes before the early returns, so the score counts even when no label can be shown.
    manager.Score(score);
    if (cardId == NO_LABEL) return;
    auto* view = RulesContext::Current().viewHelper;
    Models::CardItem* card = view ? view->FindCardItem(cardId) : nullptr;
    if (!card) return;
    if (score <= 0) {
        // The text depends on isDeck and isOneCardSet, not on the value of score.
        const char* text = isDeck ? (Utilites::GameData::Instance().isOneCardSet ? "-100" : "-20") : "-15";
        card->ShowScoreLabel(false, text);
    } else {
        std::string text = "+";
        text += std::to_string(score);
        card->ShowScoreLabel(true, text);
    }
}

}  // namespace Quenbrook::Commands
