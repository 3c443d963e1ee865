/*
 * Writes screens and messages in one of two styles, chosen by `redraw_`. Show filters the rendered
 * screen and compares it with `shown_`; in place, Redraw then paints that text, the kept notices,
 * the reminder and the prompt as a whole. InputTaken sets `dirty_`, which makes the next Show
 * paint even an unchanged screen.
 */
#include "app/text/screen_printer.h"

#include "app/text/player_command.h"

namespace app::text {
namespace {

constexpr const char* kHome = "\x1b[H";
constexpr const char* kClearLineEnd = "\x1b[K";
constexpr const char* kClearBelow = "\x1b[J";
constexpr const char* kDim = "\x1b[2m";
constexpr const char* kPlain = "\x1b[0m";
constexpr const char* kSeparator = "----";

}  // namespace

std::string Printable(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            out += c;
        } else if (c == '\t') {
            // Bytes from 0x80 up pass unchanged, which keeps UTF-8 text whole; an escape byte
            // becomes "?", so its sequence shows as plain characters.
            out += ' ';
        } else if (byte < 0x20 || byte == 0x7f) {
            out += '?';
        } else {
            out += c;
        }
    }
    return out;
}

bool ScreenPrinter::Show(const ScreenText& screen) {
    std::string text = Printable(screen.Render());
    if (text.empty()) text = "(nothing to read yet)\n";
    if (printedAny_ && text == shown_ && !dirty_) return false;
    dirty_ = false;
    shown_ = std::move(text);
    printedAny_ = true;
    if (redraw_) {
        Redraw();
    } else {
        out_ << kSeparator << "\n" << shown_ << std::flush;
    }
    return true;
}

void ScreenPrinter::Say(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) out_ << Printable(line) << "\n";
    if (!lines.empty()) printedAny_ = true;
    out_ << std::flush;
}

void ScreenPrinter::Redraw() {
    out_ << kHome;
    std::size_t start = 0;
    // Prints only up to the last "\n", so `shown_` has to end with one, as Render's lines and the
    // placeholder in Show do.
    for (std::size_t end; (end = shown_.find('\n', start)) != std::string::npos; start = end + 1)
        out_ << shown_.substr(start, end - start) << kClearLineEnd << "\r\n";
    out_ << kClearLineEnd << "\r\n";
    for (const std::string& notice : notices_) out_ << Printable(notice) << kClearLineEnd << "\r\n";
    // Clearing below comes after the last line, to remove what a taller screen left there.
    out_ << kDim << kCommandHelp << kPlain << kClearLineEnd << "\r\n" << kClearBelow << "> " << std::flush;
}

void ScreenPrinter::Notice(const std::string& message) {
    if (redraw_) {
        notices_.push_back(message);
        // Before the first screen the notice is only kept; the first Show paints it.
        if (printedAny_) Redraw();
    } else {
        out_ << "! " << Printable(message) << "\n" << std::flush;
    }
}

void ScreenPrinter::Echo(const std::string& input) { out_ << "> " << Printable(input) << "\n" << std::flush; }

void ScreenPrinter::InputTaken() {
    notices_.clear();
    dirty_ = redraw_;  // the prompt comes back under the screen even if the screen stays the same
}

void ScreenPrinter::Finish() {
    // Moves off the "> " prompt line, where Redraw leaves the cursor.
    if (redraw_ && printedAny_) out_ << "\r\n";
    out_ << std::flush;
}

}  // namespace app::text
