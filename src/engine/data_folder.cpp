// The data folder's start-up check.
#include "engine/data_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include <fmt/format.h>

namespace engine {

// The tests build on each other: make the folder if it is absent, reject a path that is no folder,
// then create, write and delete a probe file. The first failure ends the check and becomes the
// returned text.
std::optional<std::string> DataFolderProblem(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (!fs::exists(folder, error)) {
        fs::create_directories(folder, error);
        if (error) return fmt::format("the data folder {} cannot be created: {}", folder.string(), error.message());
    }
    if (!fs::is_directory(folder, error))
        return fmt::format("the data folder {} is not a folder (a file stands in its place)", folder.string());
    const fs::path probe = folder / fmt::format(".write-check-{}", ::getpid());
    // O_EXCL turns an existing file of that name into an error, so the unlink below removes only a
    // file created here.
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return fmt::format("the data folder {} cannot be written: {}", folder.string(), std::strerror(errno));
    const bool wrote = ::write(fd, "ok", 2) == 2;
    // Saved at once, because close and unlink may overwrite errno.
    const int writeErrno = errno;
    ::close(fd);
    ::unlink(probe.c_str());
    if (!wrote)
        return fmt::format("the data folder {} cannot be written: {}", folder.string(), std::strerror(writeErrno));
    return std::nullopt;
}

}  // namespace engine
