#include "engine/static_state.h"

#include <map>

namespace engine {
namespace {
struct Registry {
    std::map<int, std::function<void()>> resets;
    int next = 1;
};
// Function-local so that statics constructed before main can register safely.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}
}  // namespace

StaticReset::StaticReset(std::function<void()> reset) : id_(TheRegistry().next++) {
    TheRegistry().resets.emplace(id_, std::move(reset));
}

StaticReset::~StaticReset() { TheRegistry().resets.erase(id_); }

void ResetStaticState() {
    auto copy = TheRegistry().resets;
    for (auto it = copy.rbegin(); it != copy.rend(); ++it) it->second();
}

}  // namespace engine
