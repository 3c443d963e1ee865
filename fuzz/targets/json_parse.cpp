// The quick JSON reader against the library parser: whatever the quick reader accepts, the
// library must accept too, with the same value down to the kind of every number.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/json_fast_parse.h"
#include "fuzz_scratch.h"

namespace {

bool Same(const nlohmann::json& a, const nlohmann::json& b) {
    if (a.type() != b.type()) return false;
    if (a.is_object()) {
        if (a.size() != b.size()) return false;
        for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib)
            if (ia.key() != ib.key() || !Same(*ia, *ib)) return false;
        return true;
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!Same(a[i], b[i])) return false;
        return true;
    }
    if (a.is_number_float()) {
        const double x = a.get<double>(), y = b.get<double>();
        return std::memcmp(&x, &y, sizeof x) == 0;
    }
    return a == b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = story_fuzz::AsText(data, size);
    nlohmann::json quick;
    if (!engine::json::FastParse(text, quick)) return 0;
    nlohmann::json reference;
    try {
        reference = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        std::fprintf(stderr, "quick JSON reader accepted what the library refuses: %s\n", e.what());
        std::abort();
    }
    if (!Same(quick, reference)) {
        std::fprintf(stderr, "quick JSON reader and library differ:\n%s\n%s\n", quick.dump().c_str(),
                     reference.dump().c_str());
        std::abort();
    }
    return 0;
}
