// A headless demo of the UI layer: a card fan, a button, rich text, a scroll
// view and a canvas group, drawn to PNG and driven through the test API.
#include "UiFixture.h"

#include <filesystem>

#include "engine/art/CardArt.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ShinyEffect.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Places a text element at pos in the parent's own coordinates. Raycasts are switched off, so a
// tap on a label falls through to the image behind it; the Undo label depends on this to leave its
// taps to the button.
Text& AddText(GameObject* parent, const std::string& name, const std::string& text, Vector2 pos, Vector2 size,
              float fontSize, TextAnchor align = TextAnchor::MiddleCenter, Color color = Color::white()) {
    auto& t = UICanvas::CreateElement(name, &parent->transform(), pos, size)->AddComponent<Text>();
    t.SetText(text);
    t.SetFontSize(fontSize);
    t.SetAlignment(align);
    t.SetColor(color);
    t.SetRaycastTarget(false);
    return t;
}

// The image keeps its default of taking pointer hits, which the Undo button and the lock's blocker
// need. Callers that only want decoration switch it off on the returned reference.
Image& AddImage(GameObject* parent, const std::string& name, Vector2 pos, Vector2 size, Color color,
                float radius = 0) {
    auto& img = UICanvas::CreateElement(name, &parent->transform(), pos, size)->AddComponent<Image>();
    img.SetColor(color);
    img.SetCornerRadius(radius);
    return img;
}

