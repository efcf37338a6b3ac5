#pragma once
// The remote values this folder reads, one function per key. Each asks the
// remote-configuration facade when it is up, else answers the key's in-code
// default, so a scene without the facade (tests, tools) still gets sound values.
#include <string>

namespace Quenbrook::Progression {

struct ProgressionRemote {
    static std::string LevelProgressionFormula();  // "LevelProgressionFormula"
    static int SuccessfulDeckReward();             // "successful_completion_of_deck_reward"
    static int NewBestScoreReward();               // "new_best_score_reward"
    static int NewBestMoveReward();                // "new_best_moves_reward"
    static int NewBestTimeReward();                // "new_best_time_reward"
    static int WandPrice();                        // "wand_powerup_price"
    static int ShufflePrice();                     // "shuffle_powerup_price"

    // The in-code default of a remote key: 0 / "" for an unknown key.
    static int DefaultInt(const std::string& key);
    static std::string DefaultText(const std::string& key);

    // A key's value read straight from the remote-configuration store when
    // it holds one, else its in-code default (`fallback` for an unknown key).
    static int IntOf(const std::string& key, int fallback = 0);
    static bool BoolOf(const std::string& key);
    static std::string TextOf(const std::string& key);
};

}  // namespace Quenbrook::Progression
