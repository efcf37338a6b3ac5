/*
 * Builds small element trees under the fixture's root, changes component settings, and reads back
 * positions, text, hits or draw order. Layout groups and constraints are settled by
 * UICanvas::ForceUpdateCanvases or a stepped frame, so a test makes one of these calls between a
 * change and the read. Pointer and key input goes through UITestDriver, which finds elements by
 * path such as HUD/Name. Expected positions are in canvas units, with the root 1080 wide, centred
 * on x 0 and its top at y 960.
 */
#include "UiFixture.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Constraints.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ShinyEffect.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace engine::ui;

class Widgets : public UiTest {};

TEST_F(Widgets, RectTransformAnchorsOffsetsAndNestedCardPositions) {
    GameObject* panel = UICanvas::CreateElement("Panel", &root->transform(), {}, {0, 0});
    auto& rt = *panel->GetComponent<RectTransform>();
    // Stretched along the top of the canvas with insets: 1000 x 200.
    rt.SetAnchors({0, 1}, {1, 1});
    // With the pivot on the top edge, the anchored position places that edge: 960 - 20 = 940. The
    // height of 200 then reaches down to 740.
    rt.SetPivot({0.5f, 1});
    // On the stretched axis the size is a difference from the parent: 1080 - 80 = 1000. On the
    // other axis both anchors coincide, so 200 is the height itself.
    rt.SetSizeDelta({-80, 200});
    rt.SetAnchoredPosition({0, -20});
    EXPECT_EQ(rt.size(), Vector2(1000, 200));
    // Offsets run from the anchors to the corners: the lower left is 40 in from the left and 20 +
    // 200 = 220 below the top.
    EXPECT_EQ(rt.offsetMin(), Vector2(40, -220));
    EXPECT_EQ(rt.offsetMax(), Vector2(-40, -20));
    Vector3 c[4];
    rt.GetWorldCorners(c);
    // Corner 0 is the lower left and corner 2 the upper right.
    EXPECT_EQ(c[0].xy(), Vector2(-500, 740));
    EXPECT_EQ(c[2].xy(), Vector2(500, 940));
    // Moves the lower left corner alone. The width becomes 1080 - 40 = 1040 and the height 300 -
    // 20 = 280, while the upper right corner must stay where it was.
    rt.SetOffsetMin({0, -300});
    EXPECT_EQ(rt.size(), Vector2(1040, 280));
    EXPECT_EQ(rt.offsetMax(), Vector2(-40, -20));

    // Cards lie on cards by local offsets; the fan adds up through the parents.
    GameObject* column = UICanvas::CreateElement("Column", &root->transform(), {-459, 300}, {150, 210});
    GameObject* a = UICanvas::CreateElement("A", &column->transform(), {0, -40}, {150, 210});
    GameObject* b = UICanvas::CreateElement("B", &a->transform(), {0, -90}, {150, 210});
    // The y offsets add up through the parents: 300 - 40 - 90 = 170.
    EXPECT_EQ(b->GetComponent<RectTransform>()->worldCenter(), Vector2(-459, 170));
    a->transform().SetLocalScale({-1, 1, 1});  // mirrored: x offsets flip, the hit area stays
    // B is 75 wide on each side of its centre, so a point 70 to the right is inside. Mirroring
    // swaps left and right, and the test must not then see an inverted, empty rectangle.
    EXPECT_TRUE(b->GetComponent<RectTransform>()->ContainsWorldPoint({-459 + 70, 170}));
    // The width collapses to nothing, so even the centre point must miss.
    a->transform().SetLocalScale({0, 1, 1});
    EXPECT_FALSE(b->GetComponent<RectTransform>()->ContainsWorldPoint({-459, 170}))
        << "zero scale hits nothing";
}

