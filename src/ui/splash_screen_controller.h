// The splash of the catalogue: a bar that fills over LoadingTime seconds, then the HUD and the
// catalogue menu. It exits once; a return from a finished chapter skips it.
#pragma once

#include <string>

#include "engine/object.h"
#include "engine/ui/image.h"
#include "ui/ui_base_handler.h"

namespace game {

class SplashScreenController final : public UIBaseHandler {
public:
    /// Nominal splash length in seconds; at least 2, or no check ever finds it reached.
    int LoadingTime = 3;
    engine::Weak<engine::Image> LoadingImage;  // the bar, a filled image
    float FillTime = 1;                         // seconds on the splash; 0 once it starts
    float fillAmount = 0;                       // the last fill written to the bar

    void EnterState() override;
    /// Hides the splash, enters the HUD and tells the catalogue menu which buttons to show.
    /// Only the first call does anything.
    void ExitState() override;
    /// Starts the count again from an empty bar.
    void Reset();
    /// The check scheduled by every frame: exits once the rounded-up time reaches LoadingTime.
    void Load();
    bool Exited() const { return exited_; }
    std::string TypeName() const override { return "SplashScreenController"; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool skipSplash_ = false;  // a chapter has just ended: read before the story list clears it
    bool exited_ = false;
};

}  // namespace game
