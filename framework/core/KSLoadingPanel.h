#pragma once
// The scene module's loading panel: four groups of alternative children
// (background, banner, hint, text) of which Show switches on the one named
// after the given value, a scroll, and the bar.
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "framework/core/KSLoadingBar.h"
#include "framework/core/SceneEnums.h"

namespace Ostrakit::SceneManager {

class KSLoadingPanel : public engine::Component {
public:
    engine::ObjectHandle<engine::GameObject> _loadingPanel;
    engine::ObjectHandle<engine::GameObject> _loadingBackgroundGrp;
    engine::ObjectHandle<engine::GameObject> _loadingBannerGrp;
    engine::ObjectHandle<engine::GameObject> _loadingHintGrp;
    engine::ObjectHandle<engine::GameObject> _loadingTextGrp;
    engine::ObjectHandle<engine::GameObject> _loadingScroll;
    engine::ObjectHandle<KSLoadingBar> _loadingBar;
    engine::ObjectHandle<engine::GameObject> _loadingPercentTxt;  // not used

    // Hides itself on its first frame (the scene sets its links after adding it).
    void Start() override;

    void Show(LoadingBackgroungPanel panelBackground, LoadingSplash splash, LoadingHint hint,
              LoadingText loadingText, bool showLoadingBar, bool showLoadingScroll, bool showLoadingPercent);
    void Hide();
    void UpdateLoadingBar(float value);
};

}  // namespace Ostrakit::SceneManager