TEST_F(Widgets, GridAndVerticalGroupsPlaceTheirChildrenOnTheTree) {
    GameObject* grid = UICanvas::CreateElement("Grid", &root->transform(), {0, 0}, {340, 400});
    auto& g = grid->AddComponent<GridLayoutGroup>();
    g.cellSize = {100, 50};
    g.spacing = {10, 5};
    g.constraint = GridConstraint::FixedColumnCount;
    g.constraintCount = 2;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 4; ++i)
        cells.push_back(UICanvas::CreateElement("Cell" + std::to_string(i), &grid->transform(), {}, {1, 1})
                            ->GetComponent<RectTransform>());
    cells[1]->gameObject().SetActive(false);                                   // inactive: skipped
    cells[2]->gameObject().AddComponent<LayoutElement>().ignoreLayout = true;  // ignored: left alone
    // Two cells take slots, 0 and 3. Cell 3 therefore lands in the second column of the first row
    // and not in the second row, where its index would put it.
    UICanvas::ForceUpdateCanvases();
    // Grid rect spans x -170..170, y -200..200; cells from the top-left corner.
    EXPECT_EQ(cells[0]->worldCenter(), Vector2(-170 + 50, 200 - 25));
    EXPECT_EQ(cells[0]->size(), Vector2(100, 50));
    EXPECT_EQ(cells[3]->worldCenter(), Vector2(-170 + 110 + 50, 200 - 25));
    // Still the size it was created with, as the group never touched it.
    EXPECT_EQ(cells[2]->size(), Vector2(1, 1));

    g.constraintCount = 0;  // counts as one column, no division by zero
    UICanvas::ForceUpdateCanvases();
    // In a single column cell 3 moves to the second row: its top is 200 - (50 + 5) = 145 and its
    // centre 25 lower, at 120.
    EXPECT_EQ(cells[3]->worldCenter(), Vector2(-120, 200 - 55 - 25));
    // Destroyed at once, so the update below already sees an empty grid. The pointers in cells
    // dangle from here on.
    for (auto* c : cells) DestroyImmediate(&c->gameObject());
    UICanvas::ForceUpdateCanvases();  // no children: nothing to place, nothing breaks
    EXPECT_EQ(g.rectChildren().size(), 0u);

    // A button column whose hidden first button and -100 spacing pull the rest up.
    GameObject* column = UICanvas::CreateElement("Buttons", &root->transform(), {0, 0}, {400, 600});
    auto& v = column->AddComponent<VerticalLayoutGroup>();
    // Negative spacing makes neighbours overlap: B1 ends at 300 - 150 = 150, B2 starts 100 higher
    // at 250, and its centre is at 175.
    v.spacing = -100;
    v.childAlignment = TextAnchor::UpperCenter;
    auto* b1 = UICanvas::CreateElement("B1", &column->transform(), {}, {300, 150});
    auto* b2 = UICanvas::CreateElement("B2", &column->transform(), {}, {300, 150});
    UICanvas::ForceUpdateCanvases();
    EXPECT_EQ(b2->GetComponent<RectTransform>()->worldCenter(), Vector2(0, 300 - 150 + 100 - 75));
    // A hidden child gives up its slot and the spacing after it, so B2 starts at the column's top,
    // 300, with its centre at 225.
    b1->SetActive(false);
    UICanvas::ForceUpdateCanvases();
    EXPECT_EQ(b2->GetComponent<RectTransform>()->worldCenter(), Vector2(0, 300 - 75));
}

namespace {

// Both pointers refer to components in the scene, so they last only as long as their objects.
struct ScrollView {
    ScrollRect* scroll;
    RectTransform* content;
};

// A 400-tall viewport at the origin with a content of 1000 whose top starts at the view's top.
ScrollView MakeScroll(GameObject* root) {
    GameObject* view = UICanvas::CreateElement("Scroll", &root->transform(), {0, 0}, {600, 400});
    view->AddComponent<Image>();
    view->AddComponent<RectMask2D>();
    GameObject* content = UICanvas::CreateElement("Content", &view->transform(), {}, {600, 1000});
    auto& crt = *content->GetComponent<RectTransform>();
    // With the pivot on the top edge, the content's local y is the height of its top, and 200
    // lines it up with the top of the 400-tall view.
    crt.SetPivot({0.5f, 1});
    crt.SetLocalPosition({0, 200, 0});
    auto& s = view->AddComponent<ScrollRect>();
    s.SetContent(&crt);
    s.horizontal = false;
    return {&s, &crt};
}

}  // namespace

