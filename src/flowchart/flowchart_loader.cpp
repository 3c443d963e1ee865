/*
 * Builds flowchart content from a JSON tree in ordered passes. Variables come first, then a named
 * but empty block for each usable entry, then the handlers and commands, whose readers call back
 * into the loader to look up references by name. Missing ids are filled in and the commands
 * validated once the blocks are complete. The passes share the name tables, the file-order lists
 * and one error list, and whether that list is empty decides if the result carries content. The
 * resolver at the end looks up scene objects through an index built on first use.
 */
#include "flowchart/flowchart_loader.h"

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/files.h"
#include "engine/json_doc.h"
#include "engine/json_record.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "flowchart/literal.h"

namespace flowchart {

namespace {

using Json = engine::json::Node;

constexpr int kFormatVersion = 1;

std::string Join(const std::vector<std::string_view>& names) {
    std::string out;
    for (auto name : names) {
        if (!out.empty()) out += ", ";
        out += name;
    }
    return out;
}

// One instance serves one read, because Run moves the errors and content out of it. The registry
// and options are held by reference and must outlive it, while the source name is copied. It
// passes itself to the registered types' read functions as their RefResolver.
class Loader final : public RefResolver {
public:
    Loader(std::string_view source, const CommandRegistry& registry, const LoadOptions& options)
        : source_(source), registry_(registry), options_(options) {}

    FlowchartLoadResult Run(std::string_view text);
    FlowchartLoadResult Run(const Json& root);

    void Resolve(BlockRef& ref, const std::string& path) override;
    void Resolve(VariableRef& ref, std::optional<VariableType> expected, const std::string& path) override;
    void Resolve(ObjectRef& ref, const std::string& path) override;

private:
    // An empty path stands for the root and is printed as "/". With source "a.json", a mistake at
    // "/version" becomes "a.json: /version: ...".
    void Error(std::string_view path, std::string_view message) {
        errors_.push_back(fmt::format("{}: {}: {}", source_, path.empty() ? "/" : path, message));
    }
    // These readers were given the path themselves, so just the source goes in front of their
    // messages.
    void AddReadErrors(const engine::json::ReadResult& result) {
        for (const auto& e : result.errors) errors_.push_back(fmt::format("{}: {}", source_, e));
    }
    // Reports the keys of `object` that are not in `known`.
    void CheckKeys(const Json& object, const std::string& path, const std::vector<std::string_view>& known,
                   std::string_view what);
    // Reports the keys of a command or handler object that its registered type does not read.
    template <class Base>
    void CheckTypeKeys(const Json& object, const std::string& path, const RegisteredType<Base>& type,
                       std::string_view kind, std::string_view typeName, bool hasItemId);
    const Json* Member(const Json& object, const char* key, const std::string& path,
                                 bool (Json::*is)() const noexcept, std::string_view expected);

    void ReadVariables(const Json& list);
    void ReadVariable(const Json& j, const std::string& path);
    void DeclareBlocks(const Json& list);
    void ReadBlock(const Json& j, Block& block, const std::string& path, std::size_t blockIndex);
    void ReadHandler(const Json& j, Block& block, const std::string& path);
    void ReadCommand(const Json& j, Block& block, std::string& path, std::size_t blockIndex,
                     std::size_t commandIndex);
    std::string CommandPath(std::size_t k) const {
        return fmt::format("/blocks/{}/commands/{}", commandPlaces_[k].first, commandPlaces_[k].second);
    }
    // The id of a command or block, when it is whole, from 0 and not taken by another.
    std::optional<int> ClaimItemId(const Json& id, const std::string& path);
    void AssignItemIds();
    void CheckBlocks();

