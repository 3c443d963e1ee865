// Events of UI controls. A control copied from a template (a cloned button) starts with no
// subscribers of its own: the template's handlers belong to the template.
#pragma once

#include "engine/event.h"

namespace engine {

template <class... Args>
class UIEvent : public Event<Args...> {
public:
    UIEvent() = default;
    UIEvent(const UIEvent&) : Event<Args...>() {}
    UIEvent& operator=(const UIEvent&) { return *this; }
};

}  // namespace engine
