#pragma once
// The identity exchange of a shuffle, as plain data: which rank and suit each
// face-down column card, stock card and waste card receives. No scene here, so
// it can be checked with a seeded generator.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Quenbrook::Utilites {

struct CardIdentity {
    int suit = -1;
    int rank = -1;
    bool operator==(const CardIdentity&) const = default;
};

struct ShuffledIdentities {
    // Same lengths and orders as the inputs.
    std::vector<CardIdentity> tableau;
    std::vector<CardIdentity> stock;
    std::vector<CardIdentity> waste;
};

// `pool`: the face-down column cards, columns 1..7 and pile order; `stock` and
// `waste` in pile order (the card on the container first). The pool is put in
// a random order (a stable sort on one random key per card from a generator
// seeded with `seed`); stock card i and then waste card i exchange identities
// with pool card i for i below the pool size; the pool is dealt back to the
// face-down column cards in order. The result is a permutation of the inputs'
// identities: nothing is lost or duplicated.
ShuffledIdentities ShuffleIdentities(std::vector<CardIdentity> pool, std::vector<CardIdentity> stock,
                                     std::vector<CardIdentity> waste, std::uint64_t seed);

// Rebuilds a deck line ("id:rank:suit:open" entries joined by '*') with the
// given new identities by card id; every entry's open digit is written as 0.
// An entry that does not parse is kept as it is.
std::string RewriteDeckLine(const std::string& line, const std::map<int, CardIdentity>& changes);

}  // namespace Quenbrook::Utilites