    std::string source_;
    const CommandRegistry& registry_;
    const LoadOptions& options_;
    std::vector<std::string> errors_;
    FlowchartContent content_;
    std::unordered_map<std::string, Block*> blocks_;
    std::unordered_map<std::string, Variable*> variables_;
    std::vector<Block*> blockOrder_;           // parallel to the "blocks" array; null for a refused entry
    std::vector<std::pair<std::size_t, std::size_t>> commandPlaces_;  // block and command index in the file
    std::vector<Command*> commandOrder_;
    std::map<int, std::string> itemIds_;  // the ids given in the file, with the path of their owner
};

// Null means either that the key is absent, which is no error here, or that its value has the
// wrong type, which is recorded here. Callers that require the key test contains() afterwards, so
// a wrong type is not reported a second time as a missing key.
const Json* Loader::Member(const Json& object, const char* key, const std::string& path,
                                     bool (Json::*is)() const noexcept, std::string_view expected) {
    auto it = object.find(key);
    if (it == object.end()) return nullptr;
    if (!((*it).*is)()) {
        Error(path + "/" + key, fmt::format("expected {}, got {}", expected, it->type_name()));
        return nullptr;
    }
    return &*it;
}

// An unknown key is recorded and reading goes on, so a misspelt optional field is reported instead
// of being silently ignored.
void Loader::CheckKeys(const Json& object, const std::string& path,
                       const std::vector<std::string_view>& known, std::string_view what) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (std::find(known.begin(), known.end(), it.key()) != known.end()) continue;
        Error(path + "/" + std::string(it.key()), fmt::format("{} has no field \"{}\" (its fields: {})", what, it.key(), Join(known)));
    }
}

// "type" is accepted on commands and handlers alike, "itemId" just where hasItemId is set. Both
// are handled by the loader, so they are tested apart from the type's own fields.
template <class Base>
void Loader::CheckTypeKeys(const Json& object, const std::string& path, const RegisteredType<Base>& type,
                           std::string_view kind, std::string_view typeName, bool hasItemId) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string_view key = it.key();
        if (key == "type" || (hasItemId && key == "itemId") || type.HasField(key)) continue;
        // The list of fields is put together only once an unknown key turns up. A command type
        // with the one field "delay" would show "type, itemId, delay".
        std::vector<std::string_view> known{"type"};
        if (hasItemId) known.push_back("itemId");
        for (const auto& f : type.fieldNames) known.push_back(f);
        Error(path + "/" + std::string(key), fmt::format("{} {} has no field \"{}\" (its fields: {})", kind, typeName, key, Join(known)));
    }
}

FlowchartLoadResult Loader::Run(std::string_view text) {
    engine::json::Document document;
    const auto parsed = engine::json::Document::Parse(text, document);
    // Without a tree there is nothing further to check, so the parser's errors are the whole
    // result, and ok keeps its default of false.
    if (!parsed) {
        for (const auto& e : parsed.errors) errors_.push_back(fmt::format("{}: {}", source_, e));
        FlowchartLoadResult result;
        result.errors = std::move(errors_);
        return result;
    }
    return Run(document.Root());
}

