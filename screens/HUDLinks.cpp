/*
 * Forwards the HUD's default popup calls to the current scene's popup registry and drops them when
 * there is none. HUDLinks::Current hands out the bound implementation, or one shared plain
 * IHUDLinks when nothing is bound, so callers get a usable object either way. An implementation
 * that overrides one of these methods replaces the forwarding for that call alone. Three methods
 * differ: CloseResumeGame still runs its callback without a registry, PopUpsHandleBackKey answers
 * false, and LoadScene goes straight to the SceneManager.
 */
#include "screens/HUDLinks.h"

#include "engine/core/SceneManager.h"
#include "screens/PopUpManager.h"

namespace Quenbrook::Controllers {

namespace {
// Not owned, so an implementation must stay alive while bound; bind null before destroying it.
IHUDLinks* bound = nullptr;

// Looks the registry up again on each call instead of keeping a pointer, so a scene change cannot
// leave a stale one here. `fn` runs before this returns, or not at all.
template <class Fn>
void WithPopUps(Fn&& fn) {
    if (auto* popUps = Managers::PopUpManager::Instance()) fn(*popUps);
}
}  // namespace

IHUDLinks& HUDLinks::Current() {
    static IHUDLinks none;
    return bound ? *bound : none;
}

void HUDLinks::Bind(IHUDLinks* links) {
    bound = links;
}

void IHUDLinks::ShowNewGame() {
    WithPopUps([](auto& p) { p.ShowNewGame(); });
}
void IHUDLinks::CloseNewGame() {
    WithPopUps([](auto& p) { p.CloseNewGame(); });
}
void IHUDLinks::ShowRestart() {
    WithPopUps([](auto& p) { p.ShowRestart(); });
}
void IHUDLinks::CloseRestart() {
    WithPopUps([](auto& p) { p.CloseRestart(); });
}
void IHUDLinks::CloseNoHintsLeft() {
    WithPopUps([](auto& p) { p.CloseNoHintsLeft(); });
}
void IHUDLinks::ShowNoHintsLeft() {
    WithPopUps([](auto& p) { p.ShowNoHintsLeft(); });
}
void IHUDLinks::CloseWin() {
    WithPopUps([](auto& p) { p.CloseWin(); });
}
void IHUDLinks::ShowResumeGame() {
    WithPopUps([](auto& p) { p.ShowResumeGame(); });
}
// Written out because WithPopUps does not tell its caller that it skipped the call, and whoever
// waits on `onClosed` would then wait forever. An empty function is tested first, since calling
// one throws.
void IHUDLinks::CloseResumeGame(std::function<void()> onClosed) {
    if (auto* popUps = Managers::PopUpManager::Instance())
        popUps->CloseResumeGame(std::move(onClosed));
    else if (onClosed)
        onClosed();
}
void IHUDLinks::CloseMapEvent() {
    WithPopUps([](auto& p) { p.CloseMapEvent(); });
}
void IHUDLinks::ShowMapEvent() {
    WithPopUps([](auto& p) { p.ShowMapEvent(); });
}
void IHUDLinks::ShowDailyChallenge() {
    WithPopUps([](auto& p) { p.ShowDailyChallenge(); });
}
void IHUDLinks::CloseDailyChallenge() {
    WithPopUps([](auto& p) { p.CloseDailyChallenge(); });
}
void IHUDLinks::ShowAddHint() {
    WithPopUps([](auto& p) { p.ShowAddHint(); });
}
void IHUDLinks::ShowAddUndo() {
    WithPopUps([](auto& p) { p.ShowAddUndo(); });
}
void IHUDLinks::CloseAddHint() {
    WithPopUps([](auto& p) { p.CloseAddHint(); });
}
void IHUDLinks::CloseAddUndo() {
    WithPopUps([](auto& p) { p.CloseAddUndo(); });
}
void IHUDLinks::ShowSettings() {
    WithPopUps([](auto& p) { p.ShowSettings(); });
}
void IHUDLinks::CloseSettings() {
    WithPopUps([](auto& p) { p.CloseSettings(); });
}
void IHUDLinks::CloseRestartSettings() {
    WithPopUps([](auto& p) { p.CloseRestartSettings(); });
}
void IHUDLinks::CloseAllPopUps() {
    WithPopUps([](auto& p) { p.CloseAllPopUps(); });
}
void IHUDLinks::ShowExitGame() {
    WithPopUps([](auto& p) { p.ShowExitGame(); });
}
void IHUDLinks::ShowWheel() {
    WithPopUps([](auto& p) { p.ShowWheelSpin(); });
}
void IHUDLinks::ShowDailyBonus() {
    WithPopUps([](auto& p) { p.ShowDailyBonus(); });
}
void IHUDLinks::ShowProfile() {
    WithPopUps([](auto& p) { p.ShowPlayerProfile(); });
}
void IHUDLinks::SetBGHighlightEffect(int index) {
    WithPopUps([index](auto& p) { p.SetBGHighlightEffect(index); });
}
void IHUDLinks::SetCardHighlightEffect(int index) {
    WithPopUps([index](auto& p) { p.SetCardHighlightEffect(index); });
}
void IHUDLinks::SetCardFaceHighlightEffect(int index) {
    WithPopUps([index](auto& p) { p.SetCardFaceHighlightEffect(index); });
}
bool IHUDLinks::PopUpsHandleBackKey() {
    auto* popUps = Managers::PopUpManager::Instance();
    return popUps && popUps->handleBackKey;
}
void IHUDLinks::LoadScene(const std::string& name) {
    engine::SceneManager::LoadScene(name);
}

}  // namespace Quenbrook::Controllers
