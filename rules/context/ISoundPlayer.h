#pragma once
// The table sounds the rules trigger (SoundsManger).
namespace Quenbrook::Interfaces {

class ISoundPlayer {
public:
    virtual ~ISoundPlayer() = default;
    virtual void PlayCardPlaced() {}
    virtual void PlayHint() {}
};

}  // namespace Quenbrook::Interfaces
