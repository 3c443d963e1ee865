// Owns the sprite names of the content: which file each name stands for and its pixel size, read
// from the PNG header or the SVG's width, height or viewBox. It never decodes an image; front ends
// load the files themselves.
#pragma once

#include <filesystem>
#include <map>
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
    /// Registers one file under a name. False, with a warning, when the name is taken (the file is
    /// not registered) or its size cannot be read (it is registered with size {0, 0}).
    bool Add(const std::string& name, const std::filesystem::path& file);

    bool Has(std::string_view name) const { return sprites_.find(name) != sprites_.end(); }
    /// Pixel size; {0, 0} for an unknown name, which is logged once.
    Vec2 NativeSize(std::string_view name) const;
    /// The file of a sprite; nullptr for an unknown name, which is logged once.
    const std::filesystem::path* File(std::string_view name) const;
    /// Every registered name, sorted.
    std::vector<std::string> Names() const;

private:
    struct Entry {
        std::filesystem::path file;
        Vec2 size;
    };
    const Entry* Find(std::string_view name) const;

    std::map<std::string, Entry, std::less<>> sprites_;
    mutable std::set<std::string, std::less<>> reported_;
};

/// Reads the pixel size of a PNG (its IHDR header) or an SVG (width and height of the root
/// element, else its viewBox). False when the file is neither or says no size.
bool ReadImageSize(const std::filesystem::path& file, Vec2& size);

}  // namespace engine
