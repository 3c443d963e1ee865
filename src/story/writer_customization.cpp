// The growing panel beside a writer.
#include "story/writer_customization.h"

#include "engine/animator.h"
#include "engine/game_object.h"
#include "flowchart/writer.h"

namespace game {

// The two connections are left out because the callbacks behind them capture the original's
// `this`; the copy makes its own in Start. The counters are copied too, so a copy carries on from
// the original's count and growth.
WriterCustomization::WriterCustomization(const WriterCustomization& other)
    : engine::Cloneable<WriterCustomization>(other),
      totalCount(other.totalCount),
      storedCount(other.storedCount),
      sizeChangeWhen(other.sizeChangeWhen),
      sizeChange(other.sizeChange),
      myWriter(other.myWriter),
      panelRect(other.panelRect),
      animator(other.animator) {}

void WriterCustomization::OnCloned(const engine::CloneMap& map) {
    map.Remap(myWriter);
    map.Remap(panelRect);
    map.Remap(animator);
}

void WriterCustomization::Awake() { myWriter = gameObject().GetComponent<flowchart::Writer>(); }

void WriterCustomization::Start() {
    stateConnection_ = flowchart::Writer::onWriterState.Subscribe([this](flowchart::Writer&, flowchart::WriterState state) {
        if (state != flowchart::WriterState::Start) return;
        if (auto* a = animator.Get()) a->SetTrigger("Open");
    });
    // The counter is tested after it is raised, so with sizeChangeWhen at 10 the eleventh glyph
    // grows the panel and counting restarts at 0.
    glyphConnection_ = flowchart::Writer::onGlyph.Subscribe([this](flowchart::Writer& writer) {
        if (&writer != myWriter.Get()) return;
        if (++totalCount <= sizeChangeWhen) return;
        totalCount = 0;
        ++storedCount;
        // The height is worked out anew from storedCount, not added to the panel's current one:
        // the first step gives 300 + 1 * 20 = 320.
        if (auto* panel = panelRect.Get())
            panel->Rect().sizeDelta = {kPanelWidth, kPanelBaseHeight + static_cast<float>(storedCount * sizeChange)};
    });
}

}  // namespace game
