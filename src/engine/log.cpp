#include "engine/log.h"

#include <iostream>

namespace engine::log {

void Trace(std::string_view text) { std::cerr << "TRACE " << text << "\n"; }
void Info(std::string_view text) { std::cerr << "INFO " << text << "\n"; }
void Warning(std::string_view text) { std::cerr << "WARN " << text << "\n"; }
void Error(std::string_view text) { std::cerr << "ERROR " << text << "\n"; }
void SetFile(const std::filesystem::path&) {}
void CloseFile() {}

}  // namespace engine::log
