/*
 * Gives each test a fresh engine, interface and set of game state, with helpers to step time and
 * make elements. SetUp resets the shared singletons before the test and TearDown does so again, so
 * changes such as a switched-off sound do not reach the next test. Derived fixtures must call this
 * SetUp before creating their own objects, since it starts by resetting the engine.
 */
#pragma once
// A clean engine, UI and game state for each test of the HUD pieces.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UICanvas.h"
#include "rules/context/RulesContext.h"
#include "rules/state/GameData.h"
#include "screens/SoundSettings.h"

class ScreensTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        engine::App::Reset();
        engine::ui::EventSystem::Reset();
        engine::ui::EventSystem::SetPollSdl(false);
        engine::ui::UICanvas::Install();
        // The tests check sounds through the play record, so it has to start empty; Silent mode
        // still fills it.
        engine::audio::AudioSystem::Instance().Init(engine::audio::AudioMode::Silent);
        engine::audio::AudioSystem::Instance().ClearRecord();
        Quenbrook::RulesContext::Reset();
        Quenbrook::Utilites::GameData::ResetForTests();
        // With this switch off the sound manager plays and records nothing, so tests that want
        // silence turn it off themselves.
        Quenbrook::Utilites::GameData::Instance().isSoundSet = true;
        Quenbrook::Utilites::SoundSettings::ResetForTests();
    }
    void TearDown() override {
        engine::ui::UICanvas::Uninstall();
        engine::ui::EventSystem::Reset();
        engine::App::Reset();
        Quenbrook::RulesContext::Reset();
        Quenbrook::Utilites::GameData::ResetForTests();
        Quenbrook::Utilites::SoundSettings::ResetForTests();
    }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::App::Step(kFrame);
    }
    static void Seconds(double s) { engine::App::RunHeadlessFor(s, kFrame); }

    static engine::GameObject* Element(const std::string& name, engine::GameObject* parent,
                                       engine::Vector2 pos = {}, engine::Vector2 size = {100, 100}) {
        return engine::ui::UICanvas::CreateElement(name, &parent->transform(), pos, size);
    }
    static engine::ui::Text& AddText(engine::GameObject* parent, const std::string& name,
                                     engine::Vector2 pos = {}, engine::Vector2 size = {200, 60}) {
        auto& t = Element(name, parent, pos, size)->AddComponent<engine::ui::Text>();
        t.SetRaycastTarget(false);
        return t;
    }
};
