// A read-only JSON document for content files (the chapters): every value of the file in one
// array of nodes, every text a view into the document's own copy of the file. Reading a chapter
// this way costs a handful of allocations instead of one per value. A node answers the questions
// the record readers ask of the JSON library's value type (is_object, find, get<T>, iteration
// with key()), so the same readers serve both.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/json_record.h"

namespace engine::json {

class Document;

/// One value of a Document, valid while the document lives. Members of an object keep the file's
/// order; a document never holds a key twice in one object (a file that repeats one reads as the
/// library reads it: the last value wins).
class Node {
public:
    using value_t = nlohmann::json::value_t;

    /// Walks the elements of an array or the members of an object (key() names the member).
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Node;
        using difference_type = std::ptrdiff_t;
        using pointer = const Node*;
        using reference = const Node&;

        const_iterator() = default;
        explicit const_iterator(const Node* node) : node_(node) {}
        const Node& operator*() const { return *node_; }
        const Node* operator->() const { return node_; }
        const_iterator& operator++() {
            ++node_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++node_;
            return before;
        }
        bool operator==(const const_iterator&) const = default;
        std::string_view key() const { return node_->Key(); }
        const Node& value() const { return *node_; }

    private:
        const Node* node_ = nullptr;
    };
    using iterator = const_iterator;

    value_t type() const { return kind_; }
    /// The library's names: "null", "object", "array", "string", "boolean", "number".
    const char* type_name() const;
    bool is_null() const noexcept { return kind_ == value_t::null; }
    bool is_boolean() const noexcept { return kind_ == value_t::boolean; }
    bool is_string() const noexcept { return kind_ == value_t::string; }
    bool is_array() const noexcept { return kind_ == value_t::array; }
    bool is_object() const noexcept { return kind_ == value_t::object; }
    bool is_structured() const noexcept { return is_array() || is_object(); }
    bool is_number_unsigned() const noexcept { return kind_ == value_t::number_unsigned; }
    /// True for every whole number, unsigned or not, as in the library.
    bool is_number_integer() const noexcept { return is_number_unsigned() || kind_ == value_t::number_integer; }
    bool is_number_float() const noexcept { return kind_ == value_t::number_float; }
    bool is_number() const noexcept { return is_number_integer() || is_number_float(); }

    /// Elements or members of a container; 0 for null, 1 for any other value (as in the library).
    std::size_t size() const noexcept;
    bool empty() const noexcept { return size() == 0; }
    /// The i-th element of an array (or member of an object), i < size().
    const Node& operator[](std::size_t i) const { return Children()[i]; }
    const_iterator begin() const { return const_iterator(is_structured() ? Children() : this); }
    const_iterator end() const { return const_iterator(is_structured() ? Children() + count_ : this); }
    /// The member named `key`, or end().
    const_iterator find(std::string_view key) const;
    bool contains(std::string_view key) const { return find(key) != end(); }

    /// The key of a member of an object; empty for any other node.
    std::string_view Key() const { return {key_, keyLength_}; }
    /// The text of a string; empty for any other node.
    std::string_view Text() const { return is_string() ? std::string_view(text_, count_) : std::string_view(); }

    /// The value as T: bool, any arithmetic type (numbers convert as in the library), std::string
    /// or std::string_view. A node of another kind gives T's empty value; callers check the kind.
    template <class T>
    T get() const {
        if constexpr (std::is_same_v<T, bool>) {
            return is_boolean() && boolean_;
        } else if constexpr (std::is_arithmetic_v<T>) {
            switch (kind_) {
                case value_t::number_unsigned: return static_cast<T>(unsigned_);
                case value_t::number_integer: return static_cast<T>(integer_);
                case value_t::number_float: return static_cast<T>(real_);
                default: return T{};
            }
        } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) {
            return T(Text());
        } else {
            static_assert(std::is_same_v<T, bool>, "a node reads as bool, a number or a text");
        }
    }

    /// The same value as the library's type (for messages and for readers that need it).
    nlohmann::json ToLibrary() const;
    /// Compact JSON text of the value.
    std::string dump() const { return ToLibrary().dump(); }

private:
    friend class DocumentParser;

    const Node* Children() const { return children_; }

    union {
        std::uint64_t unsigned_ = 0;
        bool boolean_;
        std::int64_t integer_;
        double real_;
        const char* text_;
        const Node* children_;     // the first child; the children follow each other
        std::size_t childIndex_;  // while parsing: the first child's place in the document
    };
    const char* key_ = nullptr;
    std::uint32_t keyLength_ = 0;
    std::uint32_t count_ = 0;  // elements or members of a container; bytes of a string
    value_t kind_ = value_t::null;
};

/// A parsed JSON text. Movable; its nodes stay where they are when it moves.
class Document {
public:
    Document();
    ~Document();
    Document(Document&&) noexcept;
    Document& operator=(Document&&) noexcept;

    /// Parses `text` into `out`. On a syntax error `out` is an empty (null) document and the
    /// error is the JSON library's own, naming the line and column.
    static ReadResult Parse(std::string_view text, Document& out);

    /// The top value; null for an empty document.
    const Node& Root() const;

private:
    friend class DocumentParser;
    std::unique_ptr<char[]> text_;  // the file's text; strings are views into it (decoded in place)
    std::vector<Node> nodes_;       // children before their parents; the root last
};

/// The library's value for a node, for a codec that only reads the library's type.
inline nlohmann::json AsLibraryJson(const Node& node) { return node.ToLibrary(); }

/// Reads a node into `out`, as FromJson does for the library's value type.
template <class T>
ReadResult FromJson(const Node& j, T& out, std::string_view basePath = {}) {
    detail::ReadContext ctx(basePath);
    detail::ReadValue(j, out, ctx);
    return std::move(ctx).Finish();
}

}  // namespace engine::json
