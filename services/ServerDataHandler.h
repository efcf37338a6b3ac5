#pragma once
// Refreshes the regular and daily deck files from the web host: the regular
// list first, and only once it has come through, the daily one (then, in
// developer test-deck mode, the test deck). A connection or HTTP error, or a
// body that is not a deck list, ends the chain at that step and leaves that
// file and the later ones as they were.
//
// One per scene that prepares regular deals; Instance is the newest one.
// Requests go through engine::Http, so results arrive on the main thread.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/io/Http.h"
#include "rules/json/DataUtils.h"

namespace Quenbrook::Utilites {

class ServerDataHandler : public engine::Component {
public:
    static inline ServerDataHandler* Instance = nullptr;

    // Limits of each request; a request that runs out of time counts as a
    // connection error.
    static inline engine::HttpOptions httpOptions{};

    static inline const std::string kRegularListPath = "/quenbrook/config.json";
    static inline const std::string kDailyListPath = "/quenbrook/dc_config.json";

    JSON::DataUtils& _utils = JSON::DataUtils::Shared();
    // False while a test-deck download runs; true once it has ended either way.
    bool TestGetRetrieved = false;

    void Awake() override;
    void OnDestroy() override;

    void GetData();
    void GetDCData();
    void GetTestDeckData();
    // GetData() when the device has network reachability.
    void FetchServer();

    using Callback = std::function<void(const engine::HttpResult&)>;
    // GET `url`, then `callback` with its result, on the main thread.
    void GetRequest(const std::string& url, Callback callback);

    // Requests started here whose callbacks have not yet finished.
    int RequestsRunning() const { return running_; }

    // The web host (Services::Configure's webHost, "--web-host") + path;
    // empty without a host: offline, the installed deck files serve.
    static std::string HostUrl(const std::string& path);

private:
    void OnRegularList(const engine::HttpResult& result);
    void OnDailyList(const engine::HttpResult& result);
    void OnTestDeck(const engine::HttpResult& result);
    engine::Routine RequestRoutine(std::string url, Callback callback);

    int running_ = 0;
};

}  // namespace Quenbrook::Utilites
