// A check that a page of eulerkreis-bild is made only of the program's own
// markup, for the page tests and the picture program's fuzzer: whatever the
// input held may show as text, never as a tag or an attribute.
#pragma once

#include <string>
#include <string_view>

namespace eulerkreis::support {

// Empty when `page` is our page: "<!DOCTYPE html>" first, exactly one
// script and one style, every other tag and attribute one that the page
// code writes, every attribute value quoted, every & the start of a
// character reference, and nothing fetched from anywhere. Otherwise what
// is wrong, for the failure message.
std::string pageMarkupProblem(std::string_view page);

} // namespace eulerkreis::support
