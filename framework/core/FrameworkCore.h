#pragma once
// The framework's long-lived core in one call, for the loading scene's
// service set-up (after the ads facade is made, so the module map finds it):
// one "Ostrakit" object kept across scene loads with the scene module
// (KSSceneBehaviour), the step tutorial's settings (KSTutorialBehaviour) and
// the entry component with its module map. A second call does nothing.
namespace Ostrakit {

void EnsureFrameworkCore();

}  // namespace Ostrakit
