//===- page.h - The HTML page -------------------------------------------===//
//
// One self-contained page for all graphs of the input: the drawings inline,
// the style and the script inline, nothing fetched from anywhere (its
// Content-Security-Policy forbids every load). Each graph is a
// `section.graph` that steps through its walk with buttons or the arrow
// keys; what the script needs it reads from data attributes holding only
// numbers.
//
//===----------------------------------------------------------------------===//
#pragma once

#include "bild/layout.h"
#include "bild/picture.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eulerkreis::bild {

struct Drawing {
  Picture picture;
  Layout layout;
};

// How many characters of the input's name the title shows at most.
constexpr std::size_t kTitleNameShown = 60;

// The input's name as the page's title shows it: control characters and
// bytes that are not UTF-8 as \xNN, a long name cut in the middle with
// "…". Still text, to be escaped like any other.
std::string titleName(std::string_view name);

// Appends the whole page. Its title names the input: the file `inputName`,
// or standard input when there is none.
void appendPage(std::string &out, const std::vector<Drawing> &drawings,
                std::optional<std::string_view> inputName = std::nullopt);

} // namespace eulerkreis::bild
