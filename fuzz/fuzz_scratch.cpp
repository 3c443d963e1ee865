// The fuzz targets' scratch folder under the system's temporary folder.
#include "fuzz_scratch.h"

#include <fstream>
#include <string>
#include <system_error>

#include <unistd.h>

#include "engine/log.h"

namespace story_fuzz {

namespace fs = std::filesystem;

const fs::path& FreshScratchFolder() {
    static const fs::path folder = [] {
        engine::log::SetEcho(false);
        return fs::temp_directory_path() / ("story_fuzz_" + std::to_string(::getpid()));
    }();
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder, ec);
    return folder;
}

fs::path WriteScratchFile(std::string_view name, std::string_view bytes) {
    const fs::path file = FreshScratchFolder() / name;
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file;
}

}  // namespace story_fuzz
