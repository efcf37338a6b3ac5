#pragma once
// One implementation of every interface through which a lower layer calls a
// higher one, installed once per game session:
//
//   Links::InstallGameLinks();            // GameSession::Start, before the first scene
//   vm.services = &Links::ControllerLinks();  // each table scene's ViewManager
//   Links::BindSceneInputs(inputLock);    // each scene's UtilityCanvas
//   Links::RemoveGameLinks();             // GameSession teardown
//
// The links hold no pointer into a scene: each call finds its target
// (Instance(), Find) when it runs, so a scene change never leaves one behind.
class UtilityCanvas;
namespace Quenbrook::Managers {
class IViewManagerServices;
}

namespace Quenbrook::Links {

void InstallGameLinks();
void RemoveGameLinks();

// The game controller's services (the same object for every table scene).
Managers::IViewManagerServices& ControllerLinks();

// The win-animation skip screen of the scene's input lock asks the table's
// controller to skip to the experience gain.
void BindSceneInputs(UtilityCanvas& inputLock);

}  // namespace Quenbrook::Links
