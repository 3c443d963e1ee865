// Tells the player, once, that their progress could not be saved (a full disk): a banner over
// every scene for a few seconds. The game keeps playing and every later save moment tries again;
// the banner shows again only after a save has worked in between. It never writes anything.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"

namespace engine {
class GameObject;
}

namespace game {

inline constexpr const char* kSaveFailureText =
    "Your progress could not be saved: the device has no room for it. The game will try again.";

class SaveFailureNotice final : public engine::Component {
public:
    engine::Weak<engine::GameObject> _root;  // the banner, hidden until a save fails
    double shownSeconds = 5;

    std::string TypeName() const override { return "SaveFailureNotice"; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnProgressFileWritten(bool written);
    engine::Connection written_;
    bool told_ = false;  // this run of failures has been told
};

}  // namespace game
