/*
 * Lets popup tests steer what the popup registry reads and check what it does in return. A test
 * sets fields on the bound links, calls the registry that Build returns, then looks at request
 * counts by name, clips played and texts shown. The links are bound in SetUp, before a test can
 * build the registry, and unbound in TearDown before the base fixture takes the scene down. The
 * counts and the sound record both pile up during a test, so a test that checks one step clears or
 * drains them first.
 */
#pragma once
// A registry built for one scene, a sound manager, and links that record what
// the registry asks of the other subsystems.
#include <map>
#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "engine/audio/AudioSystem.h"
#include "screens/PopUpLinks.h"
#include "screens/PopUpManager.h"
#include "screens/SoundsManger.h"

namespace popuptest {

// Requests are counted under a name, while queries answer from plain fields that a test may change
// at any time, even between two calls on the same registry.
struct RecordingLinks : Quenbrook::Controllers::IPopUpLinks {
    std::map<std::string, int> calls;
    Quenbrook::Controllers::PopUpStats stats;
    int tutorialMode = 1;
    bool inCoolDown = false;
    bool eventEnded = false;
    // The event messages need more played decks than this: with 5 here, 6 decks pass and 5 do not.
    int unskippable = 5;
    bool openedAfterLevel = false;
    bool controllerExists = true;
    engine::ui::Button* completeButton = nullptr;

    // The map creates a missing entry at zero, so the first hit on a name leaves it at 1.
    void Hit(const std::string& name) { ++calls[name]; }
    // Uses find and not the index operator, so asking about a request that was not made gives 0
    // without adding an entry.
    int Count(const std::string& name) const {
        auto it = calls.find(name);
        return it == calls.end() ? 0 : it->second;
    }

    void HideBanner() override { Hit("HideBanner"); }
    void ShowBanner() override { Hit("ShowBanner"); }
    Quenbrook::Controllers::PopUpStats ReadStats() override { return stats; }
    void ResetAllStats() override { Hit("ResetAllStats"); }
    void SendIncompleteGameStats(Quenbrook::Interfaces::GameType) override { Hit("SendIncompleteGameStats"); }
    void OnNextLevelPressed() override { Hit("OnNextLevelPressed"); }
    int unskippableDecks() override { return unskippable; }
    void ResetDates() override { Hit("ResetDates"); }
    void FillTrophies() override { Hit("FillTrophies"); }
    void MoveToNextLevel() override { Hit("MoveToNextLevel"); }
    engine::ui::Button* EventCompleteButton() override { return completeButton; }
    bool eventEndedShown() override { return eventEnded; }
    void SetEventEndedShown(bool v) override { eventEnded = v; }
    bool EventControllerExists() override { return controllerExists; }
    // Sets the flag as well as counting, so a later query finds the controller and a second
    // creation would show up as a count of 2.
    void CreateEventController() override {
        Hit("CreateEventController");
        controllerExists = true;
    }
    // Reading the flag also clears it: one level completion gives one true answer, and the next
    // call gets false.
    bool TakePopupOpenedAfterLevelComplete() override {
        const bool was = openedAfterLevel;
        openedAfterLevel = false;
        return was;
    }
    void PlayMapEvent() override { Hit("PlayMapEvent"); }
    bool WheelInCoolDown() override { return inCoolDown; }
    std::string WheelTimerText() override { return "01:05"; }
    void PlayDisabledFx(engine::GameObject*) override { Hit("PlayDisabledFx"); }
    int TutorialMode(Quenbrook::Controllers::FeatureTutorialType) override { return tutorialMode; }
    void SetTutorialUI(Quenbrook::Controllers::FeatureTutorialType) override { Hit("SetTutorialUI"); }
    // Both names are joined into one key, so a press is looked up as, for example, "addHint/Watch
    // Video".
    void OnPopUpButton(const std::string& popup, const std::string& button) override {
        Hit(popup + "/" + button);
    }
};

class PopUpTest : public ScreensTest {
protected:
    using PopUpManager = Quenbrook::Managers::PopUpManager;
    using PopUpId = Quenbrook::Managers::PopUpId;

    void SetUp() override {
        ScreensTest::SetUp();
        engine::GameObject::Create(Quenbrook::Managers::SoundsManger::kObjectName)
            ->AddComponent<Quenbrook::Managers::SoundsManger>();
        Quenbrook::Controllers::PopUpLinks::Bind(&links);
    }
    void TearDown() override {
        // The global binding must be dropped here, because the links are a member of this fixture
        // and die with it.
        Quenbrook::Controllers::PopUpLinks::Bind(nullptr);
        ScreensTest::TearDown();
    }

    // Sort order 10 puts the popups above the canvases that tests create at 0 and 5. One frame
    // runs before the return, so work the registry leaves to its first frame is already done.
    PopUpManager& Build(const std::string& scene) {
        auto* canvas = engine::ui::UICanvas::CreateRoot("PopUp Canvas", 10);
        auto& mgr = PopUpManager::BuildForScene(scene, canvas);
        Frames(1);
        return mgr;
    }

    // One-shot clips played since the last call, as "menu", "message", "worldOpen".
    static std::vector<std::string> Sounds() {
        auto& clips = Quenbrook::Utilites::SoundSettings::Instance();
        std::vector<std::string> out;
        for (const auto& r : engine::audio::AudioSystem::Instance().Record()) {
            if (r.kind != engine::audio::PlayRecord::Kind::OneShot) continue;
            // Clips are matched by name, and each is tested for null first so that an unset clip
            // is passed over. A clip that matches none of the three is returned under its own
            // name, which makes an unexpected sound readable in a failure.
            if (clips.menu && r.clip == clips.menu->name())
                out.push_back("menu");
            else if (clips.message && r.clip == clips.message->name())
                out.push_back("message");
            else if (clips.worldOpen && r.clip == clips.worldOpen->name())
                out.push_back("worldOpen");
            else
                out.push_back(r.clip);
        }
        // Clearing makes each call cover just the time since the last one. Tests also call this
        // and drop the result, to discard sounds from their preparation.
        engine::audio::AudioSystem::Instance().ClearRecord();
        return out;
    }

    // A null handle gives a marker text, so a missing label fails the comparison with a clear
    // message and does not crash the test.
    static std::string TextOf(const engine::ObjectHandle<engine::ui::Text>& t) {
        return t ? t->text() : std::string("<missing>");
    }

    RecordingLinks links;
};

}  // namespace popuptest
