#pragma once
// Per-deal use counters of the power-ups and helps.
namespace Quenbrook::Interfaces {

class IPowerUpCounters {
public:
    virtual ~IPowerUpCounters() = default;
    virtual int wandUsed() const { return 0; }
    virtual int shuffleUsed() const { return 0; }
    virtual int undoUsed() const { return 0; }
    virtual int hintUsed() const { return 0; }
};

}  // namespace Quenbrook::Interfaces
