#pragma once
// The data asset "Username Data" ({"nameDataBase": [...]}): the table of
// generated handles for the profile's name button.
#include <string>
#include <vector>

namespace Quenbrook::Utilites {

class UsernameData {
public:
    static constexpr const char* kAssetName = "Username Data";

    // Loaded on first use and kept. Throws std::runtime_error("Asset can't
    // found") when the asset is missing or is not an object; entries that are
    // not non-empty texts are left out (logged).
    static UsernameData& Instance();
    static void ResetForTests();

    std::vector<std::string> nameDataBase;

    // A table entry drawn uniformly, followed by a whole number 0..998 in
    // plain decimal ("QuietKing42"). An empty table draws "Player".
    std::string GetUsername() const;
};

}  // namespace Quenbrook::Utilites
