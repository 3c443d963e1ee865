/*
 * Turns a draw list into one JSON text and passes it to the page. The constructor resolves sprite
 * names to URLs once; each Paint then builds the whole frame through PageFrame and Item, compares
 * it with the last text sent and calls the page only on a difference. Default or absent values are
 * mostly left out of an item, so a missing key has a meaning for the reader.
 */
#include "app/web/canvas_painter.h"

#include <emscripten.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "app/web/browser_fonts.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/sprite_library.h"

EM_JS(void, story_paint, (const char* frame, int number), { StoryPage.paint(UTF8ToString(frame), number); });

namespace app::web {
namespace {

using nlohmann::json;

// Canvas y grows upwards; the page's grows downwards.
json Box(const engine::Rect& r) {
    // The page wants the top edge, so the height is added before flipping: y 100 with height 50
    // becomes the canvas height minus 150.
    return json::array({r.x, engine::kCanvasHeight - (r.y + r.height), r.width, r.height});
}

json Rgba(const engine::Color& c) { return json::array({c.r, c.g, c.b, c.a}); }

json Item(const engine::DrawItem& item, const std::map<std::string, std::string, std::less<>>& urls) {
    json out;
    out["k"] = item.kind == engine::DrawKind::Text ? "t" : "i";
    out["r"] = Box(item.rect);
    out["c"] = Rgba(item.color);
    if (item.clipped) out["clip"] = Box(item.clip);
    if (const auto* source = item.source.Get()) out["n"] = source->name();
    // Turned counter-clockwise about the pivot, with y upwards: the page turns the other way.
    if (std::fmod(item.rotation, 360.0f) != 0)
        out["rot"] = {item.rotation, item.pivot.x, engine::kCanvasHeight - item.pivot.y};
    // Text items return early, so sprite, flip and fill keys are written only for the other kinds.
    if (item.kind == engine::DrawKind::Text) {
        out["s"] = item.textScale;
        out["text"] = item.text;
        json lines = json::array();
        for (const engine::DrawTextLine& placed : item.lines) {
            json runs = json::array();
            for (const engine::TextRun& run : placed.line.runs) {
                // Runs that are empty or only spaces draw nothing, and skipping them shifts
                // nothing because each run carries its own x.
                if (run.text.find_first_not_of(' ') == std::string::npos) continue;
                // The font string is made at 1 pixel; the real size travels apart in "size", for
                // the page to apply.
                runs.push_back({{"t", run.text},
                                {"x", run.x},
                                {"w", run.width},
                                {"size", run.style.size},
                                {"font", CssFont(run.style, 1)},
                                {"c", run.color}});
            }
            lines.push_back({{"x", placed.x}, {"b", engine::kCanvasHeight - placed.baseline}, {"runs", std::move(runs)}});
        }
        out["lines"] = std::move(lines);
        return out;
    }
    if (!item.sprite.empty()) {
        const auto url = urls.find(item.sprite);
        // A sprite without a known URL still writes "u"; an item that names no sprite has no such
        // key.
        out["u"] = url == urls.end() ? "" : url->second;
    }
    if (item.flipX) out["fx"] = true;
    if (item.flipY) out["fy"] = true;
    // A filled item at amount 1 shows whole, so it is sent like an unfilled one.
    if (item.fill.filled && item.fill.amount < 1) {
        out["fill"] = {{"m", static_cast<int>(item.fill.method)},
                       {"o", item.fill.origin},
                       {"cw", item.fill.clockwise},
                       {"a", item.fill.amount}};
    }
    return out;
}

}  // namespace

std::string PageFrame(const engine::DrawList& list, const std::map<std::string, std::string, std::less<>>& spriteUrls,
                      const std::string& sceneName) {
    json items = json::array();
    for (const engine::DrawItem& item : list.items) items.push_back(Item(item, spriteUrls));
    json out{{"bg", Rgba(list.background)}, {"scene", sceneName}, {"items", std::move(items)}};
    // The library's default objects keep their keys sorted, so equal frames give equal text, which
    // Paint's comparison needs. dump throws on text that is not valid UTF-8.
    return out.dump();
}

CanvasPainter::CanvasPainter(const engine::SpriteLibrary* sprites, std::filesystem::path contentFolder,
                             std::string urlFolder) {
    // Without a library the map stays empty and frames are still painted.
    if (!sprites) return;
    for (const std::string& name : sprites->Names()) {
        const std::filesystem::path* file = sprites->File(name);
        if (!file) continue;
        // The path below the content folder is kept, with forward slashes: /content/a/b.svg under
        // /content becomes content/a/b.svg.
        urls_[name] = urlFolder + "/" + file->lexically_relative(contentFolder).generic_string();
    }
}

void CanvasPainter::Paint(const engine::DrawList& list, const std::string& sceneName, int frame) {
    std::string next = PageFrame(list, urls_, sceneName);
    // The frame number is not part of the text, so it cannot make a still screen look changed. The
    // first frame differs from the empty start value and is sent.
    if (next == last_) return;
    last_ = std::move(next);
    story_paint(last_.c_str(), frame);
}

}  // namespace app::web
