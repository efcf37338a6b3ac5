/*
 * Gives UI tests a fresh canvas with a root named HUD, a shortcut for adding images to it, and a
 * component that logs pointer callbacks. The engine and event system are reached through static
 * calls, so their state would carry over from one test to the next; the fixture resets them on
 * both sides of each test. A recorder writes into a vector the test owns, which the test then
 * compares with the expected order of events.
 */
#pragma once
// A clean engine and UI for each test: no renderer needed for layout, rays and events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UITestDriver.h"

class UiTest : public ::testing::Test {
protected:
    // Both resets come before the canvas is installed and the root created, so these start on an
    // empty engine. Polling is switched off after the event system's reset, so the reset cannot
    // undo it. A subclass that overrides this must call it before using root.
    void SetUp() override {
        engine::App::Reset();
        engine::ui::EventSystem::Reset();
        engine::ui::EventSystem::SetPollSdl(false);
        engine::ui::UICanvas::Install();
        root = engine::ui::UICanvas::CreateRoot("HUD");
    }
    // Undoes SetUp in reverse order: canvas, event system, then the engine beneath them.
    void TearDown() override {
        engine::ui::UICanvas::Uninstall();
        engine::ui::EventSystem::Reset();
        engine::App::Reset();
    }

    // A raycast image of the given size at (x, y) under `parent` (the root by default).
    engine::GameObject* Box(const std::string& name, engine::Vector2 pos, engine::Vector2 size,
                            engine::GameObject* parent = nullptr) {
        auto* go =
            engine::ui::UICanvas::CreateElement(name, &(parent ? parent : root)->transform(), pos, size);
        go->AddComponent<engine::ui::Image>();
        return go;
    }

    engine::GameObject* root = nullptr;
};

// Records the pointer events that reach its object, by name.
class EventRecorder : public engine::Component,
                      public engine::ui::IPointerDownHandler,
                      public engine::ui::IPointerUpHandler,
                      public engine::ui::IPointerClickHandler,
                      public engine::ui::IBeginDragHandler,
                      public engine::ui::IDragHandler,
                      public engine::ui::IEndDragHandler {
public:
    // The pointer is kept and never checked for null, so the vector must outlive the component.
    // Entries carry no object name, so two recorders sharing one log cannot be told apart.
    explicit EventRecorder(std::vector<std::string>* log) : log_(log) {}
    void OnPointerDown(engine::ui::PointerEventData&) override { log_->push_back("down"); }
    void OnPointerUp(engine::ui::PointerEventData&) override { log_->push_back("up"); }
    void OnPointerClick(engine::ui::PointerEventData&) override { log_->push_back("click"); }
    void OnBeginDrag(engine::ui::PointerEventData&) override { log_->push_back("begin-drag"); }
    // Each call overwrites the three vectors, so after a drag of several steps they describe the
    // last step, and lastDelta is not the whole distance.
    void OnDrag(engine::ui::PointerEventData& e) override {
        log_->push_back("drag");
        lastPosition = e.position;
        lastDelta = e.delta;
        pressPosition = e.pressPosition;
    }
    void OnEndDrag(engine::ui::PointerEventData&) override { log_->push_back("end-drag"); }

    // Written only by OnDrag; a press without a drag leaves them as constructed.
    engine::Vector2 lastPosition, lastDelta, pressPosition;

private:
    std::vector<std::string>* log_;
};