TEST_F(Widgets, ScrollNormalizedPositionDragInertiaAndClip) {
    auto [scroll, content] = MakeScroll(root);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);  // top shown
    // The content can travel 1000 - 400 = 600, from y 200 at position 1 to y 800 at position 0.
    // Halfway is 500.
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(content->localPosition().y, 800);  // bottom at the view's bottom
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(content->localPosition().y, 500);

    // An item scrolled out of the viewport is neither drawn in the hit list nor tapped.
    GameObject* item = UICanvas::CreateElement("Item", &content->transform(), {0, -50}, {600, 100});
    // The image makes the item a target for hits.
    item->AddComponent<Image>();
    scroll->SetVerticalNormalizedPosition(1);
    // The item is 100 tall with its centre 50 below the content's top, so it covers y 100 to 200,
    // just inside the view.
    EXPECT_EQ(UITestDriver::HitAt({0, 150}).gameObject, item);
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NE(UITestDriver::HitAt({0, 1000 - 50 - 600}).gameObject, item);

    // Drag up by 200 with clamped edges: content follows, then keeps moving after release.
    scroll->SetVerticalNormalizedPosition(1);
    scroll->movementType = ScrollRect::MovementType::Clamped;
    UITestDriver::Drag({0, 0}, {0, 200}, 5);
    float released = content->localPosition().y;
    // The content started at 200 and the pointer moved 200. The bound asks for 150 of that,
    // leaving room for movement the drag does not pass on.
    EXPECT_GT(released, 200 + 150);
    // Half a second at 60 frames a second; the wait below adds five more.
    UITestDriver::Frames(30);
    EXPECT_GT(content->localPosition().y, released) << "inertia";
    UITestDriver::Frames(300);
    EXPECT_LE(content->localPosition().y, 800.01f) << "clamped at the bottom edge";
    // Compared exactly: the velocity must reach zero and not just fade towards it.
    EXPECT_EQ(scroll->velocity(), Vector2(0, 0));
}

// The limit counts accepted characters. From "Ann 42_xyzw!" the space, underscore and exclamation
// mark are dropped, and of the remaining Ann42xyzw the first eight are kept.
TEST_F(Widgets, InputFieldTakesTypedTextWithinItsRules) {
    GameObject* go = Box("Name", {0, 0}, {500, 80});
    auto& field = go->AddComponent<InputField>();
    auto& label = UICanvas::CreateElement("Label", &go->transform(), {}, {480, 60})->AddComponent<Text>();
    auto& hint =
        UICanvas::CreateElement("Placeholder", &go->transform(), {}, {480, 60})->AddComponent<Text>();
    hint.SetText("Enter name...");
    field.SetTextComponent(&label);
    field.SetPlaceholder(&hint);
    field.SetCharacterLimit(8);
    field.SetContentType(ContentType::Alphanumeric);
    std::vector<std::string> ended;
    int changes = 0;
    // The listeners capture locals by reference, so both must stay alive while the field can still
    // fire.
    field.onEndEdit.AddListener([&](const std::string& s) { ended.push_back(s); });
    field.onValueChanged.AddListener([&](const std::string&) { ++changes; });

    UITestDriver::Type("ignored");  // not focused yet
    EXPECT_EQ(field.text(), "");
    UITestDriver::Press("HUD/Name");
    EXPECT_TRUE(field.isFocused());
    // Focus alone hides the placeholder, although the text is still empty.
    EXPECT_FALSE(hint.enabled());
    UITestDriver::Type("Ann 42_xyzw!");
    EXPECT_EQ(field.text(), "Ann42xyz");
    UITestDriver::PressKey(Key::Backspace);
    EXPECT_EQ(field.text(), "Ann42xy");
    UITestDriver::PressKey(Key::Return);
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Ann42xy"}));
    // The label shows the bare text once the edit is over; during an edit it carries a caret, as
    // the next test checks.
    EXPECT_EQ(label.text(), "Ann42xy");
    // One Type call counts as one change however many characters it brings, and Backspace is the
    // second. Return ends the edit without a change.
    EXPECT_EQ(changes, 2);

    // A press elsewhere ends an edit too; code-set text obeys the limit.
    UITestDriver::Press("HUD/Name");
    // The box spans y -40 to 40, so this tap is well outside it. The edit is reported as ended
    // although nothing was typed.
    UITestDriver::Tap({0, 700});
    EXPECT_EQ(ended.size(), 2u);
    field.SetText("ABCDEFGHIJKL");
    EXPECT_EQ(field.text(), "ABCDEFGH");
}

