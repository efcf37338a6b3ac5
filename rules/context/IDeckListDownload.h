#pragma once

namespace Quenbrook::Interfaces {

// The deck-list download (ServerDataHandler) started by the regular deal source.
class IDeckListDownload {
public:
    virtual ~IDeckListDownload() = default;
    // Network reachability.
    virtual bool IsOnline() const { return false; }
    // ServerDataHandler.GetData: refreshes the deck files for later deals.
    virtual void GetData() {}
};

}  // namespace Quenbrook::Interfaces
