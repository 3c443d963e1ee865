// Owns the scratch folder the fuzz targets write their inputs to when a reader takes a file:
// one folder per process, emptied before every input, so no run sees the previous run's files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace story_fuzz {

/// The input as text, without copying.
inline std::string_view AsText(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// An empty folder of this process's own, the same on every call, removed when the process
/// exits. The log's copy on standard error is turned off on first use: readers of bad input log
/// every mistake they find.
const std::filesystem::path& FreshScratchFolder();

/// Writes `bytes` to `name` in the fresh scratch folder and returns its path.
std::filesystem::path WriteScratchFile(std::string_view name, std::string_view bytes);

}  // namespace story_fuzz
