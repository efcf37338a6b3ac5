/*
 * Shows a loading screen put together from named children and resets it afterwards. Show only
 * switches children on and Hide switches them all off, so the two are meant to alternate. Unlinked
 * parts are skipped.
 */
#include "framework/core/KSLoadingPanel.h"

#include "engine/core/Transform.h"

namespace Ostrakit::SceneManager {

namespace {

// Switches on the first direct child with this name and stops. Its siblings are left as they are,
// and a name without a match changes nothing.
void SwitchOnChild(const engine::ObjectHandle<engine::GameObject>& group, std::string_view name) {
    if (!group) return;
    auto& t = group->transform();
    for (int i = 0; i < t.childCount(); ++i) {
        engine::GameObject& child = t.GetChild(i)->gameObject();
        if (child.name() == name) {
            child.SetActive(true);
            return;
        }
    }
}

void AllChildrenOff(const engine::ObjectHandle<engine::GameObject>& group) {
    if (!group) return;
    auto& t = group->transform();
    for (int i = 0; i < t.childCount(); ++i) t.GetChild(i)->gameObject().SetActive(false);
}

}  // namespace

void KSLoadingPanel::Start() {
    // A Show made before this first frame is undone here.
    Hide();
}

void KSLoadingPanel::Show(LoadingBackgroungPanel panelBackground, LoadingSplash splash, LoadingHint hint,
                          LoadingText loadingText, bool showLoadingBar, bool showLoadingScroll,
                          bool showLoadingPercent) {
    // Choices from an earlier Show stay on until Hide runs, so two Shows in a row with different
    // values leave both children active.
    SwitchOnChild(_loadingBackgroundGrp, PanelChildName(panelBackground));
    SwitchOnChild(_loadingBannerGrp, PanelChildName(splash));
    SwitchOnChild(_loadingHintGrp, PanelChildName(hint));
    SwitchOnChild(_loadingTextGrp, PanelChildName(loadingText));
    if (_loadingScroll) _loadingScroll->SetActive(showLoadingScroll);
    if (_loadingBar) {
        _loadingBar->ShowBar(showLoadingBar);
        _loadingBar->ShowPercent(showLoadingPercent);
    }
    // Switched on last, once the children and the bar are set.
    if (_loadingPanel) _loadingPanel->SetActive(true);
}

void KSLoadingPanel::Hide() {
    if (_loadingPanel) _loadingPanel->SetActive(false);
    AllChildrenOff(_loadingBackgroundGrp);
    AllChildrenOff(_loadingBannerGrp);
    AllChildrenOff(_loadingHintGrp);
    AllChildrenOff(_loadingTextGrp);
    if (_loadingBar) {
        _loadingBar->ShowBar(false);
        _loadingBar->ShowPercent(false);
        // Empties the bar, so the next Show starts from 0% and not from the last load's 100%. The
        // scroll is not reset here because each Show sets it.
        _loadingBar->UpdateBar(0);
        _loadingBar->UpdatePercent(0);
    }
}

void KSLoadingPanel::UpdateLoadingBar(float value) {
    if (!_loadingBar) return;
    _loadingBar->UpdateBar(value);
    _loadingBar->UpdatePercent(value);
}

}  // namespace Ostrakit::SceneManager
