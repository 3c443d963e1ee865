// The default content folder: beside the installed program, else in the source tree.
#include "content/content_folder.h"

#include <system_error>

#include <fmt/format.h>

namespace game {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCatalogFileName = "catalog.json";

bool HoldsCatalog(const fs::path& folder) {
    std::error_code error;
    return fs::is_regular_file(folder / kCatalogFileName, error);
}

}  // namespace

fs::path ExecutablePath() {
    std::error_code error;
    fs::path executable = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : executable;
}

fs::path DefaultContentFolder(const fs::path& executable) {
    if (!executable.empty()) {
        // The install rules put the content at this path relative to the programs' folder.
        const fs::path installed = (executable.parent_path() / STORY_INSTALLED_CONTENT_DIR).lexically_normal();
        if (HoldsCatalog(installed)) return installed;
    }
    return STORY_CONTENT_DIR;
}

std::optional<std::string> ContentFolderProblem(const fs::path& folder) {
    std::error_code error;
    const fs::file_status status = fs::status(folder, error);
    if (!fs::exists(status))
        return fmt::format("the content folder {} does not exist", folder.string());
    if (!fs::is_directory(status))
        return fmt::format("the content folder {} is not a folder", folder.string());
    if (!HoldsCatalog(folder))
        return fmt::format("the content folder {} has no {}: it is not the game's content", folder.string(),
                           kCatalogFileName);
    return std::nullopt;
}

}  // namespace game
