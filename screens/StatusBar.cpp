/*
 * Keeps three numbers and mirrors them into text elements. Each setter stores the number before it
 * writes the text, so the getters stay right even when a text handle is empty. A reset goes
 * through the same setters, so the numbers and the shown texts return to zero together. Tooltips
 * go to the floating message manager, and nothing is shown when there is none.
 */
#include "screens/StatusBar.h"


#include "engine/core/GameObject.h"
#include "rules/logic/ManagerLogic.h"
#include "screens/FloatingGameMessageManager.h"

namespace Quenbrook::Utilites {

namespace {

constexpr float kToolTipSeconds = 3;

void SetTextOf(const engine::ObjectHandle<engine::ui::Text>& text, std::string value) {
    if (auto* t = text.get()) t->SetText(std::move(value));
}

void SetActiveOf(const engine::ObjectHandle<engine::GameObject>& go, bool active) {
    if (auto* g = go.get()) g->SetActive(active);
}

void ToolTip(const char* message, engine::GameObject* target) {
    if (auto* bubble = FloatingGameMessageManager::Instance())
        bubble->ShowFloatingGameMessage(message, target, 0, kToolTipSeconds);
}

}  // namespace

std::string StatusBar::TimeText(int seconds) {
    return Quenbrook::logic::ManagerLogic::FormatTime(seconds);
}

void StatusBar::move(int value) {
    _move = value;
    SetTextOf(moveText, std::to_string(value));
}

void StatusBar::time(int value) {
    _time = value;
    SetTextOf(timeText, TimeText(value));
}

void StatusBar::score(int value) {
    _score = value;
    SetTextOf(scoreText, std::to_string(value));
}

void StatusBar::reset() {
    move(0);
    time(0);
    score(0);
}

// Switches the containers and leaves the stored numbers alone. The setters don't look at
// visibility, so a hidden counter keeps receiving values and is current when shown again.
void StatusBar::SetVisibility(bool isMove, bool isTime, bool isScore) {
    SetActiveOf(moveTextContainer, isMove);
    SetActiveOf(timeTextContainer, isTime);
    SetActiveOf(scoreTextContainer, isScore);
}

void StatusBar::DisplayScoreToolTip(engine::GameObject* target) {
    ToolTip("Score", target);
}

void StatusBar::DisplayTimeToolTip(engine::GameObject* target) {
    ToolTip("Time", target);
}

void StatusBar::DisplayMoveToolTip(engine::GameObject* target) {
    ToolTip("Moves", target);
}

}  // namespace Quenbrook::Utilites
