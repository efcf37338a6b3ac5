#pragma once
namespace Quenbrook::Interfaces {

// Random integers for the rules' random choices.
class IRandomSource {
public:
    virtual ~IRandomSource() = default;
    // In [minInclusive, maxExclusive); minInclusive when the range is empty.
    virtual int Range(int minInclusive, int maxExclusive) = 0;
};

}  // namespace Quenbrook::Interfaces
