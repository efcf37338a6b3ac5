/*
 * Sends each message to spdlog at the matching level, behind a fixed prefix and level letter.
 */
#include "framework/core/KSHelper.h"

#include <spdlog/spdlog.h>

namespace Ostrakit {

void KSHelper::LogInfo(std::string_view message) {
    // The message is an argument, not the format, so braces in it print unchanged.
    spdlog::info("Ostrakit: I: {}", message);
}

void KSHelper::LogError(std::string_view message) {
    spdlog::error("Ostrakit: E: {}", message);
}

void KSHelper::LogWarnong(std::string_view message) {
    spdlog::warn("Ostrakit: W: {}", message);
}

}  // namespace Ostrakit
