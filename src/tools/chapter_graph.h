// Owns the block graph of a chapter file, read from its JSON as written (no scene needed): which
// blocks there are, which blocks call or offer which (Call, Menu and any other "...Block" field),
// where the story starts, and the Graphviz picture of it for authors.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "flowchart/command_registry.h"

namespace storyctl {

struct BlockEdge {
    std::size_t from;    // index into ChapterGraph::blocks
    std::string target;  // the block name as written
    std::string kind;    // the command type: "Call", "Menu", ...
    std::string label;   // a menu option's text, "" for others
    std::string path;    // JSON path of the field naming the target
};

struct ChapterGraph {
    struct Block {
        std::string name;
        std::string path;  // "/blocks/3"
        bool root = false;  // started without a call: event handler, start save point, or first block
    };
    std::vector<Block> blocks;
    std::vector<BlockEdge> edges;

    /// Index of the block named so, or -1.
    int Find(const std::string& name) const;
    /// For each block, whether some root leads to it through edges.
    std::vector<bool> Reached() const;
};

/// Reads the graph from a chapter file's JSON. Blocks without a name, and anything not shaped as
/// the format asks, are left out: the flowchart loader reports those. With a registry, a command
/// of a registered type names exactly the blocks its own block fields hold (nested lists of
/// options included); other commands, or all of them without one, by the "...Block" habit.
ChapterGraph ReadChapterGraph(const nlohmann::json& chapter, const flowchart::CommandRegistry* registry = nullptr);

/// The graph as Graphviz dot: blocks as boxes (roots bold, unreached grey, missing targets red),
/// calls as solid arrows, menu options as dashed arrows labelled with the option's text.
std::string ChapterGraphDot(const ChapterGraph& graph, const std::string& title);

}  // namespace storyctl
