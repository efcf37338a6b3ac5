/*
 * Builds the two win animations as inactive objects under a given parent: bouncing cards, and a
 * fan of four kings. Activating the fan's holder enables it and its cards, and PlayOnEnable then
 * starts their clips from the beginning. The show clip moves the whole fan while each king sways
 * on its own, and an event late in the show clip asks the fan to fade.
 */
#include "table/WinEffects.h"

#include <string>

#include "engine/render/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UICanvas.h"
#include "table/BouncingCards.h"
#include "table/CardImage.h"
#include "table/TableLayout.h"
#include "table/WinningAnimationWithInGameCards.h"

namespace Quenbrook::Table {
namespace {

using engine::render::AnimationClip;
using engine::render::AnimationCurve;
using engine::render::Animator;
using engine::render::AnimProperty;

constexpr const char* kShowClip = "Win";
constexpr const char* kSwayClip = "Sway";
// The fan rises into place, breathes, and asks for its soft fade-out after this long.
constexpr float kFadeAt = 6.0f;

// Plays one clip from the start each time its object is enabled.
class PlayOnEnable : public engine::Component {
public:
    // Must be filled in before the object is first enabled; the builder does so while the holder
    // is still inactive.
    std::string clip;
    void OnEnable() override {
        if (auto* animator = GetComponent<Animator>()) animator->Play(clip);
    }
};

AnimationClip ShowClip() {
    AnimationClip clip;
    clip.name = kShowClip;
    // Rises from 420 below, overshoots by 40 at 0.7 s and settles at 0.9 s.
    clip.Curve(AnimProperty::PositionY, AnimationCurve{{0, -420}, {0.7f, 40}, {0.9f, 0}});
    clip.Curve(AnimProperty::ScaleX,
               AnimationCurve{{0, 0.5f}, {0.7f, 1.08f}, {0.9f, 1}, {3.5f, 1.04f}, {kFadeAt, 1}});
    clip.Curve(AnimProperty::ScaleY,
               AnimationCurve{{0, 0.5f}, {0.7f, 1.08f}, {0.9f, 1}, {3.5f, 1.04f}, {kFadeAt, 1}});
    clip.Curve(AnimProperty::Alpha, AnimationCurve{{0, 0}, {0.4f, 1}});
    clip.Event(kFadeAt, "fade");
    return clip;
}

AnimationClip SwayClip(float base, float phase) {
    AnimationClip clip;
    clip.name = kSwayClip;
    clip.loop = true;
    // Starts and ends at base, so the loop has no jump. The phase stretches the period: 0 gives
    // 1.6 s and 0.3 gives 2.2 s, so the kings drift out of step.
    clip.Curve(AnimProperty::Rotation,
               AnimationCurve{{0, base}, {0.8f + phase, base + 5}, {1.6f + 2 * phase, base}});
    return clip;
}

engine::GameObject* BuildBouncing(engine::Transform* parent) {
    auto* holder = engine::ui::UICanvas::CreateElement("Win Bouncing Cards", parent, {},
                                                       engine::ui::RectTransform::kCanvasSize);
    holder->SetActive(false);
    holder->AddComponent<BouncingCards>();
    return holder;
}

engine::GameObject* BuildKingsFan(engine::Transform* parent) {
    auto* holder = engine::ui::UICanvas::CreateElement("Win Kings Fan", parent, {0, 120}, {720, 480});
    // Switched off before the components are added, so nothing plays until the fan is complete.
    holder->SetActive(false);
    holder->AddComponent<engine::ui::CanvasGroup>();
    holder->AddComponent<Animator>().AddClip(ShowClip());
    holder->AddComponent<PlayOnEnable>().clip = kShowClip;
    auto& win = holder->AddComponent<WinningAnimationWithInGameCards>();
    // The clip only raises the event; this handler turns it into the fade request on the component
    // beside it.
    holder->GetComponent<Animator>()->onEvent = [&win](const std::string&, const std::string& event) {
        if (event == "fade") win.softDisableIsActivated = true;
    };
    // Card suits: 0 diamonds, 1 hearts, 2 clubs, 3 spades; kings are rank 12 (0-based).
    const int suits[4] = {3, 1, 2, 0};
    for (int i = 0; i < 4; ++i) {
        // Gives -27, -9, 9 and 27 for the four cards, with x at -150, -50, 50 and 150. The sway
        // clip takes the negated angle as its base, so the leftmost card rests at 27 and the
        // rightmost at -27.
        const float fan = -27.0f + 18.0f * static_cast<float>(i);
        auto* card = engine::ui::UICanvas::CreateElement("King " + std::to_string(i), &holder->transform(),
                                                         {-150.0f + 100.0f * static_cast<float>(i), 0},
                                                         Layout::kCardSize * 1.4f);
        auto& image = card->AddComponent<engine::ui::Image>();
        image.SetRaycastTarget(false);
        auto& face = card->AddComponent<Models::CardImage>();
        face.blankCard = &image;
        face.SetCard(suits[i], 12);
        card->AddComponent<Animator>().AddClip(SwayClip(-fan, 0.1f * static_cast<float>(i)));
        card->AddComponent<PlayOnEnable>().clip = kSwayClip;
        win.cardImages.push_back(&face);
    }
    return holder;
}

}  // namespace

std::vector<engine::GameObject*> BuildWinEffects(engine::Transform* parent) {
    // Bouncing cards come first and the fan second. Braces evaluate left to right, so they are
    // also created in that order; the caller activates the one it wants.
    return {BuildBouncing(parent), BuildKingsFan(parent)};
}

}  // namespace Quenbrook::Table
