/*
 * Drives the UI with simulated taps, drags, keys and SDL events and checks which handlers run, in
 * what order and how often. Each test builds boxes under the HUD, attaches a button, toggle or
 * event recorder, and then acts through UITestDriver or feeds EventSystem directly. A pointer
 * event goes to the topmost element that accepts rays and from there to a handler on it or on a
 * parent, with canvas groups and sorted canvases changing the outcome. Events given to EventSystem
 * directly are followed by a frame before their effect is checked.
 */
#include "UiFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Input.h"
#include "engine/ui/Toggle.h"

using namespace engine;
using namespace engine::ui;

class PointerEvents : public UiTest {};

TEST_F(PointerEvents, BlockingGroupsAndSortOverridesDecideWhoGetsTheTap) {
    GameObject* undo = Box("UndoButton", {0, -800}, {200, 120});
    auto& button = undo->AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });

    ASSERT_TRUE(UITestDriver::Press("HUD/UndoButton"));
    EXPECT_EQ(clicks, 1);

    // An invisible full-screen blocker in a canvas group drawn above the HUD.
    GameObject* lock = UICanvas::CreateElement("InputLock", &root->transform(), {}, {1080, 1920});
    // The group has alpha 0 and the image a clear colour, so nothing is visible, yet the tap is
    // still caught: blocking depends on the raycast settings and not on what can be seen.
    auto& group = lock->AddComponent<CanvasGroup>();
    group.SetAlpha(0);
    Box("Blocker", {}, {1080, 1920}, lock)->GetComponent<Image>()->SetColor(Color::clear());
    EXPECT_FALSE(UITestDriver::WouldHit("HUD/UndoButton"));
    UITestDriver::Press("HUD/UndoButton");
    EXPECT_EQ(clicks, 1) << "the tap must stop at the blocker";

    // A group that lets rays through un-blocks; an alpha-0 image still blocks on its own.
    group.SetBlocksRaycasts(false);
    UITestDriver::Press("HUD/UndoButton");
    EXPECT_EQ(clicks, 2);
    group.SetBlocksRaycasts(true);

    // Lifting the button above the lock with its own sorted canvas lets it through,
    // and removing that canvas again puts it back under the lock.
    auto& lifted = undo->AddComponent<Canvas>();
    // The sorting order counts for this nested canvas because the override is on; 1003 places it
    // above the canvas that the lock is drawn in.
    lifted.SetOverrideSorting(true);
    lifted.SetSortingOrder(1003);
    UITestDriver::Press("HUD/UndoButton");
    EXPECT_EQ(clicks, 3);
    // Immediate destruction matters, since the very next press must already see the button back
    // under the lock. The reference lifted must not be used after this.
    DestroyImmediate(&lifted);
    UITestDriver::Press("HUD/UndoButton");
    EXPECT_EQ(clicks, 3);

    // A non-interactable group above the button: the tap arrives but does nothing.
    lock->SetActive(false);
    auto& parentGroup = root->AddComponent<CanvasGroup>();
    parentGroup.SetInteractable(false);
    UITestDriver::Press("HUD/UndoButton");
    EXPECT_EQ(clicks, 3);
    // Restored so that the next press is stopped by the button's own flag alone.
    parentGroup.SetInteractable(true);
    button.SetInteractable(false);
    UITestDriver::Press("HUD/UndoButton");
    EXPECT_EQ(clicks, 3);
    // A path that finds no object makes Press return false rather than fail the test.
    EXPECT_FALSE(UITestDriver::Press("HUD/NoSuchButton"));
}

