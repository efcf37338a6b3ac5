/*
 * Assembles panel pieces from images, labels and icons, each hung under a parent the caller names.
 * The panels start with Backdrop, put a Card on it and fill that with the other parts. Positions
 * are offsets from the parent's centre with y growing upwards. No state is kept here: the created
 * objects carry the callbacks.
 */
#include "framework/review/PanelParts.h"

#include "engine/ui/Builders.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UICanvas.h"

namespace Ostrakit::Panels {

using engine::GameObject;
using engine::ui::Image;
using engine::ui::UICanvas;

GameObject* Backdrop(const std::string& name, engine::Transform* parent) {
    GameObject* dim = UICanvas::CreateElement(name, parent);
    engine::ui::RectOf(*dim).StretchToParent();
    dim->AddComponent<Image>().SetColor(engine::Color{0.02f, 0.06f, 0.04f, 0.72f});
    return dim;
}

GameObject* Card(GameObject* parent, const std::string& name, engine::Vector2 size,
                 const std::string& title) {
    // A soft shadow under the card.
    GameObject* shadow =
        UICanvas::CreateElement(name + " Shadow", &parent->transform(), {0, -14}, {size.x + 12, size.y + 12});
    // The shadow is a sibling made ahead of the card, not its child. Being 12 larger and 14 lower,
    // it reaches 20 below the card's bottom edge and stops 8 short of its top.
    auto& shadowImage = shadow->AddComponent<Image>();
    shadowImage.SetColor(engine::Color{0, 0, 0, 0.35f});
    shadowImage.SetCornerRadius(52);
    shadowImage.SetRaycastTarget(false);

    GameObject* card = UICanvas::CreateElement(name, &parent->transform(), {0, 0}, size);
    auto& image = card->AddComponent<Image>();
    image.SetColor(kCard);
    image.SetCornerRadius(48);

    const float headerHeight = 170;
    GameObject* header = UICanvas::CreateElement("Header", &card->transform(),
                                                 {0, size.y / 2 - headerHeight / 2}, {size.x, headerHeight});
    // On a card 900 high the centre is 450 - 85 = 365, so the header spans 280 to 450, flush with
    // the card's top.
    auto& headerImage = header->AddComponent<Image>();
    headerImage.SetColor(kHeader);
    headerImage.SetCornerRadius(48);
    headerImage.SetRaycastTarget(false);
    // Squares off the band's lower corners.
    GameObject* band = UICanvas::CreateElement("Header Base", &card->transform(),
                                               {0, size.y / 2 - headerHeight + 24}, {size.x, 48});
    // Centred at 304 on that card, it spans 280 to 328 and so covers the full 48 radius of the
    // lower corners, while the upper ones stay round.
    auto& bandImage = band->AddComponent<Image>();
    bandImage.SetColor(kHeader);
    bandImage.SetRaycastTarget(false);
    Label(card, "Title", title, {0, size.y / 2 - headerHeight / 2}, {size.x - 160, headerHeight}, 58,
          engine::Color::white(), true);
    return card;
}

engine::ui::Text& Label(GameObject* parent, const char* name, const std::string& text, engine::Vector2 pos,
                        engine::Vector2 size, float fontSize, engine::Color color, bool bold) {
    auto& label = engine::ui::MakeLabel(name, parent, pos, size, text, fontSize, color, bold);
    label.SetWrap(true);
    return label;
}

GameObject* Button(GameObject* parent, const char* name, const std::string& caption, engine::Vector2 pos,
                   engine::Vector2 size, engine::Color fill, engine::Color textColor,
                   std::function<void()> onClick) {
    GameObject* go = UICanvas::CreateElement(name, &parent->transform(), pos, size);
    auto& image = go->AddComponent<Image>();
    image.SetColor(fill);
    // Half the height rounds the ends fully: 62 for a button 124 high.
    image.SetCornerRadius(size.y / 2);
    go->AddComponent<engine::ui::Button>().onClick.AddListener(std::move(onClick));
    engine::ui::MakeLabel("Label", go, {}, size, caption, 46, textColor, true);
    return go;
}

GameObject* CloseButton(GameObject* card, engine::Vector2 cardSize, std::function<void()> onClick) {
    const float d = 96;
    // The inset of 85 is half of Card's header height of 170, which centres the button on that
    // header; change the two together.
    GameObject* go = UICanvas::CreateElement("Close Button", &card->transform(),
                                             {cardSize.x / 2 - 85, cardSize.y / 2 - 85}, {d, d});
    auto& image = go->AddComponent<Image>();
    image.SetColor(engine::Color{1, 1, 1, 0.18f});
    image.SetCornerRadius(d / 2);
    go->AddComponent<engine::ui::Button>().onClick.AddListener(std::move(onClick));
    engine::ui::MakeIcon("Icon", go, {}, 52, engine::art::IconId::Close);
    return go;
}

GameObject* Stars(GameObject* parent, engine::Vector2 pos, float size, int lit) {
    GameObject* first = nullptr;
    // At size 92 the step is 108.56, so the outer stars sit 217.12 to either side of pos and the
    // third sits on it.
    const float gap = size * 1.18f;
    for (int i = 0; i < 5; ++i) {
        // StoreReviewPanel finds the stars by this name prefix and numbers them in child order, so
        // keep both.
        auto& star = engine::ui::MakeIcon("Star " + std::to_string(i + 1), parent,
                                          {pos.x + (static_cast<float>(i) - 2) * gap, pos.y}, size,
                                          engine::art::IconId::Star);
        // Lit stars count from the left: 5 greys none, 0 greys all.
        if (i >= lit) star.SetColor(engine::Color{0.35f, 0.35f, 0.35f, 0.45f});
        if (!first) first = &star.gameObject();
    }
    return first;
}

}  // namespace Ostrakit::Panels
