// The fuzz targets' scratch folder under the system's temporary folder.
#include "fuzz_scratch.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

#include <unistd.h>

#include "engine/log.h"

namespace story_fuzz {
namespace {

namespace fs = std::filesystem;

const fs::path& ScratchPath() {
    static const fs::path folder = fs::temp_directory_path() / ("story_fuzz_" + std::to_string(::getpid()));
    return folder;
}

}  // namespace

const fs::path& FreshScratchFolder() {
    static const bool prepared = [] {
        engine::log::SetEcho(false);
        // The path is made before the handler is registered, so that it outlives the handler.
        (void)ScratchPath();
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(ScratchPath(), ec);
        });
        return true;
    }();
    (void)prepared;
    std::error_code ec;
    fs::remove_all(ScratchPath(), ec);
    fs::create_directories(ScratchPath(), ec);
    return ScratchPath();
}

fs::path WriteScratchFile(std::string_view name, std::string_view bytes) {
    const fs::path file = FreshScratchFolder() / name;
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file;
}

}  // namespace story_fuzz
