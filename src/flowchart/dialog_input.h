// Owns the turning of taps and keys into next-line requests for the say dialogue it sits beside.
#pragma once

namespace flowchart {

/// Told of a next-line request; the dialogue input tells every one on its object and children.
class NextLineListener {
public:
    virtual ~NextLineListener() = default;
    virtual void OnNextLineEvent() = 0;
};

}  // namespace flowchart
