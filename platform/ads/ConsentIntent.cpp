/*
 * Settles a consent status by trying the configured value, then the stored one, then the
 * registered chooser, and last a fixed fallback. Every route hands its result to
 * AdNetwork::RunLater instead of calling the answer directly. The chooser sits in one static slot
 * that SetChooser fills and Reset empties, so it has to be set before getConsentStatus runs to be
 * asked.
 */
#include "platform/ads/ConsentIntent.h"

#include <spdlog/spdlog.h>

#include <memory>

#include "engine/io/PlayerPrefs.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/AdNetworkSettings.h"

namespace platform::ads {

namespace {

ConsentIntent::Chooser& StoredChooser() {
    static ConsentIntent::Chooser chooser;
    return chooser;
}

void Store(const std::string& status) {
    engine::PlayerPrefs::SetString(ConsentIntent::kStatusKey, status);
    engine::PlayerPrefs::Save();
}

bool Known(const std::string& status) {
    return status == "obtained" || status == "denied" || status == "not_required";
}

}  // namespace

void ConsentIntent::getConsentStatus(Answer answer) {
    // Shared so the delayed answer and the chooser can both reach it; the
    // first to answer wins.
    auto once = std::make_shared<Answer>(std::move(answer));
    // The slot is emptied before the answer is called, so a repeated or nested reply returns at
    // the check. An empty answer looks the same as one already given, and nothing is logged for
    // it.
    auto reply = [once](const std::string& status) {
        if (!*once) return;
        Answer fn = std::move(*once);
        *once = nullptr;
        spdlog::info("Consent: status {}", status);
        if (fn) fn(status);
    };
    const auto& settings = AdNetworkSettings::Global();
    const double delay = settings.consentDelay;
    auto later = [reply, delay](std::string status) {
        AdNetwork::RunLater(delay, [reply, status] { reply(status); });
    };
    // A configured status also overwrites the stored one: after a run with "denied", a run with
    // "ask" finds "denied" in the store and does not ask.
    if (Known(settings.consent)) {
        Store(settings.consent);
        later(settings.consent);
        return;
    }
    const std::string stored = StoredStatus();
    if (Known(stored)) {
        later(stored);
        return;
    }
    if (const Chooser& chooser = StoredChooser()) {
        // The capture copies the chooser, because the reference points at the static slot, which
        // SetChooser or Reset may change before the delay ends.
        AdNetwork::RunLater(delay, [chooser, reply] {
            auto answered = std::make_shared<bool>(false);
            chooser([reply, answered](const std::string& choice) {
                if (*answered) return;
                *answered = true;
                // A choice such as "unknown" is passed on but not stored, so a later call can ask
                // again.
                if (Known(choice)) Store(choice);
                // The answer follows in a later frame, not inside the panel's click.
                AdNetwork::RunLater(0, [reply, choice] { reply(choice); });
            });
        });
        return;
    }
    // Nothing is stored here, so a chooser registered later still gets its turn.
    later(settings.consent == "auto" ? "obtained" : "unknown");
}

void ConsentIntent::SetChooser(Chooser chooser) {
    StoredChooser() = std::move(chooser);
}

bool ConsentIntent::HasChooser() {
    return static_cast<bool>(StoredChooser());
}

std::string ConsentIntent::StoredStatus() {
    return engine::PlayerPrefs::GetString(kStatusKey, "");
}

void ConsentIntent::Reset() {
    StoredChooser() = nullptr;
}

}  // namespace platform::ads
