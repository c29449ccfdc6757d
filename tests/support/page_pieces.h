// Pieces of the dialogue's page as strings, written by the page code
// itself (through writtenText), for tests that build an expected page.
#pragma once

#include "dialogue/int128.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eulerkreis::support {

// The entry prompt "a( i , j ) = ".
std::string entryPrompt(std::int32_t i, std::int32_t j);

// `items` in the bracket form, as the degree list shows.
std::string listText(const std::vector<Int128> &items);

} // namespace eulerkreis::support
