// The ids at the end of a story script's lines: reading them onto the commands and blocks a line
// makes, in order, and the forms the decompiler and storyctl ids write them in.
#include <charconv>
#include <limits>

#include <fmt/format.h>

#include "flowchart/story_script_compiler.h"
#include "flowchart/story_script_reader.h"

namespace flowchart::script {

namespace reading {

namespace {
// The ids of a "#12,14-16" token (without its #), or nullopt with the reason.
std::optional<std::vector<int>> ReadIds(std::string_view token, std::string& error) {
    std::vector<int> ids;
    while (true) {
        const std::size_t comma = token.find(',');
        const std::string_view part = token.substr(0, comma);
        const std::size_t dash = part.find('-');
        // The whole text must be digits from_chars can use, so "12a" fails, and so does "-5",
        // which has nothing before its dash.
        auto number = [&](std::string_view text, int& out) {
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
            return !text.empty() && ec == std::errc() && end == text.data() + text.size();
        };
        int first = 0, last = 0;
        if (!number(part.substr(0, dash), first) ||
            (dash != std::string_view::npos && !number(part.substr(dash + 1), last))) {
            error = "expected ids like #12 or #12,14-16 at the line's end";
            return std::nullopt;
        }
        if (dash == std::string_view::npos) last = first;
        // A range names the commands of one line; a longer one is a typing slip.
        if (last < first || last - first >= 1000) {
            error = fmt::format("#{}: a range of ids runs upwards and names fewer than 1000 ids", part);
            return std::nullopt;
        }
        // The test comes after the push, so the last id is included and a range ending at the
        // largest int stops before id overflows. "14-16" adds 14, 15 and 16.
        for (int id = first;; ++id) {
            ids.push_back(id);
            if (id == last) break;
        }
        if (comma == std::string_view::npos) return ids;
        // A comma at the very end leaves an empty token, which the next round refuses.
        token.remove_prefix(comma + 1);
    }
}
}  // namespace

// Works once per line number: a second call hands back the line exactly as given, so callers must
// go on with the line the first call returned.
Line Compiler::TakeIds(const Line& line) {
    if (!idsTaken_.insert(line.number).second) return line;
    const std::string_view token = IdsTokenOf(line.text);
    if (token.empty()) return line;
    Line bare = line;
    bare.text = WithoutIds(line.text);
    std::string error;
    auto ids = ReadIds(token.substr(1), error);
    if (!ids) {
        Error(line, token, error);
        // The bad token is still cut off so the rest of the line can be read. With no entry in
        // lineIds_, NextId gives nothing for this line.
        return bare;
    }
    lineIds_[line.number] = {std::move(*ids), 0, At(line, token)};
    return bare;
}

// Each call uses up one id, so the order of the calls decides which command or block gets which.
// Running out is not an error here.
std::optional<int> Compiler::NextId(const Line& line) {
    const auto it = lineIds_.find(line.number);
    if (it == lineIds_.end() || it->second.next >= it->second.ids.size()) return std::nullopt;
    return it->second.ids[it->second.next++];
}

// The first line to claim an id keeps it. On false the caller must not write the id.
bool Compiler::ClaimId(int id, const Line& line) {
    const auto [it, fresh] = idLines_.emplace(id, line.number);
    if (!fresh)
        Error(line, line.text, fmt::format("the id #{} is already given on line {}; ids must be unique (storyctl ids "
                                           "gives a line without ids new ones)",
                                           id, it->second));
    return fresh;
}

void Compiler::ApplyId(Json& command, const Line& line) {
    // Taken before it is compared with the itemId field, so an id that conflicts still counts as
    // used and CheckUnusedIds does not report it again.
    const auto id = NextId(line);
    if (!id) {
        // An id given as a field (save Bakery id 3, @Wait itemId: 4) counts as given too.
        // (A taken one is dropped, so the mistake is told once, here.)
        if (const auto it = command.find("itemId"); it != command.end() && it->is_number_integer() &&
                                                    it->get<long long>() >= 0 &&
                                                    it->get<long long>() <= std::numeric_limits<int>::max())
            if (!ClaimId(it->get<int>(), line)) command.erase("itemId");
        return;
    }
    if (const auto it = command.find("itemId"); it != command.end() && *it != Json(*id)) {
        Error(line, line.text, fmt::format("the line's id #{} and its id {} differ; keep one", *id, it->dump()));
        return;
    }
    if (ClaimId(*id, line)) PutItemId(command, *id);
}

void Compiler::SetBlockId(std::size_t index, int id, const Line& line) {
    if (!ClaimId(id, line)) return;
    // The id goes right after the block's name, where chapter files keep it.
    Json& block = blocks_[index];
    // ordered_json appends new keys at the end, so the object is rebuilt to place one in the
    // middle. The block must already have its name key, since the id is written when that key is
    // passed.
    Json ordered = Json::object();
    for (auto it = block.begin(); it != block.end(); ++it) {
        ordered[it.key()] = std::move(it.value());
        if (it.key() == "name") ordered["itemId"] = id;
    }
    block = std::move(ordered);
}

// Must run after every line is read, when the next counters are final. A line ending in #5-7 that
// made two commands is reported as naming 3 ids but making 2 commands.
void Compiler::CheckUnusedIds() {
    for (const auto& [number, ids] : lineIds_)
        if (ids.next < ids.ids.size())
            Error(ids.at, fmt::format("the line names {} id{} but makes {} command{}; remove the extra ones",
                                      ids.ids.size(), ids.ids.size() == 1 ? "" : "s", ids.next,
                                      ids.next == 1 ? "" : "s"));
}

}  // namespace reading

std::string_view WithoutLineIds(std::string_view line) {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) line.remove_suffix(1);
    // The token is looked for at the line's end, so trailing blanks had to go first; they stay off
    // even when there are no ids.
    const std::string_view token = reading::IdsTokenOf(line);
    if (token.empty()) return line;
    line.remove_suffix(token.size());
    while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
    return line;
}

void PutItemId(nlohmann::ordered_json& command, int id) {
    // An existing itemId is overwritten where it stands, and a command without a type gets the id
    // at its end. Otherwise the object is rebuilt to put the id right after type.
    if (!command.is_object() || command.contains("itemId") || !command.contains("type")) {
        command["itemId"] = id;
        return;
    }
    nlohmann::ordered_json ordered = nlohmann::ordered_json::object();
    for (auto it = command.begin(); it != command.end(); ++it) {
        ordered[it.key()] = std::move(it.value());
        if (it.key() == "type") ordered["itemId"] = id;
    }
    command = std::move(ordered);
}

// Three or more consecutive ids become a range, while two stay separate: 12, 14, 15, 16, 20, 21
// gives "#12,14-16,20,21". The order of the list is kept, as it decides which command gets which
// id.
std::string IdsToken(const std::vector<int>& ids) {
    std::string out = "#";
    for (std::size_t i = 0; i < ids.size();) {
        std::size_t run = i;
        while (run + 1 < ids.size() && ids[run + 1] == ids[run] + 1) ++run;
        if (i > 0) out += ',';
        if (run - i >= 2) {
            out += fmt::format("{}-{}", ids[i], ids[run]);
            i = run + 1;
        } else {
            out += std::to_string(ids[i]);
            ++i;
        }
    }
    return out;
}

}  // namespace flowchart::script