TEST_F(PointerEvents, DragDeliversDownBeginDragEndUpInOrderAndNoClick) {
    std::vector<std::string> log;
    GameObject* card = Box("Card", {0, 0}, {150, 210});
    // The ray hits the face image; the handler sits on the card and gets the events.
    Box("Face", {}, {150, 210}, card);
    auto& rec = card->AddComponent<EventRecorder>(&log);

    // Four equal steps of (300, -200) / 4 = (75, -50) give four drag events. The first step
    // already exceeds the threshold, so begin-drag comes before it, and a press that became a drag
    // ends without a click.
    UITestDriver::Drag({0, 0}, {300, -200}, 4);
    std::vector<std::string> expected{"down", "begin-drag", "drag", "drag", "drag", "drag", "end-drag", "up"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(rec.lastPosition, Vector2(300, -200));
    // The press position stays at the start of the gesture while lastPosition follows the pointer.
    EXPECT_EQ(rec.pressPosition, Vector2(0, 0));
    EXPECT_EQ(rec.lastDelta, Vector2(75, -50));

    // Below the threshold a press stays a tap.
    log.clear();
    // The pointer travels about 5.7 units in all, too little for a drag, so the log holds no drag
    // events and the click follows the up.
    UITestDriver::Drag({0, 0}, {4, 4}, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(PointerEvents, FocusLossEndsADragInProgress) {
    std::vector<std::string> log;
    GameObject* card = Box("Card", {0, 0}, {150, 210});
    card->AddComponent<EventRecorder>(&log);
    // Leaves the pointer down, which is the state a window is in when it loses focus in the middle
    // of a gesture.
    UITestDriver::Drag({0, 0}, {0, 200}, 3, /*release=*/false);
    EXPECT_TRUE(EventSystem::IsPointerHeld());
    UITestDriver::LoseFocus();
    EXPECT_EQ(log,
              (std::vector<std::string>{"down", "begin-drag", "drag", "drag", "drag", "end-drag", "up"}));
    EXPECT_FALSE(EventSystem::IsPointerHeld());
    // The release that never came does nothing later.
    UITestDriver::PointerUp({0, 200});
    // Still the seven entries from before: losing focus has already closed the gesture, so a late
    // release finds nothing to end.
    EXPECT_EQ(log.size(), 7u);
}

TEST_F(PointerEvents, AHandlerThatThrowsEndsOnlyItsOwnCall) {
    GameObject* go = Box("Thrower", {}, {100, 100});
    auto& button = go->AddComponent<Button>();
    int after = 0;
    // Added before the counting listener, so the count reaches 1 only if the exception is
    // contained within this one call and the rest of the list still runs.
    button.onClick.AddListener([] { throw std::runtime_error("boom"); });
    button.onClick.AddListener([&] { ++after; });
    UITestDriver::Press("HUD/Thrower");
    EXPECT_EQ(after, 1);
}

TEST_F(PointerEvents, SceneListenersSurviveRemoveAllListeners) {
    auto& button = Box("Menu", {}, {100, 100})->AddComponent<Button>();
    std::vector<std::string> calls;
    // Persistent listeners are kept apart from those added in code, so RemoveAllListeners drops
    // "code" but leaves "scene", and later additions run after it.
    button.onClick.AddPersistentListener([&] { calls.push_back("scene"); });
    button.onClick.AddListener([&] { calls.push_back("code"); });
    button.onClick.RemoveAllListeners();
    button.onClick.AddListener([&] { calls.push_back("new"); });
    UITestDriver::Press("HUD/Menu");
    EXPECT_EQ(calls, (std::vector<std::string>{"scene", "new"}));
}

TEST_F(PointerEvents, ToggleFlipsAndNotifies) {
    GameObject* go = Box("Sound", {}, {100, 100});
    auto& toggle = go->AddComponent<Toggle>();
    auto& check = Box("Check", {}, {50, 50}, go)->GetComponent<Image>()[0];
    toggle.SetGraphic(&check);
    std::vector<bool> values;
    toggle.onValueChanged.AddListener([&](bool v) { values.push_back(v); });
    UITestDriver::Press("HUD/Sound");
    // A new toggle starts switched on, so the first press turns it off and hides the check
    // graphic.
    EXPECT_FALSE(toggle.isOn());
    EXPECT_FALSE(check.enabled());
    // Updates the graphic without calling the listener. The next press therefore switches off
    // again, and values holds two falses with no true between them.
    toggle.SetIsOnWithoutNotify(true);
    EXPECT_TRUE(check.enabled());
    UITestDriver::Press("HUD/Sound");
    EXPECT_EQ(values, (std::vector<bool>{false, false}));
}

TEST_F(PointerEvents, EscapeIsDownForExactlyOneFramePerPress) {
    int downFrames = 0, heldFrames = 0;
    // The key stays down through all four frames because the key-up is queued after the loop;
    // GetKeyDown reports just the first of them, GetKey all four.
    EventSystem::QueueKeyDown(Key::Escape);
    for (int i = 0; i < 4; ++i) {
        UITestDriver::Frames(1);
        downFrames += Input::GetKeyDown(Key::Escape);
        heldFrames += Input::GetKey(Key::Escape);
    }
    EventSystem::QueueKeyUp(Key::Escape);
    UITestDriver::Frames(1);
    EXPECT_EQ(downFrames, 1);
    EXPECT_EQ(heldFrames, 4);
    EXPECT_TRUE(Input::GetKeyUp(Key::Escape));
    EXPECT_FALSE(Input::GetKey(Key::Escape));
}

TEST_F(PointerEvents, SdlEventsTakeTheSamePathAsTheTestApi) {
    GameObject* go = Box("Play", {0, 0}, {200, 200});
    auto& button = go->AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    // Without a renderer SDL coordinates pass through as canvas units.
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    // The point (10, 20) lies well inside the 200 x 200 box around the origin, so the press lands
    // on the button.
    e.button.x = 10;
    e.button.y = 20;
    EventSystem::HandleSdlEvent(e, nullptr);
    UITestDriver::Frames(1);
    EXPECT_TRUE(button.isPressed());
    // The same event is reused for the release, so it keeps the button and position of the press
    // and counts as a click.
    e.type = SDL_MOUSEBUTTONUP;
    EventSystem::HandleSdlEvent(e, nullptr);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    EventSystem::HandleSdlEvent(key, nullptr);
    UITestDriver::Frames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape));

    // A window losing focus mid-drag ends the drag.
    std::vector<std::string> log;
    Box("Card", {300, 300}, {150, 210})->AddComponent<EventRecorder>(&log);
    UITestDriver::Drag({300, 300}, {300, 500}, 2, false);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    EventSystem::HandleSdlEvent(focus, nullptr);
    UITestDriver::Frames(1);
    // The closing events must be end-drag and then up, the same order that LoseFocus gives.
    EXPECT_EQ(log.back(), "up");
    EXPECT_EQ(log[log.size() - 2], "end-drag");
}

TEST_F(PointerEvents, ButtonStateTintFollowsPressAndGroups) {
    GameObject* go = Box("Hint", {0, 0}, {200, 200});
    auto& button = go->AddComponent<Button>();
    auto* image = go->GetComponent<Image>();
    ColorBlock colors;
    colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
    colors.disabledColor = {0.2f, 0.2f, 0.2f, 0.5f};
    button.SetColors(colors);
    UITestDriver::PointerDown({0, 0});
    EXPECT_EQ(image->tint(), colors.pressedColor);
    UITestDriver::PointerUp({0, 0});
    EXPECT_EQ(image->tint(), colors.normalColor);
    // A group above turning non-interactable shows as disabled at the next draw or ray.
    root->AddComponent<CanvasGroup>().SetInteractable(false);
    // The button does not hear of a change in a group above it at once; this update makes it work
    // out its state again.
    UICanvas::ForceUpdateCanvases();
    EXPECT_EQ(image->tint(), colors.disabledColor);
    EXPECT_EQ(button.currentSelectionState(), SelectionState::Disabled);

    // Sprite swap: the pressed sprite while held, the normal one after.
    root->GetComponent<CanvasGroup>()->SetInteractable(true);
    // Both textures hold the same white pixel, so the checks below tell them apart by texture
    // object and not by content.
    std::uint8_t px[4] = {255, 255, 255, 255};
    render::Sprite normal(render::Texture::FromPixels(1, 1, px, "normal"));
    render::Sprite pressed(render::Texture::FromPixels(1, 1, px, "pressed"));
    image->SetSprite(normal);
    button.SetTransition(Transition::SpriteSwap);
    SpriteState states;
    states.pressedSprite = pressed;
    button.SetSpriteState(states);
    UITestDriver::PointerDown({0, 0});
    EXPECT_EQ(image->sprite().texture, pressed.texture);
    UITestDriver::PointerUp({0, 0});
    EXPECT_EQ(image->sprite().texture, normal.texture);
}
