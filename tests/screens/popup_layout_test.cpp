// Popup layouts: titles on one line inside their headers (at the window's
// real text measurement) and top bars that cover the row of buttons below them.
#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UICanvas.h"
#include "screens/HUDController.h"
#include "popup_fixture.h"

namespace popuptest {
namespace {

class PopUpLayoutChecks : public PopUpTest {};

// Looks at direct children only and returns null for a null parent, so lookups can be chained and
// a missing link anywhere ends in null.
engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
    if (!parent) return nullptr;
    for (int i = 0; i < parent->transform().childCount(); ++i)
        if (auto& child = parent->transform().GetChild(i)->gameObject(); child.name() == name) return &child;
    return nullptr;
}

// Walks the registry's own table, so a popup added there with a Panel and a Title is checked
// without any change here.
TEST_F(PopUpLayoutChecks, LongTitlesFitTheirHeaderOnOneLine) {
    engine::render::Renderer renderer;
    ASSERT_TRUE(renderer.InitHeadless(540, 960));
    auto& mgr = Build("Homepage");
    int checked = 0;
    for (int i = 0; i < Quenbrook::Managers::kPopUpCount; ++i) {
        const auto& row = Quenbrook::Managers::PopUpManager::Row(static_cast<Quenbrook::Managers::PopUpId>(i));
        // The row holds a pointer to the registry's member for that popup. It may be null, and the
        // member may be empty in this scene; both end as a skipped row.
        auto* controller = row.field ? (mgr.*row.field).get() : nullptr;
        auto* panel = controller ? Child(controller->_popup.get(), "Panel") : nullptr;
        auto* popup = Child(panel, "Title");
        if (!popup) continue;
        ++checked;
        auto* title = popup->GetComponent<engine::ui::Text>();
        ASSERT_NE(title, nullptr) << row.name;
        // The layout is rebuilt by hand, as no frame runs between finding the title and reading
        // its lines and width.
        title->Rebuild();
        const auto& laid = title->layout();
        EXPECT_EQ(laid.lines.size(), 1u) << row.name << ": \"" << title->text() << "\"";
        // Half a unit of slack keeps rounding in the measured width from failing a title that just
        // fits.
        EXPECT_LE(laid.width, title->rectTransform().rect().width + 0.5f) << row.name;
    }
    // Rows without a title are skipped silently, so without this count a renamed "Panel" or
    // "Title" would let the test pass with nothing checked.
    EXPECT_GT(checked, 20) << "the popups' titles were found";
    renderer.Shutdown();
}

// The home screen's profile and settings buttons lie wholly under a top bar shown over them.
TEST_F(PopUpLayoutChecks, TopBarsCoverTheHomeScreensTopButtons) {
    // Order 5 lies below the popup canvas, which Build creates at 10, so the bars are drawn over
    // these buttons.
    auto* hudRoot = engine::ui::UICanvas::CreateRoot("HUD Canvas", 5);
    auto* hud = Quenbrook::Controllers::HUDController::BuildForScene("Homepage", hudRoot);
    ASSERT_NE(hud, nullptr);
    auto& mgr = Build("Homepage");
    // World rectangles are read straight afterwards, so the layout of both canvases has to be up
    // to date first.
    engine::ui::UICanvas::ForceUpdateCanvases();
    for (auto* bar : {mgr.PopupTopHUD.get(), mgr.PopupTopHUDCoin.get(), mgr.PopupTopHUDCoinBack.get()}) {
        ASSERT_NE(bar, nullptr);
        // The bars are measured without being shown. The comparison is vertical: a bar must start
        // at or below a button's lower edge and end at or above its upper edge.
        const auto cover = engine::ui::RectOf(*bar).worldRect();
        for (const char* name : {"HUD Canvas/HUD/Layout/Profile", "HUD Canvas/HUD/Layout/Settings"}) {
            auto* button = engine::GameObject::Find(name);
            ASSERT_NE(button, nullptr) << name;
            const auto r = engine::ui::RectOf(*button).worldRect();
            EXPECT_LE(cover.yMin(), r.yMin()) << bar->name() << " over " << name;
            EXPECT_GE(cover.yMax(), r.yMax()) << bar->name() << " over " << name;
        }
    }
}

}  // namespace
}  // namespace popuptest
