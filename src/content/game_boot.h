// Makes an engine ready to play the game: loads the run's content once, registers the game's
// scenes and sets the build list ("CatalogScene" first). For the front ends, tools and tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/content_records.h"
#include "engine/boot.h"
#include "engine/engine.h"

namespace game {

/// The scene of chapter `chapter` (0-based) of book `book` (0-based): "S1B<book+1>C<chapter+1>".
std::string ChapterSceneName(int book, int chapter);

/// Registers "CatalogScene" with the run's content and sets the build list: the catalogue at
/// index 0, then every chapter scene of the first story's books in order (their builders are
/// registered by the chapter scene work). Returns the content the scenes were given; problems in
/// it were logged. Load build index 0 to start the game.
std::shared_ptr<const GameContentSet> RegisterGameScenes(engine::Engine& engine, const ContentPaths& paths,
                                                         std::vector<std::string>* errors = nullptr);

/// The game as a player starts it: the engine booted on `options` (its content folder set to
/// `paths`'), the game's scenes registered and the catalogue loading. For the front ends, tools
/// and tests that boot the whole game.
std::unique_ptr<engine::Engine> BootGame(engine::BootOptions options, const ContentPaths& paths);

}  // namespace game
