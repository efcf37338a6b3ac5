/*
 * Plays the flip, the hint glow and the score pop-up of one card view, each on its own timer in
 * Update. The other methods only set the starting state, and Update carries it on and hides what
 * has run out. The flip phase `time` runs from 1 through 0 to -1: the old side narrows, the sides
 * swap at 0, and the new side widens. The three timers are independent, so the effects can
 * overlap.
 */
#include "table/CardItemView.h"

#include <algorithm>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "rules/state/GameData.h"
#include "table/ImageSettings.h"

namespace Quenbrook::Table {

namespace {
constexpr float kHighlightSeconds = 1.2f;
constexpr float kScoreSeconds = 1.0f;
}  // namespace

void CardItemView::ShowFace(bool open) {
    turn = false;
    time = 1.0f;
    SetScale(1, 1);
    if (faceImage) faceImage->gameObject().SetActive(open);
    if (backImage) backImage->gameObject().SetActive(!open);
}

// Touches the back alone: the face object keeps its state and a running flip goes on.
void CardItemView::CloseCard() {
    if (backImage) backImage->gameObject().SetActive(true);
}

// Leaves `time` alone, so a call during a flip changes the side it ends on without restarting it.
void CardItemView::openCardAnim(bool open) {
    turn = true;
    turnOpen = open;
}

void CardItemView::UpdateCardBack() {
    if (backImage)
        backImage->SetSprite(
            Utilites::ImageSettings::Instance().Cardback(Utilites::GameData::Instance().visualCardBacksSet));
}

// Scales the two images and not the view's own transform, which would squeeze the cards lying on
// it as display children.
void CardItemView::SetScale(float x, float y) {
    for (auto* image : {faceImage, backImage})
        if (image) image->transform().SetLocalScale({x, y, 0});
}

void CardItemView::SetRaycast(bool on) {
    for (auto* image : {faceImage, backImage})
        if (image && image->raycastTarget() != on) image->SetRaycastTarget(on);
}

void CardItemView::ShowHighlight() {
    if (!HintHighlight) return;
    HintHighlight->SetActive(true);
    // A repeated hint restarts the full time instead of adding to it.
    highlightLeft = kHighlightSeconds;
}

void CardItemView::ShowScore(bool add, const std::string& text) {
    if (!scoreLabel) return;
    scoreLabel->SetText(text);
    scoreLabel->SetColor(add ? engine::Color{1.0f, 0.92f, 0.35f, 1} : engine::Color{1.0f, 0.45f, 0.4f, 1});
    scoreLabel->gameObject().SetActive(true);
    scoreLabel->transform().SetLocalPosition({0, 40, 0});
    scoreLeft = kScoreSeconds;
}

void CardItemView::Update() {
    const float dt = engine::Time::deltaTime;
    if (turn) {
        // Narrow to nothing in 1/speed s, show the new side, widen back.
        time -= dt * speed;
        if (time > 0) {
            SetScale(time, 1);
        } else {
            if (faceImage) faceImage->gameObject().SetActive(turnOpen);
            if (backImage) backImage->gameObject().SetActive(!turnOpen);
            // The cap keeps a long frame from widening past full size. At speed 8 with 0.1 s
            // frames the phase goes 1, 0.2, -0.6, -1.4, giving widths 0.2, 0.6 and 1; without such
            // steps the flip takes 0.25 s.
            SetScale(std::min(-time, 1.0f), 1);
            if (time < -1) {
                time = 1;
                turn = false;
                SetScale(1, 1);
            }
        }
    }
    if (highlightLeft > 0) {
        highlightLeft -= dt;
        if (highlightLeft <= 0 && HintHighlight) HintHighlight->SetActive(false);
        if (highlightLeft > 0) engine::App::WakeIn(highlightLeft);
    }
    if (scoreLeft > 0) {
        scoreLeft -= dt;
        // No null check is needed as long as the label stays set: ShowScore starts this timer only
        // when there is one.
        auto p = scoreLabel->transform().localPosition();
        scoreLabel->transform().SetLocalPosition({p.x, p.y + 60 * dt, 0});
        // Fully opaque for the first half second, then fading: with 0.25 s left alpha is 0.5.
        scoreLabel->SetAlpha(std::clamp(scoreLeft / kScoreSeconds * 2, 0.0f, 1.0f));
        if (scoreLeft <= 0) scoreLabel->gameObject().SetActive(false);
    }
}

}  // namespace Quenbrook::Table