// A card: the drawn face when the art layer has it, else a rounded rect with its index.
GameObject* AddCard(GameObject* parent, int rank, int suit, Vector2 pos, float tilt) {
    // Ranks run from 1 to 13, so slot 0 is a filler that lets kRanks be indexed by rank directly.
    // Suits run from 0 to 3. Callers must keep to both ranges.
    static const char* kRanks[] = {"", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    static const char* kSuits[] = {"\xE2\x99\xA6", "\xE2\x99\xA5", "\xE2\x99\xA3", "\xE2\x99\xA0"};
    GameObject* card = UICanvas::CreateElement("Card " + std::to_string(rank) + "-" + std::to_string(suit),
                                               &parent->transform(), pos, {150, 210});
    auto& face = card->AddComponent<Image>();
    card->transform().SetLocalRotation(tilt);
    // The surface's owner lives until the end of the if/else, so the raw pointer lent to
    // FromSurface stays valid for the call.
    if (auto surface = art::DrawCardFace(0, rank, suit, false, 150, 210)) {
        face.SetSprite(render::Sprite(render::Texture::FromSurface(surface.get(), "face")));
    } else {
        face.SetCornerRadius(14);
        // Suits 0 and 1 get red ink and 2 and 3 near-black, so the order of kSuits matters.
        bool red = suit < 2;
        Color ink = red ? Color{0.8f, 0.1f, 0.1f, 1} : Color{0.1f, 0.1f, 0.1f, 1};
        AddText(card, "Rank", kRanks[rank], {-40, 70}, {70, 60}, 40, TextAnchor::MiddleCenter, ink);
        AddText(card, "Suit", kSuits[suit], {0, -10}, {150, 120}, 90, TextAnchor::MiddleCenter, ink);
    }
    return card;
}

// Handles into the scene that BuildDemo fills in; the pointers are borrowed from the scene and
// mean nothing before that call. The Undo listener holds a reference to this struct, so it must
// stay at the same address while the button can still be pressed.
struct Demo {
    GameObject* root;
    Button* undo;
    ScrollRect* scroll;
    CanvasGroup* lock;
    std::vector<GameObject*> cards;
    int undoClicks = 0;
};

// The scene: a title in rich text, foundation outlines, a fanned hand of cards
// (one turned half-way, one mirrored), a scroll list, a translucent panel in a
// canvas group, fill bars, an Undo button and a hidden full-screen input lock.
void BuildDemo(Demo& d, GameObject* root) {
    d.root = root;
    AddImage(root, "Table", {}, {1080, 1920}, {0.05f, 0.32f, 0.16f, 1}).SetRaycastTarget(false);
    auto& title = AddText(root, "Title", "<b>Quenbrook</b> <color=#ffd54f>UI</color> <size=44>demo</size>",
                          {0, 820}, {1000, 120}, 72);
    (void)title;
    for (int i = 0; i < 4; ++i) {
        // Slots are 157.7 apart and 150 wide, leaving a gap of 7.7; the last one, i = 3, is
        // centred at x = 14.1.
        auto& slot = AddImage(root, "Foundation" + std::to_string(i + 1), {-459.0f + 157.7f * i, 581},
                              {150, 210}, {1, 1, 1, 0.18f}, 14);
        slot.SetRaycastTarget(false);
    }
    AddImage(root, "Waste", {313, 579.9f}, {150, 210}, {1, 1, 1, 0.18f}, 14).SetRaycastTarget(false);

    GameObject* hand = UICanvas::CreateElement("Hand", &root->transform(), {0, 150}, {900, 300});
    const int ranks[] = {1, 12, 10, 7, 13};
    for (int i = 0; i < 5; ++i) {
        // The tilt runs 24, 12, 0, -12, -24 from left to right, while the cards sit 0, 18 or 36
        // units lower by their distance from the middle one, which gives the arc of the fan.
        float tilt = 24.0f - 12.0f * i;
        GameObject* c =
            AddCard(hand, ranks[i], i % 4, {-280.0f + 140.0f * i, -std::abs(i - 2) * 18.0f}, tilt);
        d.cards.push_back(c);
    }
    // This call sets all three angles, so the card's own tilt of 24 - 12 * 4 = -24 has to be given
    // again. The width halves because cos 60 is 0.5.
    d.cards[4]->transform().SetLocalEulerAngles({0, 60, -24});  // half-turned: half as wide
    d.cards[0]->transform().SetLocalScale({-1, 1, 1});          // mirrored

    // A scroll view: a clipped list of rows laid out by a vertical group.
    GameObject* view = UICanvas::CreateElement("Scroll", &root->transform(), {-230, -330}, {500, 420});
    view->AddComponent<Image>().SetColor({0, 0, 0, 0.35f});
    view->AddComponent<RectMask2D>();
    GameObject* content = UICanvas::CreateElement("Content", &view->transform(), {}, {500, 100});
    auto& crt = *content->GetComponent<RectTransform>();
    // With the pivot at the top edge and y at 210, half the view's height of 420, the content
    // starts flush with the top of the view and grows downwards when the fitter replaces its
    // initial height of 100.
    crt.SetPivot({0.5f, 1});
    crt.SetLocalPosition({0, 210, 0});
    auto& list = content->AddComponent<VerticalLayoutGroup>();
    list.spacing = 8;
    // At a row height of 70 the content needs 10 * 70 + 9 * 8 + 10 + 10 = 792 units, well over the
    // 420 visible, so there are 372 to scroll.
    list.padding = {10, 10, 10, 10};
    list.childControlWidth = true;
    list.childForceExpandWidth = true;
    auto& fit = content->AddComponent<ContentSizeFitter>();
    fit.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 10; ++i) {
        auto& row = AddImage(content, "Row" + std::to_string(i), {}, {480, 70},
                             i % 2 ? Color{0.2f, 0.45f, 0.8f, 1} : Color{0.15f, 0.35f, 0.65f, 1}, 10);
        (void)row;
        // The label hangs under its row, so the layout group places the row alone and the label
        // moves along with it.
        AddText(row.gameObject().GetComponent<RectTransform>() ? &row.gameObject() : content, "Label",
                "Deal <b>#" + std::to_string(101 + i) + "</b>", {}, {440, 60}, 34, TextAnchor::MiddleLeft);
    }
    auto& scroll = view->AddComponent<ScrollRect>();
    scroll.SetContent(&crt);
    scroll.horizontal = false;
    d.scroll = &scroll;

    // A half-transparent panel: its group's alpha multiplies everything in it.
    GameObject* panel = UICanvas::CreateElement("Panel", &root->transform(), {290, -330}, {420, 420});
    panel->AddComponent<CanvasGroup>().SetAlpha(0.6f);
    AddImage(panel, "Back", {}, {420, 420}, {0.95f, 0.95f, 0.95f, 1}, 24);
    AddText(panel, "Caption", "Canvas group\nalpha 0.6", {0, 120}, {400, 120}, 40, TextAnchor::MiddleCenter,
            {0.1f, 0.1f, 0.1f, 1});
    auto& bar = AddImage(panel, "Bar", {0, -20}, {340, 40}, {0.2f, 0.7f, 0.3f, 1});
    bar.SetType(ImageType::Filled);
    bar.SetFillAmount(0.6f);
    auto& timer = AddImage(panel, "Timer", {0, -130}, {140, 140}, {0.9f, 0.5f, 0.1f, 1});
    timer.SetType(ImageType::Filled);
    timer.SetFillMethod(FillMethod::Radial360);
    timer.SetFillOrigin(2);
    timer.SetFillAmount(0.7f);

    // The Undo button.
    auto& undoImage = AddImage(root, "UndoButton", {0, -780}, {300, 120}, {0.16f, 0.45f, 0.85f, 1}, 30);
    auto& undo = undoImage.gameObject().AddComponent<Button>();
    AddText(&undoImage.gameObject(), "Label", "Undo", {}, {300, 120}, 52);
    // Captures the Demo itself rather than a copy, so the tests can read the count from their
    // fixture member.
    undo.onClick.AddListener([&d] { ++d.undoClicks; });
    undoImage.gameObject().AddComponent<ShinyEffect>().SetLocation(0.6f);  // a sweep caught mid-way
    d.undo = &undo;

    // The input lock: an invisible blocker over everything, off until needed.
    GameObject* lock = UICanvas::CreateElement("InputLock", &root->transform(), {}, {1080, 1920});
    d.lock = &lock->AddComponent<CanvasGroup>();
    AddImage(lock, "Blocker", {}, {1080, 1920}, Color::clear());
    lock->SetActive(false);
}

