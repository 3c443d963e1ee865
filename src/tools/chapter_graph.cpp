// Reading the block graph out of chapter JSON, and writing it as dot.
#include "tools/chapter_graph.h"

#include <set>

#include <fmt/format.h>

#include "engine/json_doc.h"

namespace storyctl {
namespace {

// The size test comes first because sizes are unsigned: with a tail longer than the text the
// subtraction would wrap round to a huge offset. "targetBlock" is compared from offset 6 and
// matches "Block". Upper and lower case count as different.
bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// A field that names a block: "targetBlock", and by the same habit any other text field whose key
// ends in "Block" (numbers such as waitBeforeNextBlock are not names).
bool NamesBlock(const std::string& key, const nlohmann::json& value) {
    // The type is tested before get, which throws when a number is asked for as a string. An empty
    // name points nowhere and would otherwise become an edge to a missing block.
    return value.is_string() && !value.get<std::string>().empty() && (EndsWith(key, "Block") || key == "block");
}

// Dot wants double quotes and backslashes escaped inside quoted ids and labels.
std::string Quote(const std::string& text) {
    // A newline becomes the two characters \n and skips the plain append, so neither its own
    // backslash is doubled nor a raw line break ends up in the dot text. The text a"b comes out as
    // "a\"b", outer quotes included.
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out + "\"";
}

// Reads a command with its registered type and keeps the block names its fields hold, with the
// JSON path of each. Nothing is resolved: the loader does that, and reports what is wrong.
class BlockNameCollector final : public flowchart::RefResolver {
public:
    std::vector<std::pair<std::string, std::string>> names;  // block name, JSON path

