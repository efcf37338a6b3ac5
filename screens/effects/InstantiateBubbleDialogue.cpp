/*
 * Keeps at most one bubble per speaker, copied from the template on request once the other listed
 * speakers have dropped theirs.
 */
#include "screens/effects/InstantiateBubbleDialogue.h"

#include "engine/core/GameObject.h"

void InstantiateBubbleDialogue::InstantiateDialogue() {
    for (auto& other : otherDialogues)
        if (auto* o = other.get(); o && o != this) o->DestroyDialogue();
    // A bubble still alive is kept, so repeated calls do not stack copies.
    if (dialogueInstance) return;
    auto* tpl = dialogueTemplate.get();
    if (!tpl) return;
    dialogueInstance = engine::Instantiate(*tpl, &transform());
    dialogueInstance->SetActive(true);
}

void InstantiateBubbleDialogue::DestroyDialogue() {
    if (auto* go = dialogueInstance.get()) engine::Destroy(go);
    dialogueInstance.reset();
}
