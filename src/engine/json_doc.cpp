// Recursive descent over the document's own copy of the text. A container's children are
// gathered on a stack while it is read and moved into the node array, one after the other, when
// it closes; strings with escapes are decoded in place (an escape never grows). Anything the
// reader is not sure of goes to the library parser, which gives the error or the value.
#include "engine/json_doc.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "engine/json_scan.h"

namespace engine::json {

// Turns JSON text into a Document, a flat array of nodes plus one text buffer that their strings
// and keys point into, and implements the Node queries that walk it. Document::Parse runs
// DocumentParser over a private copy of the text; when that returns false, the library's parser
// takes the text and Convert rebuilds its value in the same layout. Both routes push finished
// values on a stack, let Close move a container's children into the array, and end in Finish,
// which turns child indexes into pointers. Nodes can be walked only after that last step.
const char* Node::type_name() const {
    switch (kind_) {
        case value_t::null: return "null";
        case value_t::object: return "object";
        case value_t::array: return "array";
        case value_t::string: return "string";
        case value_t::boolean: return "boolean";
        case value_t::number_integer:
        case value_t::number_unsigned:
        case value_t::number_float: return "number";
        default: return "unknown";
    }
}

std::size_t Node::size() const noexcept {
    // Only containers use count_ as a number of children. In a string it holds the byte length, so
    // the string "abc" has size 1, not 3.
    if (is_structured()) return count_;
    return is_null() ? 0 : 1;
}

Node::const_iterator Node::find(std::string_view key) const {
    // For a node that is not an object, end() points at the node itself, as begin() does, so the
    // usual comparison with end() still reports a missing key.
    if (!is_object()) return end();
    const Node* children = Children();
    for (std::uint32_t i = 0; i < count_; ++i)
        if (children[i].Key() == key) return const_iterator(children + i);
    return end();
}

nlohmann::json Node::ToLibrary() const {
    switch (kind_) {
        case value_t::boolean: return boolean_;
        case value_t::number_unsigned: return unsigned_;
        case value_t::number_integer: return integer_;
        case value_t::number_float: return real_;
        case value_t::string: return std::string(Text());
        case value_t::array: {
            // Starting from an explicit array keeps an empty one an array; a default library value
            // would come out as null. The object case below does the same.
            nlohmann::json out = nlohmann::json::array();
            for (const Node& element : *this) out.push_back(element.ToLibrary());
            return out;
        }
        case value_t::object: {
            nlohmann::json out = nlohmann::json::object();
            // The library's default object type sorts its members by key, so the file's order is
            // lost here. The key is copied into a string because the view belongs to the document.
            for (const Node& member : *this) out[std::string(member.Key())] = member.ToLibrary();
            return out;
        }
        default: return nullptr;
    }
}

// Fills one Document and is used for a single Run or Convert. After a false result the document
// may be half filled and must be dropped, as Parse does.
class DocumentParser {
public:
    explicit DocumentParser(Document& document) : document_(document) {}

    // Reads the document's text (`size` bytes); false for anything left to the library parser.
    bool Run(std::size_t size) {
        char* begin = document_.text_.get();
        p_ = begin;
        end_ = begin + size;
        if (size >= 3 && std::memcmp(begin, "\xEF\xBB\xBF", 3) == 0) p_ += 3;  // a byte-order mark
        // A guess at the node count to avoid regrowth, for example 11 nodes for 240 bytes. A wrong
        // guess does no harm, since containers hold indexes until Finish.
        document_.nodes_.reserve(size / 24 + 1);
        SkipSpace();
        if (!Value(0)) return false;
        SkipSpace();
        // Anything but white space after the top value makes the whole text one for the library
        // parser.
        if (p_ != end_) return false;
        Finish();
        return true;
    }

    // Takes the library's value of a text this reader left to it; its texts are copied into the
    // document's own buffer. False when it nests deeper than this reader goes.
    bool Convert(const nlohmann::json& value) {
        std::size_t bytes = 0;
        // The first pass adds up the bytes of all keys and strings, so that one allocation holds
        // them and CopyText can write without a bounds check. It also refuses excessive depth,
        // which bounds the recursion of ConvertValue.
        if (!TextBytes(value, 0, bytes)) return false;
        document_.text_ = std::make_unique<char[]>(bytes + 1);
        p_ = document_.text_.get();
        end_ = p_ + bytes;
        ConvertValue(value);
        Finish();
        return true;
    }

private:
    // Counts open containers: 256 nested arrays are read, a 257th is refused. This bounds the
    // recursion, and the number is repeated in the text of kTooDeep.
    static constexpr int kMaxDepth = 256;

    void Finish() {
        auto& nodes = document_.nodes_;
        // The root is the one value no Close has moved, so it is still on the stack. It must be
        // added before the loop, because growing the array afterwards would leave the pointers
        // dangling.
        nodes.push_back(stack_.back());
        for (Node& node : nodes)
            if (node.is_structured()) node.children_ = nodes.data() + node.childIndex_;
    }

