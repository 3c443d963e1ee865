// Something whose opacity can be read and set: canvas groups, images, texts, sprite renderers.
// Tweens and animators fade objects through it without knowing the component's type.
#pragma once

namespace engine {

class AlphaTarget {
public:
    virtual ~AlphaTarget() = default;
    virtual float Alpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
};

/// Receives named events from animation clips (e.g. "OnPanelOutAnimComplete" at a clip's end).
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    /// Returns true when the event was handled.
    virtual bool OnAnimationEvent(const char* name) = 0;
};

}  // namespace engine