TEST_F(Widgets, InputFieldKeepsOneLineCountsItsLimitAndSelectsAll) {
    GameObject* go = Box("Name", {0, 0}, {300, 80});
    auto& field = go->AddComponent<InputField>();
    auto& label = UICanvas::CreateElement("Label", &go->transform(), {}, {280, 60})->AddComponent<Text>();
    auto& counter = UICanvas::CreateElement("Count", &go->transform(), {0, -60}, {280, 30})->AddComponent<Text>();
    auto& selection = UICanvas::CreateElement("Sel", &go->transform(), {}, {280, 50})->AddComponent<Image>();
    field.SetTextComponent(&label);
    field.SetCounter(&counter);
    field.SetSelectionGraphic(&selection);
    field.SetCharacterLimit(28);
    // Skips the change event, but the counter must still follow: Player is 6 of 28.
    field.SetTextWithoutNotify("Player");
    EXPECT_EQ(counter.text(), "6/28");
    EXPECT_FALSE(selection.enabled());

    UITestDriver::Press("HUD/Name");
    UITestDriver::PressKey(Key::SelectAll);
    EXPECT_TRUE(field.allSelected());
    EXPECT_TRUE(selection.enabled());
    UITestDriver::Type("Alice Longname Testing 1234 and more");
    // The 28th character is the space after 1234. Spaces pass here because this field was given no
    // content type.
    EXPECT_EQ(field.text(), "Alice Longname Testing 1234 ");  // the typed text replaces all, to the limit
    EXPECT_FALSE(field.allSelected());
    EXPECT_EQ(counter.text(), "28/28");
    // One line, scrolled to its end.
    label.Rebuild();
    EXPECT_EQ(label.layout().lines.size(), 1u);
    // The label is 280 wide. Text too long for it is shown by its end, with the caret last, while
    // field.text() keeps the whole string.
    EXPECT_LE(label.preferredWidth(), 280.0f);
    EXPECT_TRUE(label.text().ends_with("1234 |")) << label.text();

    // Select all, then Backspace clears; without a selection Backspace takes one.
    UITestDriver::PressKey(Key::SelectAll);
    UITestDriver::PressKey(Key::Backspace);
    EXPECT_EQ(field.text(), "");
    UITestDriver::Type("Bo");
    UITestDriver::PressKey(Key::Backspace);
    EXPECT_EQ(field.text(), "B");
    // The caret belongs to the label only; it is not part of the field's text.
    EXPECT_EQ(label.text(), "B|");
}

TEST_F(Widgets, TextMeasuresWrapsAndFitsItsRectangle) {
    auto& text = UICanvas::CreateElement("Msg", &root->transform(), {}, {200, 100})->AddComponent<Text>();
    text.SetFontSize(20);
    text.SetText("You do not have a move to Undo");
    // The preferred width is that of the unwrapped text. It must exceed the rectangle's 200, or
    // the wrapping checks below would prove nothing.
    EXPECT_GT(text.preferredWidth(), 200);
    text.Rebuild();
    EXPECT_GT(text.layout().lines.size(), 1u);
    // The extra 0.01 allows for float rounding in the summed widths.
    for (const auto& line : text.layout().lines) EXPECT_LE(line.width, 200.01f);

    // Best fit picks a size from 10 to 200. The rectangle is only 100 high, so the upper end
    // cannot fit and the result has to be smaller.
    text.SetBestFit(true, 10, 200);
    text.SetText("<b>+</b>12");
    float fitted = text.appliedFontSize();
    EXPECT_GE(fitted, 10);
    EXPECT_LE(text.layout().height, 100.01f);
    EXPECT_LT(fitted, 200);
}

TEST_F(Widgets, CanvasGroupsMultiplyAlphaAndSortedCanvasesDrawOnTop) {
    GameObject* outer = UICanvas::CreateElement("Outer", &root->transform(), {}, {10, 10});
    outer->AddComponent<CanvasGroup>().SetAlpha(0.5f);
    GameObject* inner = UICanvas::CreateElement("Inner", &outer->transform(), {}, {10, 10});
    auto& innerGroup = inner->AddComponent<CanvasGroup>();
    innerGroup.SetAlpha(0.5f);
    innerGroup.SetBlocksRaycasts(false);
    auto s = CanvasGroup::Combined(*inner);
    // Alpha multiplies down the tree, 0.5 * 0.5, while a single group that does not block is
    // enough to clear blocksRaycasts. Neither group touched interactable, so it stays true.
    EXPECT_FLOAT_EQ(s.alpha, 0.25f);
    EXPECT_FALSE(s.blocksRaycasts);
    EXPECT_TRUE(s.interactable);
    // Cuts the chain at this group, leaving just its own 0.5.
    innerGroup.SetIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(CanvasGroup::Combined(*inner).alpha, 0.5f);

    GameObject* a = Box("A", {}, {10, 10});
    GameObject* b = Box("B", {}, {10, 10});
    GameObject* c = Box("C", {}, {10, 10});
    // Lists what is drawn from back to front, asking afresh on each call. Outer and Inner do not
    // appear because they have no graphic.
    auto names = [] {
        std::string out;
        for (GameObject* g : UICanvas::DrawOrder()) out += g->name() + " ";
        return out;
    };
    EXPECT_EQ(names(), "A B C ");
    auto& lift = a->AddComponent<Canvas>();
    lift.SetOverrideSorting(true);
    // The others sort at 0, so 5 draws A last and therefore on top, although it comes first among
    // its siblings.
    lift.SetSortingOrder(5);
    EXPECT_EQ(names(), "B C A ");
    a->transform().SetAsLastSibling();
    // A is now the last sibling, yet -1 puts it behind the others: the sorting order outranks the
    // tree order.
    lift.SetSortingOrder(-1);
    EXPECT_EQ(names(), "A B C ");
    (void)b;
    (void)c;
}

