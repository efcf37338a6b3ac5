/*
 * Gives each progression test its own temporary directory and opens the preference store inside
 * it, so values saved by one test are not read by the next. SetUp builds from the disk upwards:
 * directory, folders, preferences, shared state, and last the canvas under which AddText and
 * AddBar place their elements. TearDown deletes the directory only after the store is closed. The
 * engine, GameData and the rules context are shared by the whole process, so both ends go through
 * the same Reset. Time moves only when a test calls Run or Frame.
 */
#pragma once
// A clean engine, game state, rules context and preference store per test,
// and a small XP bar built the way a scene lays one out.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/io/AppFolders.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UICanvas.h"
#include "platform/RemoteConfig.h"
#include "progression/ExpBarFillAnimator.h"
#include "rules/context/RulesContext.h"
#include "rules/state/GameData.h"
#include "rules/state/PlayerPrefManager.h"

namespace progressiontest {

using Quenbrook::Utilites::GameData;

class ProgressionTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> n{0};
        // The process id keeps test programs running side by side apart, and the counter separates
        // the tests within one process, as in -4711-0 and -4711-1.
        root_ = std::filesystem::temp_directory_path() /
                ("quenbrook-progression-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        // An earlier process with the same id may have left a directory behind, and its
        // preferences must not be loaded here.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "resources");
        ASSERT_TRUE(engine::AppFolders::Init(root_ / "app"));
        engine::AppFolders::SetResources(root_ / "resources");
        ASSERT_TRUE(engine::PlayerPrefs::Open(engine::AppFolders::PrefsPath()));
        Reset();
        canvas_ = engine::ui::UICanvas::CreateRoot("Canvas");
    }
    void TearDown() override {
        Reset();
        engine::PlayerPrefs::Close();
        // The resource path still points into root_, which is about to go, so it returns to the
        // source tree's data.
        engine::AppFolders::SetResources(QUENBROOK_SOURCE_DIR "/data");
        std::error_code ec;
        // The error_code overload reports a failed delete without throwing out of the tear-down.
        std::filesystem::remove_all(root_, ec);
    }
    static void Reset() {
        engine::App::Reset();
        platform::RemoteConfig::Reset();
        GameData::ResetForTests();
        Quenbrook::RulesContext::Reset();
        Quenbrook::Managers::PlayerPrefManager::ResetForTests();
    }

    static void Run(double seconds) { engine::App::RunHeadlessFor(seconds); }
    static void Frame() { engine::App::Step(1.0 / 60.0); }
    static GameData& Data() { return GameData::Instance(); }

    engine::ui::Text& AddText(const std::string& name, engine::GameObject* parent = nullptr,
                              engine::Vector2 pos = {}, engine::Vector2 size = {300, 60}) {
        auto* go =
            engine::ui::UICanvas::CreateElement(name, &(parent ? parent : canvas_)->transform(), pos, size);
        auto& text = go->AddComponent<engine::ui::Text>();
        text.SetRaycastTarget(false);
        return text;
    }

    // A 300-wide bar: background, a fill stretched over it (empty: right
    // inset 300) and a percentage text beside it.
    ExpBarFillAnimator& AddBar(const std::string& name, engine::Vector2 pos = {}) {
        auto* back = engine::ui::UICanvas::CreateElement(name, &canvas_->transform(), pos, {300, 40});
        auto& backImage = back->AddComponent<engine::ui::Image>();
        backImage.SetColor({0.12f, 0.12f, 0.2f, 1});
        backImage.SetCornerRadius(12);
        auto* fill = engine::ui::UICanvas::CreateElement("Fill", &back->transform());
        auto& fillRect = engine::ui::RectOf(*fill);
        // The right inset is what shows progress: 300 - 300 leaves a width of 0, and an inset of
        // 240 would show 60, or 20 %.
        fillRect.StretchToParent({0, 0}, {300, 0});
        auto& fillImage = fill->AddComponent<engine::ui::Image>();
        fillImage.SetColor({0.3f, 0.8f, 0.35f, 1});
        fillImage.SetCornerRadius(12);
        auto& text = AddText("Percent", back, {0, 50}, {300, 50});
        text.SetText("0%");
        text.SetFontSize(36);
        text.SetAlignment(engine::ui::TextAnchor::MiddleCenter);
        auto& bar = back->AddComponent<ExpBarFillAnimator>();
        bar.barFillTransform = &fillRect;
        bar.expText = &text;
        return bar;
    }

    std::filesystem::path root_;
    engine::GameObject* canvas_ = nullptr;
};

}  // namespace progressiontest
