/*
 * Gives engine tests a common log and a reset engine, so that a test can drive frames by hand and
 * then compare the order of the recorded calls.
 */
#pragma once
// Shared fixture: a clean engine before and after each test, and a component
// that writes its lifecycle calls into a log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace enginetest {

// Being inline, the function shares one log among all the source files of a test program.
inline std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

class Recorder : public engine::Component {
public:
    explicit Recorder(std::string tag = {}) : tag_(std::move(tag)) {}
    void Awake() override { Say("Awake"); }
    void OnEnable() override { Say("OnEnable"); }
    void Start() override { Say("Start"); }
    void Update() override {
        if (logUpdates) Say("Update");
    }
    void OnDisable() override { Say("OnDisable"); }
    void OnDestroy() override { Say("OnDestroy"); }
    bool logUpdates = true;

private:
    // Entries read "tag:Awake"; without a tag, name() takes its place.
    void Say(const char* what) { Log().push_back((tag_.empty() ? name() : tag_) + ":" + what); }
    std::string tag_;
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::App::Reset();
        // Cleared after the reset, so calls logged while old objects are torn down don't reach the
        // next test.
        Log().clear();
    }
    void TearDown() override { engine::App::Reset(); }
    static void Frame(int n = 1) { engine::App::RunHeadless(n); }
};

}  // namespace enginetest
