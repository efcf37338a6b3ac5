#pragma once
// The "new best" marks of the win popup.
namespace Quenbrook::Interfaces {

class ILevelRecords {
public:
    virtual ~ILevelRecords() = default;
    virtual void SetNewBestScore(bool) {}
    virtual void SetNewBestTime(bool) {}
    virtual void SetNewBestMove(bool) {}
};

}  // namespace Quenbrook::Interfaces
