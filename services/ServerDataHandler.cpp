/*
 * Downloads deck lists and hands them to DataUtils for writing. GetRequest starts RequestRoutine,
 * which waits for the HTTP result and calls the handler it was given; a handler checks the
 * transport, then the body, and only then touches a file. OnRegularList also starts the follow-up
 * requests, which is how the chain moves on. running_ counts requests from GetRequest until their
 * callbacks end.
 */
#include "services/ServerDataHandler.h"

#include <spdlog/spdlog.h>

#include <memory>
#include <optional>

#include "engine/io/Http.h"
#include "engine/io/Network.h"
#include "rules/context/RulesContext.h"
#include "rules/state/GameData.h"
#include "services/ServerData.h"
#include "services/Services.h"

namespace Quenbrook::Utilites {

namespace {

using engine::HttpResult;
using JSON::DataUtils;

bool IsError(const HttpResult& result) {
    return result.kind == HttpResult::Kind::ConnectionError || result.kind == HttpResult::Kind::ProtocolError;
}

void LogFailure(const char* what, const HttpResult& result) {
    spdlog::warn("{} download failed ({} {}): {}; the deck file stays as it was", what,
                 engine::ToString(result.kind), result.status, result.error);
}

// The decks of a successful answer, or nothing (logged) when the body is not a deck list.
std::optional<Models::JSON::ServerData> ParseBody(const char* what, const HttpResult& result) {
    auto data = Models::JSON::ServerData::Parse(result.bytes);
    if (!data)
        spdlog::warn("{} from {} is not a deck list; the deck file stays as it was", what,
                     engine::RedactedUrl(result.url));
    return data;
}

}  // namespace

void ServerDataHandler::Awake() {
    Instance = this;
}

void ServerDataHandler::OnDestroy() {
    // In a scene change a newer handler may already have registered itself; the test keeps the old
    // one from clearing it.
    if (Instance == this) Instance = nullptr;
}

// Trailing slashes are dropped because the paths start with one: "host//" and
// "/quenbrook/config.json" give "host/quenbrook/config.json".
std::string ServerDataHandler::HostUrl(const std::string& path) {
    std::string base = Services::Current().webHost;
    if (base.empty()) return {};
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + path;
}

void ServerDataHandler::GetData() {
    std::string url = HostUrl(kRegularListPath);
    if (url.empty()) {
        spdlog::info("No web host set: the installed deck lists serve");
        return;
    }
    GetRequest(url, [this](const HttpResult& r) { OnRegularList(r); });
}

void ServerDataHandler::GetDCData() {
    std::string url = HostUrl(kDailyListPath);
    if (url.empty()) return;
    GetRequest(url, [this](const HttpResult& r) { OnDailyList(r); });
}

void ServerDataHandler::GetTestDeckData() {
    TestGetRetrieved = false;
    spdlog::info("GetTestDeckData called");
    GetRequest(GameData::Instance().testDeckLink, [this](const HttpResult& r) { OnTestDeck(r); });
}

void ServerDataHandler::FetchServer() {
    if (engine::Network::IsReachable()) GetData();
}

void ServerDataHandler::GetRequest(const std::string& url, Callback callback) {
    ++running_;
    // A routine that did not start will not reach its own count-down, so the count is taken back
    // here.
    if (!StartCoroutine(RequestRoutine(url, std::move(callback)))) --running_;
}

// Takes both arguments by value: the coroutine outlives the GetRequest call, and references could
// dangle after the first wait.
engine::Routine ServerDataHandler::RequestRoutine(std::string url, Callback callback) {
    // Shared with the HTTP callback, so an answer that comes after this coroutine is gone still
    // has a valid place to go.
    auto result = std::make_shared<std::optional<HttpResult>>();
    engine::Http::Get(
        url, [result](const HttpResult& r) { *result = r; }, httpOptions);
    // Polled rather than co_await WaitUntil{lambda}: GCC 12 destroys a
    // co_await temporary with a non-trivial capture twice.
    while (!result->has_value()) co_await engine::WaitForFrame{};
    // Counted down after the callback, so a chain that goes on never reads as idle.
    try {
        callback(**result);
    } catch (...) {
        --running_;
        throw;
    }
    --running_;
}

void ServerDataHandler::OnRegularList(const HttpResult& result) {
    if (IsError(result)) {
        LogFailure("Regular deck list", result);
        return;
    }
    auto data = ParseBody("Regular deck list", result);
    if (!data) return;
    _utils.UpdateConfigFile(_utils.CreateDecks(data->decks, DataUtils::REGULAR));
    // With no other request running, starting this one inside the callback takes running_ from 1
    // to 2 before the regular request brings it back to 1.
    GetDCData();
    const auto& game = GameData::Instance();
    // Does not wait for the daily list: its request has only been started, so the test deck may
    // arrive first.
    if (game.developerMode && game.isDeckTestOn) GetTestDeckData();
}

void ServerDataHandler::OnDailyList(const HttpResult& result) {
    if (IsError(result)) {
        LogFailure("Daily deck list", result);
        return;
    }
    auto data = ParseBody("Daily deck list", result);
    if (!data) return;
    _utils.UpdateDailyConfigFile(_utils.CreateDecks(data->decks, DataUtils::DAILY));
}

// Each return sets TestGetRetrieved, so a caller polling it stops waiting after a failure too.
// Test decks are made in REGULAR mode but go to their own file.
void ServerDataHandler::OnTestDeck(const HttpResult& result) {
    if (IsError(result)) {
        const char* message = result.kind == HttpResult::Kind::ConnectionError
                                  ? "Internet connection Error,\nLast Deck loaded"
                                  : "No deck found";
        spdlog::warn("Error in Get Test Deck Data");
        RulesContext::Current().developer().ShowDeveloperModeMessage(message);
        TestGetRetrieved = true;
        return;
    }
    if (auto data = ParseBody("Test deck", result))
        _utils.UpdateTestConfigFile(_utils.CreateDecks(data->decks, DataUtils::REGULAR));
    TestGetRetrieved = true;
}

}  // namespace Quenbrook::Utilites
