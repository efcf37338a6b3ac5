#pragma once
// Draws what the simulated ad network has on screen, on the root canvas
// "Ads Canvas" (kept across scenes): a full-screen placeholder interstitial
// whose close button enables after the network's close delay; a rewarded
// video with its countdown (closing early pays nothing); banner and medium
// rectangle strips in their slots on a layer above the HUD and below the
// popups; the first-run consent panel and the debugger screen.
//
// The full-screen layer sorts above the popups (10) and the input lock
// (1000), so an ad is never hidden or blocked by the game. It reads the
// network each frame and only rebuilds what changed.
#include <functional>
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "platform/ads/AdNetwork.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
class Image;
class Button;
}  // namespace engine::ui

namespace Ostrakit::MediationService {

class KSAdPresenter : public engine::Component {
public:
    static constexpr const char* kObjectName = "Ads Canvas";
    static constexpr int kSortingOrder = 1500;
    static constexpr int kViewSortingOrder = 8;

    // The canvas object with its presenter, kept across scene loads.
    static KSAdPresenter& Create();

    void Update() override;
    void OnDestroy() override;

    // Shows the first-run consent panel; `choose` gets "obtained" or "denied"
    // on a button, "unknown" when the panel goes away unanswered.
    void AskConsent(std::function<void(const std::string&)> choose);
    bool ConsentPanelOpen() const;
    void ShowDebugger();
    void CloseDebugger();
    bool DebuggerOpen() const;

private:
    void SyncFullscreen();
    void BuildFullscreen(const platform::ads::FullscreenAd& ad);
    void UpdateFullscreen(const platform::ads::FullscreenAd& ad);
    void SyncViews();
    void RefreshDebugger();
    void AnswerConsent(const std::string& status);

    engine::ObjectHandle<engine::GameObject> fullscreen_;
    std::string fullscreenKey_;
    engine::ObjectHandle<engine::ui::Button> closeButton_;
    engine::ObjectHandle<engine::ui::Text> closeLabel_, timerLabel_, hintLabel_;
    engine::ObjectHandle<engine::GameObject> closeIcon_;
    engine::ObjectHandle<engine::ui::Image> progress_;
    int shownSecond_ = -1;
    bool shownWatched_ = false;
    bool shownCanClose_ = false;

    engine::ObjectHandle<engine::GameObject> viewLayer_;
    std::map<std::string, engine::ObjectHandle<engine::GameObject>> views_;

    engine::ObjectHandle<engine::GameObject> consentPanel_;
    std::function<void(const std::string&)> consentAnswer_;

    engine::ObjectHandle<engine::GameObject> debugger_;
    engine::ObjectHandle<engine::ui::Text> debuggerText_;
    double debuggerRefreshAt_ = 0;
};

}  // namespace Ostrakit::MediationService
