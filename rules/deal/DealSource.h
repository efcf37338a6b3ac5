#pragma once
// What the deal sources share: the lines of a deck file and the choice of one
// line with its allowances. A source with no line to choose (missing or empty
// file, position outside the file, a line that is no deal) answers "no deal":
// Get() returns an empty array and changes nothing.
#include <optional>
#include <string>
#include <vector>

namespace Quenbrook::Utilites {

class DealSource {
public:
    // Number of deals in the file (pieces of the text split on "\n", minus one).
    int Count() const { return static_cast<int>(txtLines.size()) - 1; }
    const std::vector<std::string>& Lines() const { return txtLines; }

protected:
    explicit DealSource(const std::optional<std::string>& fileText);

    struct Allowances {
        const std::vector<int>* hints;
        const std::vector<int>* undos;
        const std::vector<int>* rewardedHints;
        const std::vector<int>* rewardedUndos;
        int defaults[4];
    };

    // The deck line at `position` without its last character, or nothing.
    std::optional<std::string> LineAt(int position) const;
    // Writes the allowances at `position` (defaults where a list is short) into GameData.
    static void SetAllowances(const Allowances& lists, int position);

    std::vector<std::string> txtLines;
};

}  // namespace Quenbrook::Utilites
