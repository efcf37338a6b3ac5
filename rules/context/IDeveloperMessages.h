#pragma once
#include <string>

namespace Quenbrook::Interfaces {

// Messages shown only in developer mode with the deck test on.
class IDeveloperMessages {
public:
    virtual ~IDeveloperMessages() = default;
    virtual void ShowDeveloperModeMessage(const std::string&) {}
};

}  // namespace Quenbrook::Interfaces
