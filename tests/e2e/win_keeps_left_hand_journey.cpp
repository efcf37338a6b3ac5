// The win animation plays right-handed for a while; the player's left-hand
// choice stays as chosen and saved throughout, so a quit then keeps it.
#include "tests/e2e/settings_table_fixture.h"

#include "engine/io/PlayerPrefs.h"
#include "rules/context/IRandomSource.h"
#include "rules/state/GameData.h"

namespace links_e2e {
namespace {

using Quenbrook::Utilites::GameData;

// The win sequence's animation pick is the first one (the one played right-handed).
struct FirstPick : Quenbrook::Interfaces::IRandomSource {
    int Range(int minInclusive, int) override { return minInclusive; }
};


// Its own suite, so it runs where its file links: after the deals that count their wins from zero.
class WinOnTheLeftHand : public SettingsOnTable {};

TEST_F(WinOnTheLeftHand, JourneyTheWinAnimationsRightHandedLayoutIsNeverSaved) {
    ASSERT_NO_FATAL_FAILURE(BootToHome());
    ASSERT_NO_FATAL_FAILURE(PlayFromHome());
    OpenSettings();
    Choose("Left handOn");
    CloseSettings();
    FirstPick firstPick;
    struct Unbind {
        ~Unbind() { Quenbrook::RulesContext::Current().randomService = nullptr; }
    } unbind;
    Quenbrook::RulesContext::Current().randomService = &firstPick;
    PlayUntilAllOpen();
    ASSERT_TRUE(RunUntil([] {
        auto* go = engine::GameObject::Find("AutoComplete");
        return go && go->activeInHierarchy();
    }, 3));
    ASSERT_TRUE(UITestDriver::Press("AutoComplete"));
    ASSERT_TRUE(RunUntil([] {
        auto* skip = engine::GameObject::Find("Win Anim Skip Input Screen");
        return skip && skip->activeInHierarchy();
    }, 60)) << "the win animation runs";
    ASSERT_EQ(Controller().RandomAnimValue(), 0) << "the animation played with the right-handed layout";
    ExpectRightHanded(ReadTopRow(), 313);
    EXPECT_TRUE(GameData::Instance().isLeftHandSet) << "the player's choice is untouched";
    // What a quit now would keep: the stored settings record.
    const auto stored = nlohmann::json::parse(engine::PlayerPrefs::GetString("Setting"), nullptr, false);
    ASSERT_TRUE(stored.is_object());
    EXPECT_TRUE(stored["settings"].value("isLeftHandSet", false)) << "the left hand stays saved";

    // After the animation (and any level-up) the table is left-handed again.
    ASSERT_NO_FATAL_FAILURE(SkipToTheWinPopup());
    ExpectLeftHanded(ReadTopRow());
    EXPECT_TRUE(GameData::Instance().isLeftHandSet);
}

}  // namespace
}  // namespace links_e2e
