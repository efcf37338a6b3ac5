#pragma once
// A speech bubble: fades in when enabled, holds, fades out and destroys its
// object. SkipDialogue cuts the hold short.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/CanvasGroup.h"

class FadeInFadeOutDialogue : public engine::Component {
public:
    float inDuration = 0.2f;
    float holdDuration = 5.0f;
    float outDuration = 0.2f;

    void OnEnable() override;
    void SkipDialogue();

private:
    engine::ObjectHandle<engine::ui::CanvasGroup> group_;
};