// The order of the steps matters: each later one looks up what an earlier one has stored. A
// mistake in one step does not stop the next, so a single run reports as many as it can.
FlowchartLoadResult Loader::Run(const Json& root) {
    if (!root.is_object()) {
        Error("", fmt::format("expected an object with \"variables\" and \"blocks\", got {}", root.type_name()));
    } else {
        CheckKeys(root, "", {"version", "localizationId", "description", "variables", "blocks"}, "A flowchart");
        // A file without a version is accepted. A different version is recorded, but the rest is
        // still read and checked under the current format.
        if (const auto* version = Member(root, "version", "", &Json::is_number_integer, "integer")) {
            if (version->get<long long>() != kFormatVersion)
                Error("/version", fmt::format("this game reads format version {}, the file is version {}", kFormatVersion,
                                              version->dump()));
        }
        if (const auto* id = Member(root, "localizationId", "", &Json::is_string, "string"))
            content_.localizationId = id->Text();
        if (const auto* d = Member(root, "description", "", &Json::is_string, "string"))
            content_.description = d->Text();
        // Variables must be in place before any command is read, as Resolve looks them up at that
        // moment and would report them as undeclared.
        if (const auto* vars = Member(root, "variables", "", &Json::is_array, "array")) ReadVariables(*vars);
        if (const auto* blocks = Member(root, "blocks", "", &Json::is_array, "array")) {
            // Every usable name is declared before any block is filled, so a command in block 0
            // can refer to block 3.
            DeclareBlocks(*blocks);
            // A refused entry has a null slot and is skipped whole, so mistakes inside its
            // commands do not show until the entry itself is accepted.
            for (std::size_t i = 0; i < blocks->size(); ++i)
                if (Block* block = blockOrder_[i]) ReadBlock((*blocks)[i], *block, fmt::format("/blocks/{}", i), i);
            // Free ids can be chosen only when the highest given one is known, which takes all the
            // blocks.
            AssignItemIds();
            // Validation waits until the blocks are filled because a command may look at its
            // neighbours: a Jump searches its block for a Label that can stand after it.
            CheckBlocks();
        }
    }
    FlowchartLoadResult result;
    result.errors = std::move(errors_);
    result.ok = result.errors.empty();
    // Blocks and variables are held through unique_ptr, so moving the content leaves them at the
    // same addresses and the pointers in resolved references stay valid. Refused content is
    // dropped together with the loader.
    if (result.ok) result.content = std::move(content_);
    return result;
}

// ---------------------------------------------------------------- variables

void Loader::ReadVariables(const Json& list) {
    variables_.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) ReadVariable(list[i], fmt::format("/variables/{}", i));
}

// A variable is stored only if its key, type and uniqueness hold. One that is refused is missing
// from variables_, so references to it are reported too, and one mistake can give several lines.
void Loader::ReadVariable(const Json& j, const std::string& path) {
    if (!j.is_object()) {
        Error(path, fmt::format("expected a variable object, got {}", j.type_name()));
        return;
    }
    CheckKeys(j, path, {"key", "type", "value", "scope"}, "A variable");
    const auto* key = Member(j, "key", path, &Json::is_string, "string");
    const auto* typeName = Member(j, "type", path, &Json::is_string, "string");
    if (!key || key->Text().empty()) {
        // A key of the wrong type was already recorded by Member. What remains is an absent key or
        // an empty one, each with its own message.
        if (!j.contains("key")) Error(path, "a variable needs a \"key\"");
        else if (key) Error(path + "/key", "the key must not be empty");
        return;
    }
    if (!typeName) {
        if (!j.contains("type")) Error(path, "a variable needs a \"type\"");
        return;
    }
    const std::string name(key->Text());
    const auto type = engine::json::EnumFromName<VariableType>(typeName->Text());
    if (!type) {
        std::vector<std::string_view> names;
        for (const auto& [v, n] : engine::json::EnumNames<VariableType>::values) names.push_back(n);
        Error(path + "/type", fmt::format("unknown type \"{}\" (types: {})", typeName->Text(), Join(names)));
        return;
    }
    // Stays Private when the file gives no scope. A scope that cannot be read is recorded, and the
    // rest of the variable is still checked.
    VariableScope scope = VariableScope::Private;
    if (auto it = j.find("scope"); it != j.end()) {
        const auto read = engine::json::FromJson(*it, scope, path + "/scope");
        AddReadErrors(read);
    }
    auto variable = std::make_unique<Variable>(name, *type, scope);
    if (auto it = j.find("value"); it != j.end()) {
        Literal literal;
        std::string error;
        std::optional<VariableValue> value;
        // The JSON is first read as a Literal and then converted to the declared type. If either
        // step fails, value stays empty and the message in error is reported.
        if (engine::json::Codec<Literal>::FromJson(*it, literal, error)) value = ConvertLiteral(literal, *type, error);
        if (!value) {
            Error(path + "/value", error);
        } else {
            // A reference with an empty name means no object, so it is left without a target and
            // without an error.
            if (auto* ref = std::get_if<ObjectRef>(&*value); ref && !ref->name.empty()) {
                const bool asset = *type == VariableType::Sprite || *type == VariableType::Sound;
                engine::Object* target = nullptr;
                // Sprites and sounds go through findAsset, other references through findObject.
                // Either callback may be unset, and calling an empty std::function throws, so the
                // one needed is tested first. When it is unset the name is kept with a null
                // target.
                bool canResolve = asset ? static_cast<bool>(options_.findAsset) : static_cast<bool>(options_.findObject);
                if (canResolve) {
                    target = asset ? options_.findAsset(*type, ref->name) : options_.findObject(ref->name);
                    if (!target)
                        Error(path + "/value", fmt::format("there is no {} named \"{}\"",
                                                           asset ? "asset" : "scene object", ref->name));
                }
                ref->target = target;
            }
            variable->SetValue(std::move(*value));
        }
    }
    // Tested last, so that mistakes in the value of a repeated variable are reported as well. The
    // first declaration stays in force.
    if (variables_.count(name)) {
        Error(path + "/key", fmt::format("the variable \"{}\" is declared twice", name));
        return;
    }
    // The table keeps a plain pointer, taken before ownership moves to the content. The variable
    // lives on the heap, so the pointer holds while the vector grows.
    variables_.emplace(name, variable.get());
    content_.variables.push_back(std::move(variable));
}

