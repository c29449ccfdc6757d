//===- texts.h - Every text the two programs write
//-------------------------===//
//
// The words live in texts.def, one named line each; here they become
// constants (text::kCountPrompt, ...) and a table that the page_texts tool
// prints for the scripted tests. A {} in a text stands for a value that
// fill() puts in, in order.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace eulerkreis::text {

#define TEXT(name, words) inline constexpr std::string_view k##name = words;
#define ERRNO(number, name)
#include "dialogue/texts.def"
#undef ERRNO
#undef TEXT

struct NamedText {
  std::string_view name;
  std::string_view words;
};

// Every text of texts.def, in its order.
std::span<const NamedText> all();

// The words for an errno value that has its own; empty for any other.
std::string_view errnoWords(int error);

// The errno values that have words of their own, by their symbolic names.
struct NamedErrno {
  std::string_view name;
  int number;
};
std::span<const NamedErrno> namedErrnos();

// `form` with each {} replaced by the next of `values`; a {} without a
// value stays as it is.
std::string fill(std::string_view form,
                 std::initializer_list<std::string_view> values);

// The piece of `form` after its k-th {} (k = 0: before the first), for
// code that writes the values itself; k must be at most the number of {}.
constexpr std::string_view piece(std::string_view form, std::size_t k) {
  std::size_t from = 0;
  for (std::size_t seen = 0; seen < k; ++seen)
    from = form.find("{}", from) + 2;
  const std::size_t to = form.find("{}", from);
  return form.substr(from, to == std::string_view::npos ? to : to - from);
}

} // namespace eulerkreis::text
