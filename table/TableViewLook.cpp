// The table's look: background, daily-challenge stencil, card backs and faces.
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UICanvas.h"
#include "rules/state/GameData.h"
#include "table/CardImage.h"
#include "table/CardItemView.h"
#include "table/ImageSettings.h"
#include "table/TableView.h"

namespace Quenbrook::Table {

using engine::ui::UICanvas;

namespace {
// 102/255 is 0.4 and 26/255 is about 0.1, on the 0 to 1 scale that WithAlpha is given here.
constexpr float kStencilStrongAlpha = 102.0f / 255.0f;
constexpr float kStencilFaintAlpha = 26.0f / 255.0f;

// Keeps the colour and replaces only the alpha. Null is accepted, so callers can pass a
// GetComponent result straight in.
void SetAlpha(engine::ui::Graphic* graphic, float alpha) {
    if (graphic) graphic->SetColor(graphic->color().WithAlpha(alpha));
}
}  // namespace

// A calendar mark in the free lower half of the table with the date below it;
// hidden until a daily challenge is dealt.
void TableView::BuildStencil() {
    auto* stencil = UICanvas::CreateElement("DailyChallengeStencil", &gameObject().transform(), {0, -190},
                                            {380, 380});
    auto& image = stencil->AddComponent<engine::ui::Image>();
    image.SetSprite(Utilites::ImageSettings::Instance().Icon(engine::art::IconId::Calendar, 256));
    image.SetRaycastTarget(false);
    // The label has to stay the stencil's first child: SetStenciles and ShowStencil find it with
    // GetChild(0), not by name.
    auto* label = UICanvas::CreateElement("Date", &stencil->transform(), {0, -240}, {760, 110});
    auto& text = label->AddComponent<engine::ui::Text>();
    text.SetFontSize(88);
    text.SetFontStyle(engine::ui::FontStyle::Bold);
    text.SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    text.SetRaycastTarget(false);
    stencil->SetActive(false);
    // Must be assigned before SetStenciles, which returns at once while this pointer is null and
    // would leave the new stencil without its starting alpha.
    DailyChallengeStencil = stencil;
    SetStenciles(Utilites::GameData::Instance().visualPlayBackgroundSet);
}

// Picture and date get the same alpha, so they fade together. Index 1 gives 0.4; 0, 2 or any other
// value gives about 0.1.
void TableView::SetStenciles(int index) {
    if (!DailyChallengeStencil) return;
    const float alpha = index == 1 ? kStencilStrongAlpha : kStencilFaintAlpha;
    SetAlpha(DailyChallengeStencil->GetComponent<engine::ui::Image>(), alpha);
    auto& tr = DailyChallengeStencil->transform();
    if (tr.childCount() > 0) SetAlpha(tr.GetChild(0)->gameObject().GetComponent<engine::ui::Text>(), alpha);
}

// The date is shown exactly as passed, with no formatting or check. Hiding leaves the old text in
// the label.
void TableView::ShowStencil(bool on, const std::string& date) {
    if (!DailyChallengeStencil) return;
    auto& tr = DailyChallengeStencil->transform();
    // The text is set before the stencil is activated, so it doesn't appear with the previous
    // date.
    if (on && tr.childCount() > 0)
        if (auto* text = tr.GetChild(0)->gameObject().GetComponent<engine::ui::Text>()) text->SetText(date);
    DailyChallengeStencil->SetActive(on);
}

// Reads the settings afresh, so call it after changing them. One background index drives both
// stencil alpha and sprite, keeping them matched. `bg` must already be set.
void TableView::UpdateViewSettings() {
    auto& data = Utilites::GameData::Instance();
    SetStenciles(data.visualPlayBackgroundSet);
    bg->SetSprite(Utilites::ImageSettings::Instance().Background(data.visualPlayBackgroundSet));
    // Before any card views exist this loop does nothing. The back is refreshed on each view, the
    // face only where a CardImage is attached.
    for (CardItemView* view : cardViews) {
        view->UpdateCardBack();
        if (auto* image = view->GetComponent<Models::CardImage>()) image->UpdateCardFace();
    }
}

}  // namespace Quenbrook::Table
