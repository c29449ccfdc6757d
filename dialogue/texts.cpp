//===- texts.cpp - Every text the two programs write
//-----------------------===//
#include "dialogue/texts.h"

#include <array>
#include <cerrno>

namespace eulerkreis::text {
namespace {

// Expands texts.def at compile time, once for the table of texts and once for the errno words, so
// a new entry there needs no edit here. Lookups hand out views of static data; fill() builds a new
// string.
constexpr std::array kAll = {
#define TEXT(name, words) NamedText{#name, k##name},
#define ERRNO(number, name)
#include "dialogue/texts.def"
#undef ERRNO
#undef TEXT
};

struct ErrnoWords {
  NamedErrno errno_;
  std::string_view words;
};

// #number keeps the errno's symbolic name, as the operand of # is not macro-expanded.
constexpr std::array kErrnoWords = {
#define TEXT(name, words)
#define ERRNO(number, name) ErrnoWords{{#number, number}, k##name},
#include "dialogue/texts.def"
#undef ERRNO
#undef TEXT
};

// Copied out because a span needs the NamedErrno values side by side, without the words between.
constexpr std::array kNamedErrnos = [] {
  std::array<NamedErrno, kErrnoWords.size()> named{};
  for (std::size_t k = 0; k < named.size(); ++k)
    named[k] = kErrnoWords[k].errno_;
  return named;
}();

} // namespace

std::span<const NamedText> all() { return kAll; }

std::string_view errnoWords(int error) {
  for (const ErrnoWords &e : kErrnoWords)
    if (e.errno_.number == error)
      return e.words;
  return {};
}

std::span<const NamedErrno> namedErrnos() { return kNamedErrnos; }

std::string fill(std::string_view form,
                 std::initializer_list<std::string_view> values) {
  std::string out;
  auto value = values.begin();
  for (;;) {
    // Only the form is searched, so a {} inside a value stays: "{} of {}" with the single value
    // "3" gives "3 of {}".
    const std::size_t at = form.find("{}");
    if (at == std::string_view::npos || value == values.end()) {
      out += form;
      return out;
    }
    out += form.substr(0, at);
    out += *value++;
    form.remove_prefix(at + 2);
  }
}

} // namespace eulerkreis::text
