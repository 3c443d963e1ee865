// Named operations a scene component offers to story content ("CharacterCustomisationDone"),
// so a command can call them by object and operation name. A component inherits this beside
// engine::Component and registers its operations, usually in Awake.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}

namespace flowchart {

class OperationTarget {
public:
    using Operation = std::function<void()>;
    virtual ~OperationTarget() = default;

    /// Offers `operation` under `name`, replacing an earlier one of that name.
    void RegisterOperation(std::string name, Operation operation);
    void UnregisterOperation(std::string_view name);
    bool HasOperation(std::string_view name) const;
    /// Runs the operation; false when there is none of that name.
    bool CallOperation(std::string_view name);
    std::vector<std::string> OperationNames() const;

    /// Runs `name` on the first component of `object` that offers it; false when none does.
    static bool CallOn(engine::GameObject& object, std::string_view name);

private:
    std::map<std::string, Operation, std::less<>> operations_;
};

}  // namespace flowchart
