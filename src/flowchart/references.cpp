#include "flowchart/references.h"

#include "flowchart/block.h"

namespace flowchart {

BlockRef::BlockRef(Block* target) : name(target ? target->Name() : std::string()), block(target) {}

namespace detail {

bool ReadName(const nlohmann::json& j, std::string& out, std::string& error, const char* what) {
    if (j.is_null()) {
        out.clear();
        return true;
    }
    if (!j.is_string()) {
        error = std::string("expected ") + what + " (string) or null";
        return false;
    }
    out = j.get<std::string>();
    return true;
}

}  // namespace detail
}  // namespace flowchart
