/*
 * Assembles the objects and components that make up a card view and links them through
 * CardItemView's pointers. A card gets everything at once: images, score label, movement, shake,
 * touch handling and face drawing. A pile container gets only a view and a glow, so its other
 * pointers stay null. Views keep a pointer to their model item, so the item must outlive them.
 */
#include "table/CardItemsBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UICanvas.h"
#include "rules/state/GameData.h"
#include "table/CardImage.h"
#include "table/CardItemView.h"
#include "table/CardMove.h"
#include "table/CardShaker.h"
#include "table/CardTouchHandler.h"
#include "table/ImageSettings.h"
#include "table/TableLayout.h"
#include "table/TableView.h"

namespace Quenbrook::Table {

using engine::ui::Image;
using engine::ui::UICanvas;

namespace {

// Reaches 18 units past the card on every side, so each dimension grows by 36. It starts hidden
// until ShowHighlight turns it on, and ignores rays so it cannot take touches meant for the card.
engine::GameObject* AddGlow(engine::GameObject& owner) {
    auto& settings = Utilites::ImageSettings::Instance();
    const float spread = 18.0f;
    auto* glow =
        UICanvas::CreateElement("Hint Highlight", &owner.transform(), {},
                                {Layout::kCardSize.x + 2 * spread, Layout::kCardSize.y + 2 * spread});
    auto& image = glow->AddComponent<Image>();
    image.SetSprite(settings.HintGlow());
    image.SetRaycastTarget(false);
    glow->SetActive(false);
    return glow;
}

}  // namespace

// Code that handles views of both kinds has to allow for null images, label, move and shaker here.
CardItemView& CardItemsBuilder::BuildContainer(engine::GameObject& object, Models::CardItem& item) {
    auto& view = object.AddComponent<CardItemView>();
    view.item = &item;
    view.HintHighlight = AddGlow(object);
    return view;
}

CardItemView& CardItemsBuilder::BuildNewCardItem(Models::CardItem& item) {
    auto& settings = Utilites::ImageSettings::Instance();
    auto& data = Utilites::GameData::Instance();
    auto* go = UICanvas::CreateElement("Card id: " + std::to_string(item.Id), &parentTransform, {},
                                       Layout::kCardSize);
    auto& view = go->AddComponent<CardItemView>();
    view.item = &item;
    // Child order is drawing order: the glow is made first and lies under the face and back, the
    // score label last and on top.
    view.HintHighlight = AddGlow(*go);

    auto* face = UICanvas::CreateElement("Face", &go->transform(), {}, Layout::kCardSize);
    view.faceImage = &face->AddComponent<Image>();
    auto* back = UICanvas::CreateElement("Back", &go->transform(), {}, Layout::kCardSize);
    view.backImage = &back->AddComponent<Image>();
    view.backImage->SetSprite(settings.Cardback(data.visualCardBacksSet));

    auto* label = UICanvas::CreateElement("Score", &go->transform(), {0, 40}, {160, 60});
    auto& text = label->AddComponent<engine::ui::Text>();
    text.SetFontSize(40);
    text.SetFontStyle(engine::ui::FontStyle::Bold);
    text.SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    text.SetRaycastTarget(false);
    label->SetActive(false);
    view.scoreLabel = &text;

    view.move = &go->AddComponent<CardMove>();
    // CardMove asks the table for the pointer position while dragging, and without it a dragged
    // card would stay put.
    view.move->table = &table;
    view.shaker = &go->AddComponent<CardShaker>();
    go->AddComponent<Controllers::CardTouchHandler>().Init(item, table);
    auto& image = go->AddComponent<Models::CardImage>();
    // Has to be set before SetCard, which otherwise works out the face without putting a picture
    // on the image.
    image.blankCard = view.faceImage;
    image.prevCardItem = true;
    // The model counts ranks from 1 and SetCard from 0, so an ace goes in as 0.
    image.SetCard(item.Suit, item.Rank - 1);
    // Comes after both images exist, because ShowFace skips those that are null.
    view.ShowFace(item.isOppened);
    return view;
}

}  // namespace Quenbrook::Table
