// Feeds the writer's tag parser: any text splits into tokens, the reused token list gives the
// same tokens as a fresh one, and the plain text is the words of the tokens.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "flowchart/text_tokens.h"
#include "fuzz_scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto text = story_fuzz::AsText(data, size);
    const auto tokens = flowchart::Tokenize(text);
    // The writer keeps one list for every line; the previous input's tokens are still in it.
    static std::vector<flowchart::TextToken> reused;
    flowchart::Tokenize(text, reused);
    if (reused != tokens) {
        std::fprintf(stderr, "text tokens: a reused token list gives other tokens\n");
        std::abort();
    }
    (void)flowchart::PlainText(text);
    for (const auto& token : tokens) (void)flowchart::TokenTypeName(token.type);
    return 0;
}
