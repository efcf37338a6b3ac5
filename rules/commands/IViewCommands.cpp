/*
 * Builds the fixed layout grid of a deal.
 */
#include "rules/commands/IViewCommands.h"

namespace Quenbrook::Interfaces {

DealContract MakeDealContract() {
    DealContract grid;
    for (int j = 0; j < 7; ++j) {
        std::vector<std::string> row;
        // Row j = 2 becomes two blanks, "1" in column 2 and "0" in columns 3 to 6.
        for (int i = 0; i < 7; ++i) row.emplace_back(1, i == j ? '1' : (i > j ? '0' : ' '));
        grid.push_back(std::move(row));
    }
    return grid;
}

}  // namespace Quenbrook::Interfaces
