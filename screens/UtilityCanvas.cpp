/*
 * Two kinds of lock share one blocker object: the flag isBlocking and the count timedBlocks_.
 * While the count is above zero, isBlockAllInputsStillActive makes the flag calls return early.
 * Flag changes also tell the tutorial, if there is one, to stop or resume its pointer; timed
 * blocks don't. The scene name read in Awake decides whether freeing the input resumes the
 * tutorial.
 */
#include "screens/UtilityCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UICanvas.h"

namespace {

engine::GameObject* FullScreen(const char* name, engine::GameObject* parent) {
    auto* go = engine::ui::UICanvas::CreateElement(name, &parent->transform());
    engine::ui::RectOf(*go).StretchToParent();
    go->AddComponent<engine::ui::Image>().SetColor({0, 0, 0, 0});
    go->SetActive(false);
    return go;
}

}  // namespace

UtilityCanvas& UtilityCanvas::CreateSceneObject(int sortingOrder) {
    auto* root = engine::ui::UICanvas::CreateRoot(kObjectName, sortingOrder);
    // Created before the blocker, which must lie on top so that a raised blocker also covers the
    // skip button.
    auto* skip = FullScreen("Win Anim Skip Input Screen", root);
    skip->AddComponent<engine::ui::Button>();
    auto* blocker = FullScreen("Full Screen Input Blocker", root);
    auto& canvas = root->AddComponent<UtilityCanvas>();
    canvas.fullScreenInputBlocker = blocker;
    canvas.winAnimSkipInputScreen = skip;
    return canvas;
}

// A cached canvas that is being destroyed is passed over and the object is looked up by name. A
// failed lookup caches null, so the next call searches again.
UtilityCanvas* UtilityCanvas::instance() {
    if (auto* live = _instance.get(); live && !live->IsDestroying()) return live;
    auto* go = engine::GameObject::Find(kObjectName);
    auto* found = go ? go->GetComponent<UtilityCanvas>() : nullptr;
    _instance = found;
    return found;
}

void UtilityCanvas::Awake() {
    _sceneName = engine::SceneManager::GetActiveScene().name;
}

void UtilityCanvas::Start() {
    // Sampled once. BlockAllInputs won't notify a tutorial that appears later, while
    // UnBlockAllInputs asks the locator afresh.
    _isFtuxInstanceNotNull = Tutorial() != nullptr;
}

IInputLockTutorial* UtilityCanvas::Tutorial() const {
    return tutorialLocator ? tutorialLocator() : nullptr;
}

void UtilityCanvas::SetBlocker(bool shown) {
    if (auto* blocker = fullScreenInputBlocker.get()) blocker->SetActive(shown);
}

// Reads the object itself, so it is true for flag blocks and timed blocks alike.
bool UtilityCanvas::IsInputBlocked() const {
    auto* blocker = fullScreenInputBlocker.get();
    return blocker && blocker->activeSelf();
}

void UtilityCanvas::BlockAllInputs() {
    if (isBlockAllInputsStillActive || isBlocking) return;
    SetBlocker(true);
    isBlocking = true;
    // Asked again rather than kept: the tutorial seen on the first frame may be gone.
    if (_isFtuxInstanceNotNull)
        if (auto* ftux = Tutorial()) ftux->ResetAnimation();
}

void UtilityCanvas::UnBlockAllInputs() {
    if (isBlockAllInputsStillActive || !isBlocking) return;
    SetBlocker(false);
    isBlocking = false;
    if (engine::SceneManager::SameName(_sceneName, "GamePlay"))
        if (auto* ftux = Tutorial()) ftux->MoveToTargetSubject();
}

// With a 2 s block started at 0 s and a 3 s block at 1 s, the count drops from 2 to 1 at 2 s and
// the routine returns early. At 4 s it reaches 0 and the blocker is hidden.
void UtilityCanvas::BlockAllInputs(float waitDuration) {
    StartCoroutine(engine::LambdaRoutine([this, waitDuration]() -> engine::Routine {
        ++timedBlocks_;
        isBlockAllInputsStillActive = true;
        SetBlocker(true);
        co_await engine::WaitForSeconds{waitDuration};
        // Overlapping timed blocks: the last one to end frees the input.
        if (--timedBlocks_ > 0) co_return;
        isBlockAllInputsStillActive = false;
        SetBlocker(false);
    }));
}

void UtilityCanvas::OnDisable() {
    // The timed routines end with the component; do not leave their lock behind.
    if (timedBlocks_ == 0) return;
    // The ended routines can't count down any more. A leftover count would keep later timed blocks
    // from reaching zero.
    timedBlocks_ = 0;
    isBlockAllInputsStillActive = false;
    // Falls back to the flag: a block set by BlockAllInputs() before the timed one stays up.
    SetBlocker(isBlocking);
}

void UtilityCanvas::ShowWinAnimSkipScreen() {
    if (auto* screen = winAnimSkipInputScreen.get()) screen->SetActive(true);
}

void UtilityCanvas::CloseWinAnimSkipScreen() {
    if (auto* screen = winAnimSkipInputScreen.get()) screen->SetActive(false);
}