// ---------------------------------------------------------------- blocks

void Loader::DeclareBlocks(const Json& list) {
    // One slot per file entry, null until the entry is accepted. If the second of three entries
    // has no name, blockOrder_ holds A, null, C while the content holds just A and C, and index 2
    // still leads to "/blocks/2".
    blockOrder_.assign(list.size(), nullptr);
    blocks_.reserve(list.size());
    content_.blocks.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string path = fmt::format("/blocks/{}", i);
        const auto& j = list[i];
        if (!j.is_object()) {
            Error(path, fmt::format("expected a block object, got {}", j.type_name()));
            continue;
        }
        const auto* name = Member(j, "name", path, &Json::is_string, "string");
        if (!name || name->Text().empty()) {
            if (!j.contains("name")) Error(path, "a block needs a \"name\"");
            else if (name) Error(path + "/name", "the name must not be empty");
            continue;
        }
        const std::string blockName(name->Text());
        // The first block of a name wins. The later entry keeps its null slot, so its commands are
        // not added to the first one.
        if (blocks_.count(blockName)) {
            Error(path + "/name", fmt::format("the block \"{}\" is declared twice", blockName));
            continue;
        }
        content_.blocks.push_back(std::make_unique<Block>(blockName));
        Block* block = content_.blocks.back().get();
        blocks_.emplace(blockName, block);
        blockOrder_[i] = block;
    }
}

void Loader::ReadBlock(const Json& j, Block& block, const std::string& path, std::size_t blockIndex) {
    CheckKeys(j, path, {"name", "itemId", "description", "eventHandler", "commands"}, "A block");
    // The block claims its id before its commands claim theirs. If a block and a command inside it
    // both give 4, the error falls on the command.
    if (const auto* id = Member(j, "itemId", path, &Json::is_number_integer, "integer")) {
        if (const auto value = ClaimItemId(*id, path + "/itemId")) block.SetItemId(*value);
    }
    if (const auto* d = Member(j, "description", path, &Json::is_string, "string"))
        block.description = d->Text();
    // Looked up without Member because null is allowed here and means the same as no handler.
    if (auto it = j.find("eventHandler"); it != j.end() && !it->is_null()) ReadHandler(*it, block, path + "/eventHandler");
    if (const auto* commands = Member(j, "commands", path, &Json::is_array, "array")) {
        std::string commandPath = path + "/commands/";
        // One buffer serves all the commands. For block 2 the prefix "/blocks/2/commands/" is 19
        // characters long, and cutting back to it before each index stops "0" and "1" from running
        // together as "01".
        const std::size_t mark = commandPath.size();
        for (std::size_t i = 0; i < commands->size(); ++i) {
            commandPath.resize(mark);
            commandPath += std::to_string(i);
            ReadCommand((*commands)[i], block, commandPath, blockIndex, i);
        }
    }
}