    static bool TextBytes(const nlohmann::json& value, int depth, std::size_t& bytes) {
        if (value.is_string()) bytes += value.get_ref<const std::string&>().size();
        if (!value.is_structured()) return true;
        if (depth + 1 > kMaxDepth) return false;
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (value.is_object()) bytes += it.key().size();
            if (!TextBytes(*it, depth + 1, bytes)) return false;
        }
        return true;
    }

    std::string_view CopyText(const std::string& text) {
        std::memcpy(p_, text.data(), text.size());
        const std::string_view copy(p_, text.size());
        p_ += text.size();
        return copy;
    }

    void ConvertValue(const nlohmann::json& value) {
        switch (value.type()) {
            case Node::value_t::object:
            case Node::value_t::array: {
                const std::size_t mark = stack_.size();
                for (auto it = value.begin(); it != value.end(); ++it) {
                    // The value goes first because its node is on top of the stack once it is
                    // complete, and only then is there a node to take the key. The key text
                    // therefore lies after the value's texts in the buffer.
                    ConvertValue(*it);
                    if (value.is_object()) {
                        const std::string_view key = CopyText(it.key());
                        stack_.back().key_ = key.data();
                        stack_.back().keyLength_ = static_cast<std::uint32_t>(key.size());
                    }
                }
                Close(mark, value.type());
                return;
            }
            case Node::value_t::string: {
                const std::string_view text = CopyText(value.get_ref<const std::string&>());
                Node& node = Push(Node::value_t::string);
                node.text_ = text.data();
                node.count_ = static_cast<std::uint32_t>(text.size());
                return;
            }
            case Node::value_t::boolean: Push(value.type()).boolean_ = value.get<bool>(); return;
            case Node::value_t::number_unsigned: Push(value.type()).unsigned_ = value.get<std::uint64_t>(); return;
            case Node::value_t::number_integer: Push(value.type()).integer_ = value.get<std::int64_t>(); return;
            case Node::value_t::number_float: Push(value.type()).real_ = value.get<double>(); return;
            default: Push(Node::value_t::null); return;
        }
    }

    // Moves the children gathered since `mark` into the document and pushes their container.
    void Close(std::size_t mark, Node::value_t kind) {
        const std::size_t count = stack_.size() - mark;
        auto& nodes = document_.nodes_;
        const std::size_t first = nodes.size();
        nodes.insert(nodes.end(), stack_.begin() + static_cast<std::ptrdiff_t>(mark), stack_.end());
        // The children leave the stack before the container is pushed, so the container takes
        // their place as one child of whatever encloses it.
        stack_.resize(mark);
        Node& container = Push(kind);
        container.childIndex_ = first;
        container.count_ = static_cast<std::uint32_t>(count);
    }

    void SkipSpace() { scan::SkipSpaces(p_, end_); }
    bool Word(std::string_view word) { return scan::SkipWord(p_, end_, word); }

    // The reference points into stack_ and is good only until the next Push, which may move the
    // stack.
    Node& Push(Node::value_t kind) {
        Node& node = stack_.emplace_back();
        node.kind_ = kind;
        return node;
    }

    // Reads one value and pushes its node.
    bool Value(int depth) {
        if (p_ == end_) return false;
        switch (*p_) {
            case '{': return Container(depth + 1, '}', Node::value_t::object);
            case '[': return Container(depth + 1, ']', Node::value_t::array);
            case '"': {
                std::string_view text;
                if (!String(text)) return false;
                Node& node = Push(Node::value_t::string);
                node.text_ = text.data();
                node.count_ = static_cast<std::uint32_t>(text.size());
                return true;
            }
            case 't':
                // The node is pushed before the word is checked; if the word is wrong, the whole
                // parse is given up and the stack with it.
                Push(Node::value_t::boolean).boolean_ = true;
                return Word("true");
            case 'f':
                Push(Node::value_t::boolean).boolean_ = false;
                return Word("false");
            case 'n': Push(Node::value_t::null); return Word("null");
            default: return Number();
        }
    }

    bool Container(int depth, char close, Node::value_t kind) {
        if (depth > kMaxDepth) return false;
        const bool object = kind == Node::value_t::object;
        ++p_;
        const std::size_t mark = stack_.size();
        SkipSpace();
        if (p_ != end_ && *p_ == close) {
            ++p_;
        } else {
            for (;;) {
                std::string_view key;
                if (object) {
                    if (p_ == end_ || *p_ != '"' || !String(key)) return false;
                    SkipSpace();
                    if (p_ == end_ || *p_ != ':') return false;
                    ++p_;
                    SkipSpace();
                }
                if (!Value(depth)) return false;
                if (object) {
                    // Key views stay valid while the value is read, because decoding a later
                    // string writes only within that string's own bytes.
                    stack_.back().key_ = key.data();
                    stack_.back().keyLength_ = static_cast<std::uint32_t>(key.size());
                }
                SkipSpace();
                if (p_ == end_) return false;
                if (*p_ == ',') {
                    ++p_;
                    SkipSpace();
                    continue;
                }
                if (*p_ != close) return false;
                ++p_;
                break;
            }
        }
        // This has to come before Close, while the members still lie on the stack from mark
        // onwards.
        if (object && HasRepeatedKey(mark, stack_.size() - mark)) return false;
        Close(mark, kind);
        return true;
    }

