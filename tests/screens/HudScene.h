/*
 * Builds a small scene of interface objects for the status bar tests. Build makes the root and its
 * controller first, then two bars parented to that root, and then the popup and the message
 * bubble; tests reach the parts through the pointers it fills in. Each bar holds three buttons
 * whose listeners ask the controller for the matching tooltip. Build needs an installed canvas,
 * which the test fixture sets up beforehand.
 */
#pragma once
// A small HUD for the tests: two status bars, the tooltip bubble and a popup,
// laid out the way the game scene lays them out.
#include <string>

#include "ScreensFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Constraints.h"
#include "engine/ui/LayoutGroup.h"
#include "screens/FloatingGameMessageManager.h"
#include "screens/HUDController.h"
#include "screens/PopUpController.h"
#include "screens/StatusBar.h"

struct HudScene {
    engine::GameObject* hudRoot = nullptr;
    Quenbrook::Controllers::HUDController* hud = nullptr;
    Quenbrook::Utilites::StatusBar* top = nullptr;
    Quenbrook::Utilites::StatusBar* bottom = nullptr;
    FloatingGameMessageManager* bubble = nullptr;
    Quenbrook::Controllers::PopUpController* popup = nullptr;

    static engine::GameObject* Element(const std::string& name, engine::GameObject* parent,
                                       engine::Vector2 pos, engine::Vector2 size) {
        return engine::ui::UICanvas::CreateElement(name, &parent->transform(), pos, size);
    }
    static engine::ui::Text& Label(engine::GameObject* parent, const std::string& name,
                                   const std::string& text, engine::Vector2 pos, engine::Vector2 size,
                                   float fontSize, engine::Color color) {
        auto& t = Element(name, parent, pos, size)->AddComponent<engine::ui::Text>();
        t.SetText(text);
        t.SetFontSize(fontSize);
        t.SetAlignment(engine::ui::TextAnchor::MiddleCenter);
        t.SetColor(color);
        // Labels lie on top of the buttons, so they must not catch the press meant for the button
        // below.
        t.SetRaycastTarget(false);
        return t;
    }

    // Moves, time and score side by side; each part a button that asks for its tooltip.
    Quenbrook::Utilites::StatusBar* Bar(const std::string& name, float y) {
        auto* bar = Element(name, hudRoot, {0, y}, {1000, 130});
        auto& bg = bar->AddComponent<engine::ui::Image>();
        bg.SetColor({0.05f, 0.25f, 0.15f, 0.9f});
        bg.SetCornerRadius(24);
        bg.SetRaycastTarget(false);
        auto& status = bar->AddComponent<Quenbrook::Utilites::StatusBar>();
        const char* titles[] = {"MOVES", "TIME", "SCORE"};
        for (int i = 0; i < 3; ++i) {
            // The parts sit at x -330, 0 and 330. At 300 wide that leaves gaps of 30 between them
            // and 20 at each end of the 1000 wide bar. The title doubles as the object name, so
            // tests can press paths such as HUD/BottomBar/TIME.
            auto* part = Element(titles[i], bar, {-330.0f + 330.0f * i, 0}, {300, 110});
            part->AddComponent<engine::ui::Image>().SetColor({1, 1, 1, 0.08f});
            auto& button = part->AddComponent<engine::ui::Button>();
            Label(part, "Title", titles[i], {0, 28}, {300, 40}, 28, {0.8f, 0.9f, 0.8f, 1});
            auto& value = Label(part, "Value", "0", {0, -18}, {300, 60}, 46, engine::Color::white());
            engine::ObjectHandle<engine::GameObject> target(part);
            // The listeners keep the address of the hud member and read it at press time. The
            // HudScene must therefore stay where it is after Build; the buttons of a copy would
            // still point at the first one's member.
            auto* h = &hud;
            if (i == 0) {
                status.moveTextContainer = part;
                status.moveText = &value;
                button.onClick.AddListener([h, target] { (*h)->DisplayMoveToolTip(target.get()); });
            } else if (i == 1) {
                status.timeTextContainer = part;
                status.timeText = &value;
                button.onClick.AddListener([h, target] { (*h)->DisplayTimeToolTip(target.get()); });
            } else {
                status.scoreTextContainer = part;
                status.scoreText = &value;
                button.onClick.AddListener([h, target] { (*h)->DisplayScoreToolTip(target.get()); });
            }
        }
        return &status;
    }

    void Build() {
        hudRoot = engine::ui::UICanvas::CreateRoot("HUD", 0);
        hud = &hudRoot->AddComponent<Quenbrook::Controllers::HUDController>();
        top = Bar("TopBar", 820);
        bottom = Bar("BottomBar", -820);
        hud->statusBars = {top, bottom};

        auto* popupRoot = Element("Popup", hudRoot, {0, 0}, {800, 600});
        popupRoot->AddComponent<engine::ui::Image>().SetColor({0.2f, 0.2f, 0.3f, 1});
        // Only the panel starts hidden. The popup controller sits on the HUD root, which stays
        // active.
        popupRoot->SetActive(false);
        popup = &hudRoot->AddComponent<Quenbrook::Controllers::PopUpController>();
        popup->_popup = popupRoot;

        bubble = &FloatingGameMessageManager::Create(50);
    }
};
