/*
 * Gives a calendar cell its looks by showing, hiding, colouring and scaling its child parts. Init
 * binds the parts before it stores the day's data; until they are bound, the look methods skip
 * them and only record the look.
 */
#include "progression/DateObj.h"

#include "engine/core/GameObject.h"
#include "progression/RewardsController.h"

// Copies the data and colours but not the part handles, which would still point at the source
// cell's children. The copy needs Init or BindParts to find its own parts, and its look starts at
// None.
DateObj::DateObj(const DateObj& o)
    : Component(o),
      date(o.date),
      dateStamp(o.dateStamp),
      isCompleted(o.isCompleted),
      activeTextColor(o.activeTextColor),
      inActiveTextColor(o.inActiveTextColor) {}

engine::Component* DateObj::CloneTo(engine::GameObject& target) const {
    return &target.AddComponent<DateObj>(*this);
}

namespace {

// First descendant of that name, depth first (inactive ones included).
engine::GameObject* FindPart(engine::Transform& t, std::string_view name) {
    for (int i = 0; i < t.childCount(); ++i) {
        engine::Transform* child = t.GetChild(i);
        if (child->gameObject().name() == name) return &child->gameObject();
        // A child's whole subtree is searched before its next sibling, so the first match in that
        // order wins when a name occurs twice.
        if (auto* found = FindPart(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

void DateObj::BindParts() {
    auto part = [this](const char* name) { return FindPart(transform(), name); };
    if (auto* t = part("Text")) dateText = t->GetComponent<engine::ui::Text>();
    activeHighlightImage = part("ActiveHighlight");
    inactiveHighlightImage = part("InactiveHighlight");
    glow = part("Glow");
    crownImg = part("Crown");
    scale = part("Scale");
    button = GetComponent<engine::ui::Button>();
}

void DateObj::Init(std::string day, DateTime stamp, bool completed) {
    BindParts();
    date = std::move(day);
    dateStamp = stamp;
    isCompleted = completed;
}

void DateObj::ShowDate() {
    if (dateText) dateText->SetText(date);
}

void DateObj::Show(const engine::ObjectHandle<engine::GameObject>& part, bool on) {
    if (part) part->SetActive(on);
}

void DateObj::SetTextColor(engine::Color c) {
    if (dateText) dateText->SetColor(c);
}

void DateObj::ActivateToday() {
    SetTextColor(activeTextColor);
    Show(activeHighlightImage, true);
    Show(glow, true);
    // Tests isCompleted at this moment; a cell marked won afterwards is not enlarged until it is
    // highlighted again.
    if (isCompleted && scale) scale->transform().SetLocalScale({1.2f, 1.2f, 1});
    look_ = Look::Highlighted;
}

void DateObj::ActivatePastDate() {
    SetTextColor(inActiveTextColor);
    Show(inactiveHighlightImage, true);
    look_ = Look::Past;
}

void DateObj::DeActivateDate() {
    SetTextColor(inActiveTextColor);
    Show(glow, false);
    Show(activeHighlightImage, false);
    Show(inactiveHighlightImage, true);
    if (scale) scale->transform().SetLocalScale({1, 1, 1});
    look_ = Look::Plain;
}

void DateObj::UpdateCompleteDate() {
    // The counter is static and shared by all cells, and nothing here guards against repeats: a
    // second call for the same cell counts the day twice.
    ++RewardsController::totalDayCompleted;
    isCompleted = true;
    activateCrown();
}

void DateObj::activateCrown() {
    Show(crownImg, true);
}
