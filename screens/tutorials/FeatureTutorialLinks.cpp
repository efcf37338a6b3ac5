/*
 * Holds the one bound links implementation and supplies a default object whenever none is bound,
 * so callers of Current() need no null check.
 */
#include "screens/tutorials/FeatureTutorialLinks.h"

#include "screens/HUDLinks.h"

namespace Quenbrook::Tutorials {
namespace {
IFeatureTutorialLinks& Defaults() {
    static IFeatureTutorialLinks links;
    return links;
}
IFeatureTutorialLinks* bound = nullptr;
}  // namespace

void IFeatureTutorialLinks::GoBackToGamePlay(bool fromTable) {
    // The flag names the scene being left: true on the table loads "Homepage", false loads
    // "Gameplay".
    Controllers::HUDLinks::Current().LoadScene(fromTable ? "Homepage" : "Gameplay");
}

void IFeatureTutorialLinks::LoadGameplay() {
    Controllers::HUDLinks::Current().LoadScene("Gameplay");
}

IFeatureTutorialLinks& FeatureTutorialLinks::Current() {
    return bound ? *bound : Defaults();
}

void FeatureTutorialLinks::Bind(IFeatureTutorialLinks* links) {
    bound = links;
}

}  // namespace Quenbrook::Tutorials
