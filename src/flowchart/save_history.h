// The save history: the save points reached in this run, oldest first, shared by every scene
// and not emptied by scene loads. It is static state: tearing an engine down clears it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/event.h"
#include "engine/json_record.h"
#include "flowchart/save_point_data.h"

namespace flowchart {

/// The slot file's record: the whole history.
struct SaveHistoryData {
    static constexpr int kVersion = 1;
    int version = kVersion;
    std::vector<SavePointData> savePoints;
    static constexpr auto Fields() {
        return std::tuple{engine::Field("version", &SaveHistoryData::version),
                          engine::Field("savePoints", &SaveHistoryData::savePoints)};
    }
};

class SaveHistory {
public:
    /// The run's history.
    static SaveHistory& Instance();

    /// Appends a save point, then raises onSavePointAdded.
    void Add(SavePointData savePoint);
    void Clear() { savePoints_.clear(); }
    /// Replaces the history with one read from a slot.
    void Replace(std::vector<SavePointData> savePoints) { savePoints_ = std::move(savePoints); }

    std::size_t NumSavePoints() const { return savePoints_.size(); }
    const std::vector<SavePointData>& SavePoints() const { return savePoints_; }
    /// The newest save point, or nullptr.
    const SavePointData* LatestSavePoint() const { return savePoints_.empty() ? nullptr : &savePoints_.back(); }

    SaveHistoryData ToData() const { return {SaveHistoryData::kVersion, savePoints_}; }

    /// Raised by Add after the save point is in the history (auto-saving listens).
    static inline engine::StaticEvent<const SavePointData&> onSavePointAdded;

private:
    std::vector<SavePointData> savePoints_;
};

}  // namespace flowchart