void Loader::ReadHandler(const Json& j, Block& block, const std::string& path) {
    if (!j.is_object()) {
        Error(path, fmt::format("expected an event handler object, got {}", j.type_name()));
        return;
    }
    const auto* typeName = Member(j, "type", path, &Json::is_string, "string");
    if (!typeName) {
        if (!j.contains("type")) Error(path, "an event handler needs a \"type\"");
        return;
    }
    const auto* type = registry_.FindEventHandler(typeName->Text());
    if (!type) {
        Error(path + "/type", fmt::format("unknown event handler type \"{}\" (types: {})", typeName->Text(),
                                          fmt::join(registry_.EventHandlerTypeNames(), ", ")));
        return;
    }
    // Handlers carry no item id, so an "itemId" here is reported as an unknown field unless the
    // type itself has one.
    CheckTypeKeys(j, path, *type, "Event handler", typeName->Text(), false);
    auto handler = type->create();
    // The read function takes a path buffer it may change, so it gets a copy of the constant path.
    std::string refPath = path;
    AddReadErrors(type->read(j, *handler, refPath, *this));
    // The handler is attached even when some of its fields failed to read, since the recorded
    // errors already refuse the content.
    block.SetEventHandler(std::move(handler));
}

// `path` is a buffer the reading of references may extend; it is as it was on return.
void Loader::ReadCommand(const Json& j, Block& block, std::string& path, std::size_t blockIndex,
                         std::size_t commandIndex) {
    if (!j.is_object()) {
        Error(path, fmt::format("expected a command object, got {}", j.type_name()));
        return;
    }
    const auto* typeName = Member(j, "type", path, &Json::is_string, "string");
    if (!typeName) {
        if (!j.contains("type")) Error(path, "a command needs a \"type\"");
        return;
    }
    const std::string_view name = typeName->Text();
    const auto* type = registry_.FindCommand(name);
    if (!type) {
        Error(path + "/type", fmt::format("unknown command type \"{}\"", name));
        return;
    }
    // Unknown keys do not stop the command from being read, so bad fields and bad references are
    // reported in the same run.
    CheckTypeKeys(j, path, *type, "Command", name, true);
    auto command = type->create();
    // The command has not joined its block yet. Checks that need its neighbours belong in
    // Validate, which runs later.
    AddReadErrors(type->read(j, *command, path, *this));
    if (const auto* id = Member(j, "itemId", path, &Json::is_number_integer, "integer")) {
        if (const auto value = ClaimItemId(*id, path + "/itemId")) command->SetItemId(*value);
    }
    // This list and commandPlaces_ grow together, so one index k serves both. If command 0 of
    // block 0 is refused, command 1 gets k = 0 with the place {0, 1}, and its errors still show
    // the index from the file.
    commandOrder_.push_back(&block.AddCommand(std::move(command)));
    commandPlaces_.emplace_back(blockIndex, commandIndex);
}

// Commands and blocks draw on one set of ids, so a command cannot share an id with a block either.
std::optional<int> Loader::ClaimItemId(const Json& id, const std::string& path) {
    const long long value = id.get<long long>();
    // The range is tested on the wide value before it is narrowed: 2147483648 is refused here
    // instead of wrapping to a negative int.
    if (value < 0 || value > std::numeric_limits<int>::max()) {
        Error(path, "must be a whole number from 0");
        return std::nullopt;
    }
    // emplace leaves an existing entry alone, so on a clash the iterator gives the path of the
    // first owner for the message.
    const auto [it, fresh] = itemIds_.emplace(static_cast<int>(value), path);
    if (!fresh) {
        Error(path, fmt::format("item id {} is used by another command or block ({}); ids must be unique", value,
                                it->second));
        return std::nullopt;
    }
    return static_cast<int>(value);
}

