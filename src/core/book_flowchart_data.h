// Owns the book save files: the record of a book's story variables ("/BookSaves/<name>.json"),
// merging a flowchart's variables into it and copying them back. It never decides when to save.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/json_record.h"

namespace flowchart {
class Flowchart;
}

namespace game {

/// One stored variable: the flowchart variable's key and its value when it was saved.
template <class V>
struct BookVariable {
    std::string key;
    V value{};

    static constexpr auto Fields() {
        return std::tuple{engine::Field("key", &BookVariable::key), engine::Field("value", &BookVariable::value)};
    }
};

using StringVar = BookVariable<std::string>;
using IntVar = BookVariable<int>;
using FloatVar = BookVariable<float>;  // single precision, as the flowchart keeps reals
using BoolVar = BookVariable<bool>;

/// The root of a book save file, keys in the file's order. Within an array an entry keeps the
/// place its key was first saved in, and a key occurs at most once.
class BookFlowchartData {
public:
    std::vector<StringVar>& StringVars() { return stringVars_; }
    const std::vector<StringVar>& StringVars() const { return stringVars_; }
    void SetStringVars(std::vector<StringVar> vars) { stringVars_ = std::move(vars); }
    std::vector<IntVar>& IntVars() { return intVars_; }
    const std::vector<IntVar>& IntVars() const { return intVars_; }
    void SetIntVars(std::vector<IntVar> vars) { intVars_ = std::move(vars); }
    std::vector<FloatVar>& FloatVars() { return floatVars_; }
    const std::vector<FloatVar>& FloatVars() const { return floatVars_; }
    void SetFloatVars(std::vector<FloatVar> vars) { floatVars_ = std::move(vars); }
    std::vector<BoolVar>& BoolVars() { return boolVars_; }
    const std::vector<BoolVar>& BoolVars() const { return boolVars_; }
    void SetBoolVars(std::vector<BoolVar> vars) { boolVars_ = std::move(vars); }

    /// The book save file of `saveFileName` (an empty record when there is none, or when it is
    /// damaged: it is then set aside if it can be) with the flowchart's variables named in `varKeys` merged in:
    /// an entry already stored is updated in place, a new key is appended, nothing is removed.
    /// Variables of other types than text, integer, real and boolean are skipped. Not written.
    static BookFlowchartData Save(const std::string& saveFileName, const std::vector<std::string>& varKeys,
                                  const flowchart::Flowchart& flowchart);
    /// The merge step of Save, on a record already read.
    static void MergeFlowchartVariables(BookFlowchartData& data, const std::vector<std::string>& varKeys,
                                        const flowchart::Flowchart& flowchart);

    /// Copies every stored value into the first flowchart variable of the same key, texts first,
    /// then integers, reals, booleans. Keys the flowchart lacks are skipped; a key whose
    /// variable has another type is skipped with a warning line.
    static void OverwriteInFlowchart(flowchart::Flowchart& flowchart, const BookFlowchartData& data);

    static constexpr auto Fields() {
        using R = BookFlowchartData;
        return std::tuple{engine::Field("stringVars", &R::stringVars_), engine::Field("intVars", &R::intVars_),
                          engine::Field("floatVars", &R::floatVars_), engine::Field("boolVars", &R::boolVars_)};
    }

private:
    std::vector<StringVar> stringVars_;
    std::vector<IntVar> intVars_;
    std::vector<FloatVar> floatVars_;
    std::vector<BoolVar> boolVars_;
};

/// The folder of the book save files: data folder + "/BookSaves". The book restart deletes it
/// whole, so every book save must live directly inside it.
std::filesystem::path BookSavesFolder(const std::filesystem::path& dataFolder);

/// The book save file of a save name: data folder + "/BookSaves/" + name + ".json". A name that
/// could point anywhere else (empty, "." or "..", a path separator, a NUL) is refused with an
/// error line naming it: nullopt.
std::optional<std::filesystem::path> BookSavePath(const std::filesystem::path& dataFolder,
                                                  std::string_view saveFileName);

/// What reading a book save file found.
enum class BookSaveRead {
    Missing,  // no file: the normal state of a book not saved yet
    Read,     // `out` holds the file
    Damaged,  // unreadable or not a book save: moved aside with an error line, `out` untouched
    Stuck,    // damaged and it could not be moved aside (error lines): it must not be written over
};
BookSaveRead ReadBookSave(const std::filesystem::path& file, BookFlowchartData& out);

/// Writes the record compact, atomically, creating the folder when it is missing.
bool WriteBookSave(const std::filesystem::path& file, const BookFlowchartData& data);

}  // namespace game
