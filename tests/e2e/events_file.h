// The analytics events a journey's game wrote to its data folder, one parsed line each, in the
// order they were written.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/analytics_service.h"
#include "engine/files.h"

namespace game::journey {

/// Every whole line of the events file in `dataFolder`, parsed, keys in their written order; none
/// when the file is missing.
inline std::vector<nlohmann::ordered_json> ReadEvents(const std::filesystem::path& dataFolder) {
    std::vector<nlohmann::ordered_json> events;
    const std::string text = engine::ReadText(dataFolder / engine::kAnalyticsEventsFileName).value_or("");
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        events.push_back(nlohmann::ordered_json::parse(text.substr(start, end - start)));
    return events;
}

}  // namespace game::journey
