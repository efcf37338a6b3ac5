#pragma once
// Small helpers of the rules core. Randomness comes from engine::Random, the
// program's one seedable source, so a seeded run repeats.
#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/core/Random.h"

namespace Quenbrook::Utilites {

class Utils {
public:
    // 1, 2, 3, ... for one Utils object.
    int GenerateUniqueID() { return ++uniqueID; }

    // Throws std::out_of_range on an empty list.
    template <class T>
    T RandomElement(const std::vector<T>& _lst) const {
        if (_lst.empty()) throw std::out_of_range("RandomElement of an empty list");
        return _lst[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(_lst.size())))];
    }

    // A uniform random order, in place.
    template <class T>
    std::vector<T>& ShuffleList(std::vector<T>& _deck) const {
        std::shuffle(_deck.begin(), _deck.end(), engine::Random::Generator());
        return _deck;
    }

    template <class T>
    std::vector<T>& AddTo(const std::vector<T>& from, std::vector<T>& _to) const {
        if (&from == &_to) {
            const std::vector<T> copy = from;
            _to.insert(_to.end(), copy.begin(), copy.end());
        } else {
            _to.insert(_to.end(), from.begin(), from.end());
        }
        return _to;
    }

    int uniqueID = 0;
};

}  // namespace Quenbrook::Utilites
