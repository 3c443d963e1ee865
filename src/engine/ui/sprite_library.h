// Owns the sprite names of the content: which file each name stands for and its pixel size, read
// from the PNG header or the SVG's width, height or viewBox when first asked for. It never decodes
// an image; front ends read the files' bytes through it and decode them themselves.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace engine {

class SpriteLibrary {
public:
    /// World sprites are this many pixels per world unit.
    static constexpr float kPixelsPerUnit = 100;

    SpriteLibrary() = default;
    /// Scans each folder (and its subfolders) for .png and .svg files, in order.
    explicit SpriteLibrary(const std::vector<std::filesystem::path>& folders);

    /// Registers every .png and .svg below `folder` under its file name without extension. When
    /// two files share a name, the first registered keeps it (with a warning).
    void AddFolder(const std::filesystem::path& folder);
    /// Registers one file under a name without opening it. False, with a warning, when the name
    /// is taken (the file is not registered).
    bool Add(const std::string& name, const std::filesystem::path& file);

    bool Has(std::string_view name) const { return sprites_.find(name) != sprites_.end(); }
    /// Pixel size, read from the file the first time it is asked for; {0, 0} for an unknown name
    /// (logged once) and for a file that says no size (logged once, still drawable).
    Vec2 NativeSize(std::string_view name) const;
    /// The file of a sprite; nullptr for an unknown name, which is logged once.
    const std::filesystem::path* File(std::string_view name) const;
    /// The whole file of a sprite, for a front end to decode; nullopt for an unknown name (logged
    /// once) or a file that cannot be read (logged by the file layer).
    std::optional<std::string> Bytes(std::string_view name) const;
    /// Every registered name, sorted.
    std::vector<std::string> Names() const;
    /// The sprites whose file has been opened so far (for its size or its bytes), sorted: what a
    /// start has read of the art.
    std::vector<std::string> Opened() const;

private:
    struct Entry {
        std::filesystem::path file;
        mutable std::optional<Vec2> size;  // read on the first ask
        mutable bool opened = false;
    };
    const Entry* Find(std::string_view name) const;

    std::map<std::string, Entry, std::less<>> sprites_;
    mutable std::set<std::string, std::less<>> reported_;
};

/// Reads the pixel size of a PNG (its IHDR header) or an SVG (width and height of the root
/// element, else its viewBox). False when the file is neither or says no size.
bool ReadImageSize(const std::filesystem::path& file, Vec2& size);

}  // namespace engine
