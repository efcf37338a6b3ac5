/*
 * Checks the small helpers under the rules: a timer that adds up ticks and hands delayed work to a
 * host, a JSON wrapper that puts one value or list under a fixed member and reads it back, and id,
 * list and shuffle helpers. A fake host collects the delayed tasks, so the tests decide when they
 * run. Timer::behaviour and the engine's random generator are shared by the whole process, so the
 * tests that touch them clear the first and seed the second.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "rules/state/JsonHelper.h"
#include "rules/state/ProgressRecords.h"
#include "rules/state/Timer.h"
#include "rules/state/Utils.h"

namespace {

using Quenbrook::Utilites::CalendarDates;
using Quenbrook::Utilites::ITimerHost;
using Quenbrook::Utilites::JsonHelper;
using Quenbrook::Utilites::Timer;
using Quenbrook::Utilites::Utils;

TEST(StateTimer, FiresOnlyStrictlyPastItsAlarm) {
    Timer t(10.0f);
    EXPECT_FALSE(t.Tick(4.0f));
    EXPECT_FALSE(t.Tick(4.0f));
    EXPECT_FALSE(t.Tick(2.0f));  // exactly 10: not yet
    EXPECT_FLOAT_EQ(t.currentTime, 10.0f);
    // Passing the alarm also sets the time back to 0, and the 0.001 overshoot is dropped; the next
    // 9 seconds therefore stay under the alarm of 10.
    EXPECT_TRUE(t.Tick(0.001f));
    EXPECT_FLOAT_EQ(t.currentTime, 0.0f);
    EXPECT_FALSE(t.Tick(9.0f));
    t.Clear();
    EXPECT_FLOAT_EQ(t.currentTime, 0.0f);
    EXPECT_FLOAT_EQ(Timer().alarmTime, 0.0f);
    EXPECT_TRUE(Timer().Tick(0.01f));
}

struct FakeHost : ITimerHost {
    bool active = true;
    std::vector<std::pair<float, std::function<void()>>> started;
    int stops = 0;
    bool IsActiveForRoutines() const override { return active; }
    void StartDelayedRoutine(float delay, std::function<void()> task) override {
        started.emplace_back(delay, std::move(task));
    }
    void StopAllRoutines() override { ++stops; }
};

TEST(StateTimer, ScheduleRunsOnActiveHostsOnly) {
    FakeHost on, off;
    off.active = false;
    int runs = 0;
    Timer::Schedule(&on, 0.23f, [&] { ++runs; });
    Timer::Schedule(&off, 0.02f, [&] { ++runs; });
    // The last host asked is remembered even though it is inactive and its task was dropped.
    EXPECT_EQ(Timer::behaviour, &off);
    ASSERT_EQ(on.started.size(), 1u);
    EXPECT_TRUE(off.started.empty());
    EXPECT_FLOAT_EQ(on.started[0].first, 0.23f);
    on.started[0].second();
    EXPECT_EQ(runs, 1);

    Timer::StopSchedule(&off);
    Timer::StopSchedule(&on);
    EXPECT_EQ(off.stops, 0);
    EXPECT_EQ(on.stops, 1);
    // Both hosts are locals of this test, and the static pointer would outlive them.
    Timer::behaviour = nullptr;
}

TEST(StateJsonHelper, WrapsValuesAndArrays) {
    EXPECT_EQ(JsonHelper::ToJson(5), R"({"private_ad":5})");
    EXPECT_EQ(JsonHelper::FromJsonSingle<int>(R"({"private_ad":5})"), 5);
    EXPECT_EQ(JsonHelper::ToJson(std::vector<int>{1, 2}), R"({"private_ad":[1,2]})");
    EXPECT_EQ(JsonHelper::FromJson<int>(R"({"private_ad":[1,2]})"), (std::vector<int>{1, 2}));
    EXPECT_EQ(JsonHelper::ToJson(std::string("a")), R"({"private_ad":"a"})");

    const std::vector<CalendarDates> days = {{"20260301", 0}, {"20260302", 1}};
    const auto text = JsonHelper::ToJson(days);
    EXPECT_EQ(
        text,
        R"({"private_ad":[{"DateStr":"20260301","indexOfDeck":0},{"DateStr":"20260302","indexOfDeck":1}]})");
    EXPECT_EQ(JsonHelper::FromJson<CalendarDates>(text), days);
    EXPECT_EQ(JsonHelper::ToJson(1.5f), R"({"private_ad":1.5})");  // through the JSON library

    // A missing member reads as an empty list, but broken text, a number in place of a list and a
    // text in place of a number all throw.
    EXPECT_TRUE(JsonHelper::FromJson<int>("{}").empty());
    EXPECT_ANY_THROW(JsonHelper::FromJson<int>("nope"));
    EXPECT_ANY_THROW(JsonHelper::FromJson<int>(R"({"private_ad":5})"));
    EXPECT_ANY_THROW(JsonHelper::FromJsonSingle<int>(R"({"private_ad":"5"})"));
}

TEST(StateUtils, IdsAndListHelpers) {
    Utils u;
    EXPECT_EQ(u.GenerateUniqueID(), 1);
    EXPECT_EQ(u.GenerateUniqueID(), 2);
    EXPECT_EQ(Utils().GenerateUniqueID(), 1);

    std::vector<int> to = {1};
    const std::vector<int> from = {2, 3};
    EXPECT_EQ(&u.AddTo(from, to), &to);
    EXPECT_EQ(to, (std::vector<int>{1, 2, 3}));
    // Source and target are the same list here: growing it while reading it must neither loop on
    // nor use old elements after a reallocation.
    u.AddTo(to, to);
    EXPECT_EQ(to, (std::vector<int>{1, 2, 3, 1, 2, 3}));

    EXPECT_THROW(u.RandomElement(std::vector<int>{}), std::out_of_range);
}

TEST(StateUtils, ShuffleIsASeededPermutation) {
    Utils u;
    std::vector<int> deck(52);
    std::iota(deck.begin(), deck.end(), 1);
    engine::Random::Seed(7);
    auto a = deck;
    u.ShuffleList(a);
    engine::Random::Seed(7);
    auto b = deck;
    u.ShuffleList(b);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, deck);
    std::sort(a.begin(), a.end());
    EXPECT_EQ(a, deck);

    // Every position takes every value over many shuffles of a short list.
    std::vector<std::vector<int>> seen(4, std::vector<int>(4, 0));
    for (int i = 0; i < 2000; ++i) {
        std::vector<int> small = {0, 1, 2, 3};
        u.ShuffleList(small);
        for (int p = 0; p < 4; ++p) ++seen[p][small[p]];
    }
    // 2000 shuffles spread over 4 values give about 500 per cell, so 350 leaves wide room for
    // chance and still catches a strongly biased shuffle.
    for (const auto& row : seen)
        for (int count : row) EXPECT_GT(count, 350);

    std::vector<int> picks(3, 0);
    for (int i = 0; i < 300; ++i) ++picks[u.RandomElement(std::vector<int>{0, 1, 2})];
    for (int count : picks) EXPECT_GT(count, 50);
}

}  // namespace
