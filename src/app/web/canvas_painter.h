// Hands each frame's draw list to the page, which paints it on its canvas (sprites as the
// browser draws their SVG files, texts with the web fonts the layout measured with). It sends a
// frame only when it differs from the one before, so a still screen costs the page nothing.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "engine/ui/draw_list.h"

namespace engine {
class SpriteLibrary;
}

namespace app::web {

/// The draw list as the page reads it: JSON, canvas units with y growing downwards (the page
/// scales them to its pixels), colours as 0..1, sprites as URLs below the page, texts as runs
/// with their CSS font at the text's own size, a turned item with its angle and pivot.
std::string PageFrame(const engine::DrawList& list, const std::map<std::string, std::string, std::less<>>& spriteUrls,
                      const std::string& sceneName);

class CanvasPainter {
public:
    /// Sprite files under `contentFolder` are fetched by the page from `urlFolder` ("content").
    CanvasPainter(const engine::SpriteLibrary* sprites, std::filesystem::path contentFolder, std::string urlFolder);

    /// Sends the frame when it changed. `frame` numbers it for the page's timing marks.
    void Paint(const engine::DrawList& list, const std::string& sceneName, int frame);

private:
    std::map<std::string, std::string, std::less<>> urls_;  // sprite name -> URL
    std::string last_;
};

}  // namespace app::web
