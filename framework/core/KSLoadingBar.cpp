/*
 * Shows and fills a loading bar with its percent text, skipping any part that is not linked.
 */
#include "framework/core/KSLoadingBar.h"

#include <cmath>
#include <string>

namespace Ostrakit::SceneManager {

void KSLoadingBar::ShowBar(bool show) {
    if (_loadingPanel) _loadingPanel->SetActive(show);
}

void KSLoadingBar::ShowPercent(bool show) {
    if (_percentTxt) _percentTxt->gameObject().SetActive(show);
}

void KSLoadingBar::UpdateBar(float value) {
    if (_loadingBarTrs) _loadingBarTrs->transform().SetLocalScale({value, 1, 0});
}

// Rounds down, so 0.999 reads 99%. The value is not clamped: 1.2 would read 120%.
void KSLoadingBar::UpdatePercent(float value) {
    if (!_percentTxt) return;
    // A hair above the product so 0.45f (0.44999...) reads 45, not 44.
    const int whole = static_cast<int>(std::floor(static_cast<double>(value) * 100.0 + 1e-4));
    _percentTxt->SetText(std::to_string(whole) + "%");
}

}  // namespace Ostrakit::SceneManager
