#pragma once
// Shows a speech bubble under its object, first taking down the bubbles of
// the other speakers it knows, so one speaks at a time.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class InstantiateBubbleDialogue : public engine::Component {
public:
    engine::ObjectHandle<engine::GameObject> dialogueTemplate;
    engine::ObjectHandle<engine::GameObject> dialogueInstance;
    std::vector<engine::ObjectHandle<InstantiateBubbleDialogue>> otherDialogues;

    void InstantiateDialogue();
    void DestroyDialogue();
};