TEST_F(Widgets, ConstraintsFollowTheirSources) {
    GameObject* target = UICanvas::CreateElement("Target", &root->transform(), {100, 200}, {10, 10});
    GameObject* other = UICanvas::CreateElement("Other", &root->transform(), {300, 200}, {10, 10});
    GameObject* bubble = UICanvas::CreateElement("Bubble", &root->transform(), {}, {10, 10});
    auto& pos = bubble->AddComponent<PositionConstraint>();
    pos.AddSource({&target->transform(), 1});
    pos.translationOffset = {0, 120, 0};
    UICanvas::ForceUpdateCanvases();
    EXPECT_EQ(bubble->transform().position().xy(), Vector2(0, 0)) << "inactive constraint";
    pos.constraintActive = true;
    // Index 1 is one past the single source, so this appends. The weighted mean of x is (100 * 1 +
    // 300 * 3) / 4 = 250, and y is 200 plus the offset of 120.
    pos.SetSource(1, {&other->transform(), 3});
    UICanvas::ForceUpdateCanvases();
    EXPECT_EQ(bubble->transform().position().xy(), Vector2(250, 320));
    // The weights are summed over the sources still alive, so the result falls back to the target
    // alone: 100, and 200 + 120.
    DestroyImmediate(other);
    UICanvas::ForceUpdateCanvases();
    EXPECT_EQ(bubble->transform().position().xy(), Vector2(100, 320)) << "a gone source drops out";

    GameObject* tail = UICanvas::CreateElement("Tail", &root->transform(), {100, 0}, {10, 10});
    auto& aim = tail->AddComponent<AimConstraint>();
    aim.AddSource({&target->transform(), 1});
    // The tail's downward direction should point at the target. The target lies straight above,
    // from (100, 0) to (100, 200), so the tail turns by 180 degrees.
    aim.aimVector = {0, -1};
    aim.constraintActive = true;
    UICanvas::ForceUpdateCanvases();
    // DeltaAngle treats 180 and -180 as the same angle, so either sign passes.
    EXPECT_NEAR(Mathf::DeltaAngle(tail->transform().rotation(), 180), 0, 1e-3);

    GameObject* hand = UICanvas::CreateElement("Hand", &root->transform(), {}, {10, 10});
    auto& parent = hand->AddComponent<ParentConstraint>();
    parent.rotationAxis = false;
    parent.AddSource({&target->transform(), 1});
    parent.SetTranslationOffset(0, {0, -50, 0});
    parent.constraintActive = true;
    // The offset is taken in the source's scaled space: -50 * 2 = -100, which puts the hand at 200
    // - 100 = 100.
    target->transform().SetLocalScale({2, 2, 1});
    App::Step(1.0 / 60);  // LateUpdate settles it too
    EXPECT_EQ(hand->transform().position().xy(), Vector2(100, 100));
    EXPECT_FLOAT_EQ(hand->transform().rotation(), 0);
}

TEST_F(Widgets, ShineSweepCrossesOnceThenRests) {
    GameObject* go = Box("Spin", {}, {200, 100});
    auto& shine = go->AddComponent<ShinyEffect>();
    shine.Play(0.5f);
    UITestDriver::Frames(15);  // a quarter second
    // A quarter second of a half-second sweep is location 0.5. One frame moves it by about 0.033,
    // so the tolerance allows a difference of one frame.
    EXPECT_NEAR(shine.location(), 0.5f, 0.05f);
    EXPECT_TRUE(shine.isPlaying());
    // 35 frames in all are about 0.58 seconds, past the end of the sweep, which must stop at 0 and
    // not start again.
    UITestDriver::Frames(20);
    EXPECT_FALSE(shine.isPlaying());
    EXPECT_FLOAT_EQ(shine.location(), 0);
}
