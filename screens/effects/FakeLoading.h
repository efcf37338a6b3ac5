#pragma once
// A loading indicator shown for a moment (StartLoading: 1 s) or between
// InitLoad and FinishLoad.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

class FakeLoading : public engine::Component {
public:
    engine::ObjectHandle<engine::GameObject> fakeLoadingObject;

    void Awake() override;
    void StartLoading();
    void InitLoad();
    void FinishLoad();

private:
    engine::Routine Loading();
    engine::Coroutine loading_;
};
