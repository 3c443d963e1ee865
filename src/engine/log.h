// Log lines at four levels, to standard error and to a log file in the data folder.
#pragma once

#include <filesystem>
#include <string_view>

namespace engine::log {

void Trace(std::string_view text);
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
void SetFile(const std::filesystem::path& file);
void CloseFile();

}  // namespace engine::log
