#pragma once
// A scene's event objects and their holder. EventMapReferences is the holder
// the controller binds to (HomepageReferences / GameplayReferences of the
// system): the map in the registry's MapEvent shell (title, countdowns, the
// scrolling path with its stone template, trail and art parents, the marker
// on a parent constraint, the goal decoration, play and complete buttons),
// the event backdrop of the table, the event badge's image on the HUD, the
// upcoming popup's countdown, the trophy celebration and the trophy room's
// event shelf.
//
//   EventScene::Install("Homepage", PopUpManager::BuildForScene(...), hud);
// builds them into the scene's popups and HUD, makes the event controller and
// content manager when missing, and binds the controller.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class Text;
class RectTransform;
class ScrollRect;
class ParentConstraint;
class ShinyEffect;
}  // namespace engine::ui
namespace Quenbrook::Managers {
class PopUpManager;
}
namespace Quenbrook::Controllers {
class HUDController;
}

class EventMapReferences : public engine::Component {
public:
    template <class T>
    using Ref = engine::ObjectHandle<T>;

    enum class SceneKind { Homepage, Gameplay };
    SceneKind kind = SceneKind::Homepage;

    // The holder of the live home or table scene, null when there is none.
    static EventMapReferences* Homepage();
    static EventMapReferences* Gameplay();

    Ref<engine::ui::Text> EventTitle, Timer, TimerMap, timmerPopup, UpcomingEventTimmer, PlayEventLabel;
    Ref<engine::ui::ParentConstraint> parentConstraint;
    Ref<engine::GameObject> Levels, MapEventArtParent, GoalSupplementaryObject, SupportingGraphicsParent,
        EventBG, ShelfContent, trophyTemplate, stoneTemplate, SelectedLevelIcon, DiamondStartEffect;
    Ref<engine::ui::RectTransform> ContentObject;
    Ref<engine::ui::ScrollRect> scrollRect;
    Ref<engine::ui::Image> TrophyAquiredGraphics, GameBackgroundImage, PopupBackgroundImage,
        SelectedIconImage, SteppingStoneOutlineImage, EventTrophyImage, EventNotificationImage;
    Ref<engine::ui::Button> PlayBtn, CompleteBtn, ContinueButton, GoToMapPopupBtn, MapCloseButton,
        EventCompleteOkBtn;
    std::vector<Ref<engine::GameObject>> hideableObjects, uiEmphasizingAnimations;
    std::vector<Ref<engine::ui::ShinyEffect>> shinnyScripts;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // The binding again (the Q key of the system's debug builds).
    void Rebind();

private:
    static inline Ref<EventMapReferences> home_, game_;
};

struct EventScene {
    // Builds the scene's event objects and binds them (see the header comment).
    // `sceneName` is "Homepage" or the table scene's name.
    static EventMapReferences& Install(const std::string& sceneName,
                                       Quenbrook::Managers::PopUpManager& popups,
                                       Quenbrook::Controllers::HUDController* hud);
    // The map alone under `parent` (880 x 1140), filled into `refs`.
    static void BuildMap(engine::Transform* parent, EventMapReferences& refs);
    // The trophy room's event shelf (its content and the trophy template) under `parent`.
    static void BuildShelf(engine::Transform* parent, EventMapReferences& refs);
};
