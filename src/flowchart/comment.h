// The Comment command: a note for authors; it does nothing and the block moves on.
#pragma once

#include <string>
#include <tuple>

#include "engine/json_record.h"
#include "flowchart/command.h"

namespace flowchart {

class Comment : public Command {
public:
    std::string commenterName;
    std::string commentText;
    static constexpr auto Fields() {
        return std::tuple{engine::Field("commenterName", &Comment::commenterName),
                          engine::Field("commentText", &Comment::commentText)};
    }
    std::string_view TypeName() const override { return "Comment"; }
    std::string GetSummary() const override {
        return commenterName.empty() ? commentText : commenterName + ": " + commentText;
    }
    engine::Color GetButtonColor() const override { return {0.86f, 0.86f, 0.86f, 1}; }
};

}  // namespace flowchart