// Commands without an id get the next free ones after the highest given, in file order, then
// blocks without one. Such ids move when the content is edited: `storyctl ids` writes them into
// the content, so that saves and localisation keep naming the same command.
void Loader::AssignItemIds() {
    // The map is sorted, so its last key is the highest id given. With 3 and 7 in the file, two
    // commands and a block without ids get 8, 9 and 10; the gaps below 7 stay unused.
    int next = itemIds_.empty() ? 0 : itemIds_.rbegin()->first + 1;
    for (Command* c : commandOrder_)
        if (c->ItemId() < 0) c->SetItemId(next++);
    for (Block* b : blockOrder_)
        if (b && b->ItemId() < 0) b->SetItemId(next++);
}

// Checks the structure of each block first, then lets each command validate itself. Both kinds of
// problem end up in errors_ under the path the file uses.
void Loader::CheckBlocks() {
    // Turns a field name reported by a command into a full path. For the command at {0, 3} and the
    // field "delay" that is "/blocks/0/commands/3/delay"; an empty field points at the command
    // itself.
    struct Check final : CommandCheck {
        Loader* loader = nullptr;
        std::size_t command = 0;
        void Error(std::string_view field, std::string_view message) override {
            std::string path = loader->CommandPath(command);
            if (!field.empty()) path.append("/").append(field);
            loader->Error(path, message);
        }
    };
    for (std::size_t i = 0; i < blockOrder_.size(); ++i) {
        const Block* block = blockOrder_[i];
        if (!block) continue;
        for (const auto& e : block->CheckStructure()) {
            // A refused command leaves no gap in the block: find the file's path by the command.
            const Command* c = block->CommandAt(e.commandIndex);
            // The position in commandOrder_ is also the position in commandPlaces_, which gives
            // the file's index. A problem that matches no known command is reported on the block.
            auto it = std::find(commandOrder_.begin(), commandOrder_.end(), c);
            Error(it == commandOrder_.end() ? fmt::format("/blocks/{}", i)
                                            : CommandPath(static_cast<std::size_t>(it - commandOrder_.begin())),
                  e.message);
        }
    }
    for (std::size_t k = 0; k < commandOrder_.size(); ++k) {
        Check check;
        check.loader = this;
        check.command = k;
        commandOrder_[k]->Validate(check);
    }
}

// ---------------------------------------------------------------- references

void Loader::Resolve(BlockRef& ref, const std::string& path) {
    if (ref.name.empty()) return;
    auto it = blocks_.find(ref.name);
    if (it == blocks_.end()) {
        Error(path, fmt::format("there is no block named \"{}\"", ref.name));
        return;
    }
    ref.block = it->second;
}

// Without an expected type any declared variable will do. On a mismatch the reference stays unset
// and the error names both types.
void Loader::Resolve(VariableRef& ref, std::optional<VariableType> expected, const std::string& path) {
    if (ref.key.empty()) return;
    auto it = variables_.find(ref.key);
    if (it == variables_.end()) {
        Error(path, fmt::format("there is no variable \"{}\"; declare it under /variables", ref.key));
        return;
    }
    if (expected && it->second->Type() != *expected) {
        Error(path, fmt::format("variable \"{}\" is a {}, expected a {}", ref.key, VariableTypeName(it->second->Type()),
                                VariableTypeName(*expected)));
        return;
    }
    ref.variable = it->second;
}

// Asks findObject alone; findAsset is used just for the values of variables.
void Loader::Resolve(ObjectRef& ref, const std::string& path) {
    if (ref.name.empty() || !options_.findObject) return;
    engine::Object* target = options_.findObject(ref.name);
    if (!target) {
        Error(path, fmt::format("there is no scene object named \"{}\"", ref.name));
        return;
    }
    ref.target = target;
}

}  // namespace

