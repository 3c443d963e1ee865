// Owns the engine's file access: the per-user data folder, whole-file reads and writes, atomic
// replacement, and setting damaged files aside. Nothing here throws: a failure returns
// false or nullopt and writes one log line naming the path and the system's reason.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The platform's per-user data folder for `appName`: $XDG_DATA_HOME/<app>, or
/// ~/.local/share/<app> when that is unset or not absolute. Created if missing. `appName` is
/// one folder name; separators in it are replaced so it cannot point elsewhere.
std::filesystem::path DefaultDataFolder(std::string_view appName);

/// The whole file, or nullopt. A missing file is a normal answer (a trace line only); any other
/// failure writes an error line.
std::optional<std::string> ReadText(const std::filesystem::path& file);

/// Writes the whole file in place (truncating it). A crash part-way can leave it half written:
/// use WriteAtomic for anything that must survive a kill.
bool WriteText(const std::filesystem::path& file, std::string_view text);

/// Replaces `file` with `text` so that, whatever happens, the file holds either its old content
/// or the new one: a uniquely named temporary beside it is written, flushed to disk and renamed
/// over the target, then the folder is flushed. On failure the old file is untouched and the
/// temporary is removed. The file keeps its permission bits.
bool WriteAtomic(const std::filesystem::path& file, std::string_view text);

/// Removes, from `folder` and the folders inside it, the temporaries of WriteAtomic calls that
/// never finished (the process was killed or the power cut mid-write): files named as WriteAtomic
/// names them whose writing process is no longer running. A temporary of a live process, and any
/// other file, is left alone. Returns how many were removed; one log line tells when any were.
int RemoveStaleTemporaries(const std::filesystem::path& folder);

/// Creates the folder and its parents. True when it exists afterwards.
bool CreateFolder(const std::filesystem::path& folder);

/// Removes a file or a folder with everything in it (links are removed, not followed). A path
/// that does not exist is success. Refuses an empty path and the root folder.
bool DeleteRecursive(const std::filesystem::path& path);

/// Renames a file that cannot be used to "<name>.damaged-<UTC YYYYMMDDTHHMMSSZ>" beside it (with
/// "-2", "-3", ... when that name is taken) and writes one error line with `reason`. Returns the
/// new path, or nullopt when the file could not be moved.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string_view reason);
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string_view reason,
                                               std::chrono::system_clock::time_point now);

/// Called with the path after each change that WriteAtomic, DeleteRecursive and MoveAside make on
/// disk, on the thread that made it. For a platform whose storage keeps a change only when told
/// to (the browser build flushes its data folder to the browser's storage). Set it before the
/// game writes; an empty function removes it.
void SetFilesChangedHook(std::function<void(const std::filesystem::path&)> hook);

/// The steps of WriteAtomic at which a test can make it fail.
enum class WriteAtomicStep { None, Open, Write, Sync, Rename };

/// Makes the next WriteAtomic call (on any thread) fail at `step` as if the system had refused,
/// for tests of the failure path. None cancels a pending failure.
void FailNextWriteAtomic(WriteAtomicStep step);

}  // namespace engine
