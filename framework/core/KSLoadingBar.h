#pragma once
// The loading panel's bar: a filling rectangle scaled along x and a percent text.
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Ostrakit::SceneManager {

class KSLoadingBar : public engine::Component {
public:
    engine::ObjectHandle<engine::GameObject> _loadingPanel;
    engine::ObjectHandle<engine::ui::RectTransform> _loadingBarTrs;
    engine::ObjectHandle<engine::ui::Text> _percentTxt;

    void ShowBar(bool show);
    void ShowPercent(bool show);
    // Scale (value, 1, 0) of the filling rectangle.
    void UpdateBar(float value);
    // "45%" for 0.45: the whole number of value x 100.
    void UpdatePercent(float value);
};

}  // namespace Ostrakit::SceneManager
