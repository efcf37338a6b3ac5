// A deck list as the web host serves it ({"decks": [Deck, ...]}), read and
// converted into deck-file text in each mode.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzSetup.h"
#include "rules/json/DataUtils.h"
#include "rules/json/Deck.h"
#include "rules/state/GameData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::OpenStore();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Quenbrook::Utilites::JSON::DataUtils;
    auto decks = Quenbrook::Models::JSON::Deck::ParseList(
        std::string_view(reinterpret_cast<const char*>(data), size));
    if (!decks) return 0;
    Quenbrook::Utilites::GameData::ResetForTests();
    DataUtils utils;
    for (int mode : {DataUtils::REGULAR, DataUtils::DAILY, DataUtils::EVENT}) (void)utils.CreateDecks(*decks, mode);
    (void)Quenbrook::Models::JSON::Deck::ListToJson(*decks);
    return 0;
}
