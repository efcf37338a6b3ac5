#pragma once
// The saved unfinished match as the rules see it.
namespace Quenbrook::Interfaces {

class IContinueGameMode {
public:
    virtual ~IContinueGameMode() = default;
    // False only while a saved match is being laid out again.
    virtual bool loadSuccess() const { return true; }
    // A stored match is about to be restored: the deal lays no cards out.
    virtual bool isDataInMatch() const { return false; }
    virtual void ClearAllDataCard(bool) {}
    virtual void UndoCardInMatch() {}
};

}  // namespace Quenbrook::Interfaces