class DemoScene : public UiTest {
protected:
    void SetUp() override {
        // The base SetUp has to run first, because BuildDemo hangs the whole scene under the root
        // it provides.
        UiTest::SetUp();
        BuildDemo(demo, root);
    }
    Demo demo;
};

}  // namespace

TEST_F(DemoScene, DrawsToPngHeadless) {
    render::Renderer renderer;
    ASSERT_TRUE(renderer.InitHeadless(720, 1280));
    // The layout must run before the scroll position is set: until the fitter has sized the
    // content to its rows, there is no proper range to apply 0.8 to.
    UICanvas::ForceUpdateCanvases();
    // 1 is the top and 0 the bottom, so 0.8 moves the list up by 0.2 * 372 = 74.4 units.
    demo.scroll->SetVerticalNormalizedPosition(0.8f);
    std::string path = std::string(QUENBROOK_BINARY_DIR) + "/ui_demo.png";
    ASSERT_TRUE(UICanvas::Screenshot(renderer, path));
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_GT(UICanvas::LastDrawCount(), 30);
    // Rows scrolled out of the viewport are clipped, not hit.
    auto* row0 = GameObject::Find("HUD/Scroll/Content/Row0");
    ASSERT_NE(row0, nullptr);
    Vector2 c = row0->GetComponent<RectTransform>()->worldCenter();
    // Row 0's centre lies 10 + 35 = 45 below the content's top, which is now 74.4 above the view's
    // edge at -120. That puts the centre at about -90.6, outside the mask, though a strip of the
    // row still shows.
    EXPECT_GT(c.y, -330 + 210) << "row 0 lies above the viewport";
    EXPECT_NE(UITestDriver::HitAt(c).gameObject, row0);
    renderer.Shutdown();
}

TEST_F(DemoScene, TapOnTheButtonAndOnTheLock) {
    ASSERT_TRUE(UITestDriver::Press("HUD/UndoButton"));
    EXPECT_EQ(demo.undoClicks, 1);
    demo.lock->gameObject().SetActive(true);
    UITestDriver::Press("HUD/UndoButton");
    EXPECT_EQ(demo.undoClicks, 1) << "the lock takes the tap";
    EXPECT_EQ(UITestDriver::HitAt({0, -780}).gameObject->name(), "Blocker");
    // The lock stays active here; its group merely stops taking rays, which is enough for the tap
    // to reach the button again.
    demo.lock->SetBlocksRaycasts(false);
    UITestDriver::Press("HUD/UndoButton");
    EXPECT_EQ(demo.undoClicks, 2);
}

TEST_F(DemoScene, DraggingTheListScrollsIt) {
    UICanvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(demo.scroll->verticalNormalizedPosition(), 1);
    // Dragging upwards by 150 units pulls later rows into view, so the position falls from 1
    // towards 0.
    UITestDriver::Drag({-230, -400}, {-230, -250}, 6);
    EXPECT_LT(demo.scroll->verticalNormalizedPosition(), 1);
    // A drag that starts on a row still scrolls: the row has no drag handler.
    auto* content = GameObject::Find("HUD/Scroll/Content");
    EXPECT_GT(content->GetComponent<RectTransform>()->size().y, 420) << "fitted to its rows";
}
