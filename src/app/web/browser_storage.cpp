#include "app/web/browser_storage.h"

#include <emscripten.h>

#include <fmt/format.h>

#include "engine/log.h"

// The page flushes the whole mounted folder (emscripten's IndexedDB file system) and answers
// through story_storage_flushed.
EM_JS(void, story_storage_flush, (), { StoryPage.storage.flush(); });

namespace app::web {
namespace {

BrowserStorage* current = nullptr;

bool Inside(const std::filesystem::path& path, const std::filesystem::path& folder) {
    const auto relative = path.lexically_normal().lexically_relative(folder.lexically_normal());
    return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

BrowserStorage::BrowserStorage(std::filesystem::path folder) : folder_(std::move(folder)) { current = this; }

BrowserStorage::~BrowserStorage() {
    if (current == this) current = nullptr;
}

BrowserStorage* BrowserStorage::Current() { return current; }

void BrowserStorage::Changed(const std::filesystem::path& path) {
    if (!Inside(path, folder_)) return;
    pending_ = true;
    if (!inFlight_ && !failing_) Start();
}

void BrowserStorage::Update(double now) {
    now_ = now;
    if (pending_ && !inFlight_ && (!failing_ || now_ >= retryAt_)) Start();
}

void BrowserStorage::Start() {
    pending_ = false;
    inFlight_ = true;
    story_storage_flush();
}

void BrowserStorage::Flushed(bool ok, std::string_view error) {
    inFlight_ = false;
    if (ok) {
        ++flushes_;
        if (failing_) engine::log::Info("The data folder is kept in the browser's storage again");
        failing_ = false;
        if (pending_) Start();  // changed while the flush was under way
        return;
    }
    ++failures_;
    // What the flush carried is not stored yet: it goes again with the next try.
    pending_ = true;
    failing_ = true;
    retryAt_ = now_ + kRetrySeconds;
    engine::log::Warning(fmt::format("Cannot keep the data folder in the browser's storage ({}); trying again in {} s",
                                     error, kRetrySeconds));
}

}  // namespace app::web

extern "C" EMSCRIPTEN_KEEPALIVE void story_storage_flushed(int ok, const char* error) {
    if (auto* storage = app::web::BrowserStorage::Current()) storage->Flushed(ok != 0, error ? error : "");
}