// The loader is a temporary that lasts until the result is returned, so the registry and options
// are needed no longer than this call.
FlowchartLoadResult ReadFlowchart(std::string_view text, std::string_view sourceName, const CommandRegistry& registry,
                                  const LoadOptions& options) {
    return Loader(sourceName, registry, options).Run(text);
}

// Skips the parsing step and reads the caller's tree, with the same checks and the same form of
// errors.
FlowchartLoadResult ReadFlowchart(const engine::json::Document& document, std::string_view sourceName,
                                  const CommandRegistry& registry, const LoadOptions& options) {
    return Loader(sourceName, registry, options).Run(document.Root());
}

FlowchartLoadResult ReadFlowchartFile(const std::filesystem::path& file, const CommandRegistry& registry,
                                      const LoadOptions& options) {
    const auto text = engine::ReadText(file);
    if (!text) {
        FlowchartLoadResult result;
        // An unreadable file gives a failed result like any other mistake, so callers have one
        // form of failure to handle.
        result.errors.push_back(fmt::format("{}: the file cannot be read", file.string()));
        return result;
    }
    return ReadFlowchart(*text, file.string(), registry, options);
}

bool LoadFlowchart(Flowchart& flowchart, const std::filesystem::path& file, const CommandRegistry& registry,
                   const LoadOptions& options) {
    FlowchartLoadResult result = ReadFlowchartFile(file, registry, options);
    if (!result.ok) {
        for (const auto& e : result.errors) engine::log::Error(e);
        // The closing line counts the mistakes, with the plural fitted to the number: "(1
        // problem)" but "(3 problems)".
        engine::log::Error(fmt::format("{}: the flowchart is refused ({} problem{})", file.string(), result.errors.size(),
                                       result.errors.size() == 1 ? "" : "s"));
        return false;
    }
    // The flowchart is first touched here, after the whole file has passed, which is why a refused
    // file leaves it unchanged.
    flowchart.SetObjectResolver(options.findObject);
    flowchart.SetContent(std::move(result.content));
    return true;
}

namespace {

// Together with std::equal_to<>, is_transparent lets the map be searched by string_view without
// building a std::string for each lookup.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

// Every object of a scene by name, the first in depth-first order as FindDeep finds it.
struct SceneNameIndex {
    // A flag of its own, because a scene without objects would leave the map empty and be walked
    // again on each lookup.
    bool built = false;
    std::unordered_map<std::string, engine::Weak<engine::GameObject>, NameHash, std::equal_to<>> byName;

    void Add(engine::GameObject& object) {
        // An object about to be destroyed is left out with everything below it.
        if (object.PendingDestroy()) return;
        // try_emplace keeps the first object of a name, and a parent is added before its children,
        // which gives the depth-first order.
        byName.try_emplace(object.name(), &object);
        for (const auto& child : object.Children()) Add(*child);
    }
};

}  // namespace

ObjectResolver SceneObjectResolver(engine::Scene& scene) {
    // A chapter names hundreds of objects as it loads: one walk of the tree on the first lookup
    // serves them all. A name the walk did not see, or whose object has gone or been renamed
    // since, is searched for in the tree as it is now.
    auto index = std::make_shared<SceneNameIndex>();
    // Copies of the resolver share one index through the shared_ptr. The scene is held by plain
    // pointer and must outlive them, also after loading, since LoadFlowchart passes the resolver
    // on to the flowchart.
    return [scene = &scene, index](std::string_view name) -> engine::Object* {
        if (!index->built) {
            for (const auto& root : scene->RootObjects()) index->Add(*root);
            index->built = true;
        }
        if (auto it = index->byName.find(name); it != index->byName.end()) {
            engine::GameObject* object = it->second.Get();
            // The entry may be out of date, so the object must still exist, not be on its way out
            // and still bear this name. Otherwise the live search below decides.
            if (object && !object->PendingDestroy() && object->name() == name) return object;
        }
        return scene->FindDeep(name);
    };
}

}  // namespace flowchart
