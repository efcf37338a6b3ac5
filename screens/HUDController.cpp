#include "screens/HUDController.h"

#include "engine/core/GameObject.h"
#include "rules/context/RulesContext.h"
#include "screens/SoundsManger.h"

namespace Quenbrook::Controllers {

HUDController* HUDController::instance() {
    if (auto* live = _instance.get(); live && !live->IsDestroying()) return live;
    auto* found = engine::GameObject::FindObjectOfType<HUDController>();
    _instance = found;
    return found;
}

void HUDController::Awake() {
    _instance = this;
    RulesContext::Current().hudService = this;
}

void HUDController::OnDestroy() {
    auto& context = RulesContext::Current();
    if (context.hudService == this) context.hudService = nullptr;
}

void HUDController::SetMove(int move) {
    for (auto& bar : statusBars)
        if (auto* b = bar.get()) b->move(move);
}

void HUDController::SetTime(int time) {
    for (auto& bar : statusBars)
        if (auto* b = bar.get()) b->time(time);
}

void HUDController::SetScore(int score) {
    for (auto& bar : statusBars)
        if (auto* b = bar.get()) b->score(score);
}

void HUDController::ResetStatusBars() {
    for (auto& bar : statusBars)
        if (auto* b = bar.get()) b->reset();
}

void HUDController::SetBarsVisibility(bool isMove, bool isTime, bool isScore) {
    for (auto& bar : statusBars)
        if (auto* b = bar.get()) b->SetVisibility(isMove, isTime, isScore);
}

Utilites::StatusBar* HUDController::FirstBar() const {
    for (auto& bar : statusBars)
        if (auto* b = bar.get()) return b;
    return nullptr;
}

void HUDController::PlayPop() {
    if (auto* sounds = Managers::SoundsManger::instance())
        sounds->PlaySound(Utilites::SoundSettings::Instance().pop, 0);
}

void HUDController::DisplayScoreToolTip(engine::GameObject* target) {
    PlayPop();
    if (auto* bar = FirstBar()) bar->DisplayScoreToolTip(target);
}

void HUDController::DisplayTimeToolTip(engine::GameObject* target) {
    PlayPop();
    if (auto* bar = FirstBar()) bar->DisplayTimeToolTip(target);
}

void HUDController::DisplayMoveToolTip(engine::GameObject* target) {
    PlayPop();
    if (auto* bar = FirstBar()) bar->DisplayMoveToolTip(target);
}

}  // namespace Quenbrook::Controllers