    // The library keeps the last of a repeated key; such a rare file is left to it.
    bool HasRepeatedKey(std::size_t mark, std::size_t count) {
        const Node* members = stack_.data() + mark;
        // Up to 16 members take at most 120 comparisons and no allocation. Larger objects sort
        // their keys, which brings equal ones next to each other.
        if (count <= 16) {
            for (std::size_t i = 1; i < count; ++i)
                for (std::size_t j = 0; j < i; ++j)
                    if (members[i].Key() == members[j].Key()) return true;
            return false;
        }
        // One buffer serves all objects. Nested objects have finished their own check by the time
        // the enclosing one gets here.
        keys_.clear();
        for (std::size_t i = 0; i < count; ++i) keys_.push_back(members[i].Key());
        std::sort(keys_.begin(), keys_.end());
        return std::adjacent_find(keys_.begin(), keys_.end()) != keys_.end();
    }

    bool Number() {
        scan::Number number;
        const char* p = p_;
        if (!scan::ScanNumber(p, end_, number)) return false;
        // The scanner works on a const pointer while p_ must stay writable for String, so the
        // distance is carried back instead of the pointer.
        p_ += p - p_;
        switch (number.kind) {
            case scan::Number::Kind::Unsigned:
                Push(Node::value_t::number_unsigned).unsigned_ = number.unsignedValue;
                break;
            case scan::Number::Kind::Integer: Push(Node::value_t::number_integer).integer_ = number.integerValue; break;
            case scan::Number::Kind::Real: Push(Node::value_t::number_float).real_ = number.realValue; break;
        }
        return true;
    }

    // At the opening quote. Plain text stays where it is; from the first escape on, the decoded
    // text is written over the text already read.
    bool String(std::string_view& out) {
        ++p_;
        char* const start = p_;
        char* write = nullptr;  // set at the first escape
        for (;;) {
            char* const run = p_;
            const char* scanned = p_;
            if (!scan::SkipPlainRun(scanned, end_)) return false;
            p_ += scanned - run;
            if (write) {
                // Source and target can overlap, hence memmove. In "a\nbc" the newline replaces
                // the backslash at offset 1, then bc moves from offset 3 to 2, giving four bytes.
                std::memmove(write, run, static_cast<std::size_t>(p_ - run));
                write += p_ - run;
            }
            if (p_ == end_) return false;
            const char c = *p_++;
            if (c == '"') {
                // With no escape the text ends just before the closing quote, which p_ has already
                // passed.
                const char* last = write ? write : p_ - 1;
                out = std::string_view(start, static_cast<std::size_t>(last - start));
                return true;
            }
            if (c != '\\') return false;  // a raw control character
            if (!write) write = p_ - 1;
            char bytes[4];
            const char* escape = p_;
            const std::size_t count = scan::ScanEscape(escape, end_, bytes);
            if (count == 0) return false;
            p_ += escape - p_;
            std::memcpy(write, bytes, count);
            write += count;
        }
    }

    Document& document_;
    // The read position in Run, but the write position for copied texts in Convert.
    char* p_ = nullptr;
    char* end_ = nullptr;
    std::vector<Node> stack_;
    std::vector<std::string_view> keys_;
};

Document::Document() = default;
Document::~Document() = default;
// Moving hands over the heap buffers of both members, so child pointers and text views remain
// valid. A copied node array would still point into the old one.
Document::Document(Document&&) noexcept = default;
Document& Document::operator=(Document&&) noexcept = default;

const Node& Document::Root() const {
    // Stands in for the root of a document without nodes, so that callers get a reference to a
    // null node.
    static const Node kNull{};
    return nodes_.empty() ? kNull : nodes_.back();
}

namespace {
// Starts with the path of the top value, in the form ReadContext gives its messages.
constexpr std::string_view kTooDeep = "/: the text nests deeper than 256 levels";
}  // namespace

ReadResult Document::Parse(std::string_view text, Document& out) {
    // Clearing first means every failing return leaves a null document. It also frees the old
    // text, so the input must not be a view into out.
    out = Document();
    ReadResult result;
    // Lengths and counts are stored in 32 bits. None can exceed the length of the text, so this
    // bound keeps them exact in Run.
    if (text.size() < std::numeric_limits<std::uint32_t>::max()) {
        Document document;
        document.text_ = std::make_unique<char[]>(text.size() + 1);
        if (!text.empty()) std::memcpy(document.text_.get(), text.data(), text.size());
        if (DocumentParser(document).Run(text.size())) {
            out = std::move(document);
            return result;
        }
    }
    // The library decides: it gives the error, or the value (a repeated key, a number out of
    // range, a text this reader does not take), which is then copied in.
    nlohmann::json library;
    result = json::Parse(text, library);
    if (!result) return result;
    // A fresh document, since a failed Run may have left nodes behind in the first one.
    Document document;
    if (DocumentParser(document).Convert(library)) {
        out = std::move(document);
        return result;
    }
    return ReadResult{false, {std::string(kTooDeep)}};
}

}  // namespace engine::json