    // The reference is only read, never filled in. A command may leave a block field empty, and
    // that gives no edge.
    void Resolve(flowchart::BlockRef& ref, const std::string& path) override {
        if (!ref.name.empty()) names.emplace_back(ref.name, path);
    }
    void Resolve(flowchart::VariableRef&, std::optional<flowchart::VariableType>, const std::string&) override {}
    void Resolve(flowchart::ObjectRef&, const std::string&) override {}
};

}  // namespace

// A linear search in file order. When two blocks share a name the first one wins, so edges to that
// name lead to the first.
int ChapterGraph::Find(const std::string& name) const {
    for (std::size_t i = 0; i < blocks.size(); ++i)
        if (blocks[i].name == name) return static_cast<int>(i);
    return -1;
}

// A depth-first walk with its own stack, started from all roots at once. A block is marked when it
// is pushed, not when it is taken off, so each index enters the stack at most once and a loop of
// calls ends. With root A and edges A to B, B to A and C to A, the result is true for A and B and
// false for C.
std::vector<bool> ChapterGraph::Reached() const {
    std::vector<bool> reached(blocks.size(), false);
    std::vector<std::size_t> todo;
    for (std::size_t i = 0; i < blocks.size(); ++i)
        if (blocks[i].root) {
            reached[i] = true;
            todo.push_back(i);
        }
    while (!todo.empty()) {
        const std::size_t at = todo.back();
        todo.pop_back();
        for (const BlockEdge& edge : edges) {
            if (edge.from != at) continue;
            const int to = Find(edge.target);
            // Find gives -1 for a target no block has, and that must be ruled out before the cast
            // to an unsigned index.
            if (to >= 0 && !reached[static_cast<std::size_t>(to)]) {
                reached[static_cast<std::size_t>(to)] = true;
                todo.push_back(static_cast<std::size_t>(to));
            }
        }
    }
    return reached;
}

ChapterGraph ReadChapterGraph(const nlohmann::json& chapter, const flowchart::CommandRegistry* registry) {
    ChapterGraph graph;
    if (!chapter.is_object()) return graph;
    auto blocks = chapter.find("blocks");
    if (blocks == chapter.end() || !blocks->is_array()) return graph;

    bool anyStartPoint = false;
    // b counts the entries of the JSON array, while index below counts the blocks kept. They drift
    // apart once an entry is skipped: if entry 0 has no name, entry 1 becomes blocks[0] but keeps
    // the path "/blocks/1".
    for (std::size_t b = 0; b < blocks->size(); ++b) {
        const nlohmann::json& block = (*blocks)[b];
        if (!block.is_object() || !block.contains("name") || !block["name"].is_string()) continue;
        ChapterGraph::Block node{block["name"].get<std::string>(), fmt::format("/blocks/{}", b), false};
        node.root = block.contains("eventHandler") && block["eventHandler"].is_object();
        // The place this node takes when it is pushed at the end of the round. The edges made
        // before that rely on nothing else being added to graph.blocks in between.
        const std::size_t index = graph.blocks.size();
        if (auto commands = block.find("commands"); commands != block.end() && commands->is_array()) {
            for (std::size_t c = 0; c < commands->size(); ++c) {
                const nlohmann::json& command = (*commands)[c];
                if (!command.is_object()) continue;
                const std::string type = command.value("type", "");
                // A start save point makes its own block a root and also switches off the
                // first-block default at the end.
                if (type == "SavePoint" && command.value("isStartPoint", false)) {
                    node.root = true;
                    anyStartPoint = true;
                }
                std::string label;
                if (type == "Menu" && command.contains("text") && command["text"].is_string())
                    label = command["text"].get<std::string>();
                const std::string commandPath = fmt::format("{}/commands/{}", node.path, c);
                // A registered command is built and read just as its type defines it, with the
                // collector standing in for the resolver. The command is dumped to text and parsed
                // again because the reader takes the engine's document type, not this library's
                // value.
                if (const auto* registered = registry ? registry->FindCommand(type) : nullptr) {
                    BlockNameCollector collector;
                    auto made = registered->create();
                    std::string path = commandPath;
                    engine::json::Document document;
                    engine::json::Document::Parse(command.dump(), document);
                    registered->read(document.Root(), *made, path, collector);
                    for (auto& [target, at] : collector.names)
                        graph.edges.push_back({index, std::move(target), type, label, std::move(at)});
                    // Without this the key search below would add the same targets a second time.
                    continue;
                }
                // Only the command's own keys are looked at here, not nested objects or lists. A
                // "targetBlock" in command 2 of block 3 gets the path
                // "/blocks/3/commands/2/targetBlock".
                for (const auto& [key, value] : command.items()) {
                    if (!NamesBlock(key, value)) continue;
                    graph.edges.push_back({index, value.get<std::string>(), type, label, commandPath + "/" + key});
                }
            }
        }
        graph.blocks.push_back(std::move(node));
    }
    // Without a start save point the story starts in the first block.
    if (!anyStartPoint && !graph.blocks.empty()) graph.blocks.front().root = true;
    return graph;
}

std::string ChapterGraphDot(const ChapterGraph& graph, const std::string& title) {
    const std::vector<bool> reached = graph.Reached();
    // Doubled braces are how fmt writes a literal brace.
    std::string out = fmt::format("digraph {} {{\n  node [shape=box, fontname=\"sans\"];\n", Quote(title));
    for (std::size_t i = 0; i < graph.blocks.size(); ++i) {
        const auto& block = graph.blocks[i];
        std::string style;
        // Roots are reached by definition, so grey is left for blocks that no root leads to.
        if (block.root) style = " [style=bold]";
        else if (!reached[i]) style = " [color=grey, fontcolor=grey]";
        out += fmt::format("  {}{};\n", Quote(block.name), style);
    }
    // The set declares each missing target once, however many edges name it, and in sorted order,
    // so the same graph gives the same text.
    std::set<std::string> missing;
    for (const BlockEdge& edge : graph.edges) {
        if (graph.Find(edge.target) < 0) missing.insert(edge.target);
    }
    for (const std::string& name : missing) out += fmt::format("  {} [color=red, fontcolor=red];\n", Quote(name));
    for (const BlockEdge& edge : graph.edges) {
        std::string attributes;
        // A plain call carries no label. A command of another type shows its type name, so that
        // its arrow can be told from a call.
        if (edge.kind == "Menu") attributes = fmt::format(" [style=dashed, label={}]", Quote(edge.label));
        else if (edge.kind != "Call") attributes = fmt::format(" [label={}]", Quote(edge.kind));
        // Nodes are identified by name, so two blocks with the same name share one box and its
        // arrows.
        out += fmt::format("  {} -> {}{};\n", Quote(graph.blocks[edge.from].name), Quote(edge.target), attributes);
    }
    out += "}\n";
    return out;
}

}  // namespace storyctl
