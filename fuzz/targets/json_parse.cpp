// The quick JSON reader and the content document against the library parser: whatever they
// accept, the library must accept too, with the same value down to the kind of every number;
// and the document must refuse exactly what the library refuses.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/json_doc.h"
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

void Fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "%s:\n%s\n", what, detail.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = story_fuzz::AsText(data, size);
    nlohmann::json reference;
    bool libraryReads = true;
    try {
        reference = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception&) {
        libraryReads = false;
    }

    nlohmann::json quick;
    if (engine::json::FastParse(text, quick)) {
        if (!libraryReads) Fail("quick JSON reader accepted what the library refuses", std::string(text));
        if (!Same(quick, reference)) Fail("quick JSON reader and library differ", quick.dump() + "\n" + reference.dump());
    }

    engine::json::Document document;
    const auto read = engine::json::Document::Parse(text, document);
    const bool documentReads = static_cast<bool>(read);
    if (documentReads && !libraryReads) Fail("the content document accepted what the library refuses", std::string(text));
    // The one thing the document refuses that the library reads: nesting beyond its limit.
    if (!documentReads && libraryReads &&
        (read.errors.empty() || read.errors.front().find("deeper than 256") == std::string::npos))
        Fail("the content document refused what the library reads", std::string(text));
    if (documentReads) {
        // The library sorts members by key; the document keeps the file's order.
        const nlohmann::json converted = document.Root().ToLibrary();
        if (!Same(converted, reference))
            Fail("the content document and library differ", converted.dump() + "\n" + reference.dump());
    }
    return 0;
}
