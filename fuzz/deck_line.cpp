// A deck line as stored in the deck files and the saved state: the parser
// that deals it and the validator of the comma-joined card codes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzSetup.h"
#include "rules/json/DataUtils.h"
#include "rules/utilities/SolutionParser.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Quenbrook::Utilites::SolutionParser parser;
    if (auto cards = parser.DeckParse(text)) {
        for (const auto& card : *cards) (void)card;
    }
    (void)parser.SolutionCommandsParse(text);
    Quenbrook::Utilites::JSON::DataUtils utils;
    (void)utils.ValidateDeck(text, 0);
    return 0;
}
