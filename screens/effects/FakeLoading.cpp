/*
 * Switches an indicator object on and off, either by a one-second coroutine or by direct calls; it
 * starts hidden.
 */
#include "screens/effects/FakeLoading.h"

#include "engine/core/GameObject.h"

void FakeLoading::Awake() {
    FinishLoad();
}

void FakeLoading::StartLoading() {
    // The earlier wait is dropped, or it would hide the indicator too soon after a restart.
    StopCoroutine(loading_);
    loading_ = StartCoroutine(Loading());
}

engine::Routine FakeLoading::Loading() {
    InitLoad();
    co_await engine::WaitForSeconds{1.0f};
    FinishLoad();
}

void FakeLoading::InitLoad() {
    if (auto* go = fakeLoadingObject.get()) go->SetActive(true);
}

void FakeLoading::FinishLoad() {
    if (auto* go = fakeLoadingObject.get()) go->SetActive(false);
}
