#pragma once
// The drawn view of one card or pile container of the table model
// (Models::CardItem). The model changes first; this view follows it: its
// object is the display child of the view beneath it, its face or back shows
// the model's face flag, and the short flip plays when asked.
#include "engine/core/Component.h"
#include "rules/view/CardItem.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace Quenbrook::Table {

class CardMove;
class CardShaker;

class CardItemView : public engine::Component {
public:
    Models::CardItem* item = nullptr;
    engine::ui::Image* faceImage = nullptr;
    engine::ui::Image* backImage = nullptr;
    // Hint glow (HintHighlight) and the score pop-up labels.
    engine::GameObject* HintHighlight = nullptr;
    engine::ui::Text* scoreLabel = nullptr;
    CardMove* move = nullptr;
    CardShaker* shaker = nullptr;

    // Flip animation: running, to which side, speed and phase (1 at rest).
    bool turn = false;
    bool turnOpen = false;
    float speed = 8.0f;
    float time = 1.0f;

    engine::GameObject* ItemObject() const { return &gameObject(); }

    // Shows the face or the back at once (stops a flip).
    void ShowFace(bool open);
    // Shows the back only (the face flag stays).
    void CloseCard();
    void openCardAnim(bool open);
    void UpdateCardBack();
    void SetScale(float x, float y);
    // Face and back images catch pointer rays.
    void SetRaycast(bool on);
    void ShowHighlight();
    void ShowScore(bool add, const std::string& text);

    void Update() override;

private:
    float highlightLeft = 0;
    float scoreLeft = 0;
};

}  // namespace Quenbrook::Table
