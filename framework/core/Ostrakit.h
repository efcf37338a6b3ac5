#pragma once
// The framework's entry component and its module map. The class shares its
// namespace's name: include this header only where it is used, and name the
// namespace as ::Ostrakit there.
#include <map>

#include "framework/KSAbstract.h"

namespace Ostrakit {

class Ostrakit : public engine::Component {
public:
    enum class Module { mediation = 0, scene = 1, tutorial = 2 };

    static Ostrakit* Instance() { return _instance; }

    // The first component created fills the map from the loaded scenes; a
    // later one does nothing. A module that is not there is left out.
    void Awake() override;
    void OnDestroy() override;

    const std::map<Module, KSAbstract*>& Modules() const { return _moduleDict; }

private:
    static inline Ostrakit* _instance = nullptr;
    std::map<Module, KSAbstract*> _moduleDict;
};

}  // namespace Ostrakit
