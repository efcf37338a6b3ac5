#pragma once
// The table scene of controller_fixture.h with the first-time tutorial on
// it, a HUD that records what the tutorial asks of it (buttons, message text,
// a real message plate), the deal's button calls taking the shared input lock
// as the real HUD does, and a recorder of the tutorial's move reports.
#include "controller_fixture.h"

#include <algorithm>
#include <optional>

#include "engine/core/SceneManager.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "rules/context/IAnalyticsReports.h"
#include "table/CardItemView.h"
#include "table/tutorial/FirstTimeUserExperience.h"

namespace ftue_test {

using Quenbrook::Utilites::FirstTimeUserExperience;
using namespace controller_test;

struct RecordingHud : Quenbrook::Utilites::IFtueHud {
    std::vector<std::string> messages;
    bool buttonsInteractable = true;
    engine::ui::CanvasGroup* plate = nullptr;

    void ButtonsActionInteractable(bool on) override { buttonsInteractable = on; }
    void ChangeGameMessage(const std::string& m) override { messages.push_back(m); }
    engine::ui::CanvasGroup* MessagesCanvas() override { return plate; }
    std::string Last() const { return messages.empty() ? "" : messages.back(); }
};

struct MovesRecorder : Quenbrook::Interfaces::IAnalyticsReports {
    std::vector<int> moves;
    void FtuxMovesEvent(int m) override { moves.push_back(m); }
};

// HUDController.VisibleButtonsAction: the buttons' input goes through the shared lock.
struct LockingServices : Services {
    void VisibleButtonsAction(bool visible, bool) override {
        if (auto* lock = UtilityCanvas::instance()) {
            if (visible)
                lock->UnBlockAllInputs();
            else
                lock->BlockAllInputs();
        }
    }
};

class FtueFixture : public ControllerFixture {
protected:
    void TearDown() override {
        if (ftueRoot) engine::Destroy(ftueRoot);
        if (plateObject) engine::Destroy(plateObject);
        ftueRoot = plateObject = nullptr;
        ftue = nullptr;
        Quenbrook::RulesContext::Current().analyticsService = nullptr;
        ControllerFixture::TearDown();
        if (sceneName) engine::SceneManager::GetActiveScene().name = *sceneName;
        sceneName.reset();
    }

    // The scene with the tutorial; `tutorialDeal` plays the tutorial deck with
    // the tutorial still to do.
    void OpenTutorialScene(bool tutorialDeal, bool settle = true) {
        if (tutorialDeal) {
            WriteDeckFile("t_config.txt", {DeckLine(SmallCodes())});
            G().TutorialDeck = true;
            G().TutorialDone = false;
        }
        // The input lock resumes the tutorial only in the table scene.
        sceneName = engine::SceneManager::GetActiveScene().name;
        engine::SceneManager::GetActiveScene().name = "Gameplay";
        OpenScene(false);
        lockingServices = std::make_unique<LockingServices>();
        vm->services = lockingServices.get();
        plateObject = engine::ui::UICanvas::CreateRoot("Message Plate", 5);
        hud.plate = &plateObject->AddComponent<engine::ui::CanvasGroup>();
        hud.plate->SetAlpha(0);
        ftue = &FirstTimeUserExperience::Create(*table);
        ftue->hud = &hud;
        ftueRoot = &ftue->gameObject();
        Quenbrook::RulesContext::Current().analyticsService = &reports;
        if (settle) Run(5.0);
    }

    // The codes of SmallCodes() as card ids (their place in the deck line).
    static int Id(const std::string& code) {
        const auto codes = SmallCodes();
        return static_cast<int>(std::find(codes.begin(), codes.end(), code) - codes.begin()) + 1;
    }
    static Quenbrook::Models::Contract Move(int card, int dest) {
        return Quenbrook::Models::Contract(Quenbrook::Models::Contract::State::Move, card, dest);
    }
    float PlateAlpha() const { return hud.plate->alpha(); }
    // The real card is drawn (no hiding group at alpha 0 left on it).
    bool RealCardShown(int id) {
        auto* view = table->ViewOf(id);
        return view && engine::ui::CanvasGroup::Combined(view->gameObject()).alpha > 0.99f;
    }

    RecordingHud hud;
    MovesRecorder reports;
    std::unique_ptr<LockingServices> lockingServices;
    FirstTimeUserExperience* ftue = nullptr;
    engine::GameObject* ftueRoot = nullptr;
    engine::GameObject* plateObject = nullptr;
    std::optional<std::string> sceneName;
};

}  // namespace ftue_test
