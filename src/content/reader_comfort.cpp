// The reader's comfort settings, wired into the chapter scene's box, writer and menu.
#include "content/reader_comfort.h"

#include "content/chapter_scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "flowchart/writer.h"
#include "story/auto_advance.h"
#include "story/dialog_box_sizer.h"
#include "story/dialog_input_new.h"
#include "story/text_size_look.h"
#include "story/writer_animator_player.h"
#include "story/writing_pace.h"

namespace game {

void AddReaderComfort(engine::Scene& scene, engine::GameObject& canvas, const CatalogTheme& theme) {
    const CatalogTheme::Reader& reader = theme.reader;
    auto& look = canvas.AddComponent<TextSizeLook>();
    look.scales = {reader.smallTextScale, 1, reader.largeTextScale, reader.extraLargeTextScale};
    const auto text = [&look](engine::GameObject* o) {
        if (auto* t = o ? o->GetComponent<engine::Text>() : nullptr) look.AddText(*t);
    };
    if (engine::GameObject* box = scene.FindDeep(kChapterSayDialogObject)) {
        // The hidden twin the box measures its lines in takes the size with the story text.
        for (const char* name : {"StoryText", "StoryTextDummy"})
            if (engine::GameObject* o = box->Find(name))
                if (auto* t = o->GetComponent<engine::Text>()) look.AddBoxText(*t);
        text(box->Find("NamePlate/NameText"));
        look.box = box->GetComponent<WriterAnimatorPlayer>();
        look.sizer = box->GetComponent<DialogBoxSizer>();

        // The writer's pace follows the setting from the box's canvas, which stays active while
        // the box opens and closes.
        engine::GameObject* holder = box->Parent() ? box->Parent() : box;
        auto& pace = holder->AddComponent<WritingPace>();
        pace.writer = box->GetComponent<flowchart::Writer>();
        pace.slowScale = reader.slowTextSpeed;
        pace.fastScale = reader.fastTextSpeed;

        auto& advance = box->AddComponent<AutoAdvance>();
        advance.pauseSeconds = reader.autoAdvanceSeconds;
        advance.secondsPerLetter = reader.autoAdvanceSecondsPerLetter;
        if (auto* input = box->GetComponent<DialogInputNew>()) input->holdSeconds = reader.holdSeconds;
    }
    // The options, and the templates whose font a premium option copies.
    for (const char* holder : {kChapterMenuDialogObject, "OptionTemplates"})
        if (engine::GameObject* menu = scene.FindDeep(holder))
            for (const auto& child : menu->Children())
                if (child->GetComponent<engine::Button>()) {
                    text(child->Find("Label"));
                    text(child->Find("PriceBadge/PriceText"));
                }
}

}  // namespace game
