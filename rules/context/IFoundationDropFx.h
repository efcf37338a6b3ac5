#pragma once
// The foundation drop effect played after a card lands on a foundation.
namespace Quenbrook::Interfaces {

class IFoundationDropFx {
public:
    virtual ~IFoundationDropFx() = default;
    // number: foundation 1..4; index: the effect's own suit index.
    virtual void UpdateSlot(int /*number*/, int /*index*/) {}
    virtual void SetAsLastSibling() {}
    virtual void ActivateParticleSlot(int /*number*/) {}
    virtual void PlayFoundationDropSound() {}
};

}  // namespace Quenbrook::Interfaces
