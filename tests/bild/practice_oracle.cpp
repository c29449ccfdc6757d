//===- practice_oracle.cpp - Practice mode's answers, natively ----------===//
//
// Reads commands on standard input, one a line, and answers each with the
// native build of the class the page's module runs (bild/practice.h):
//
//   begin N BITS   a new walk; BITS the upper triangle's 0/1 row by row
//                  ("-" for none)                    -> start S
//   step U V       take U -> V                       -> step 1|0
//   back           take back the last step           -> back 1|0
//   may U V        may U-V be walked next from U?    -> may 1|0|-1
//   choice U       the program's choice at U         -> choice V|-1
//   parts U V      the sides of U-V                  -> parts A... | B...
//   list U         U's remaining neighbours in order -> list V...
//
//===----------------------------------------------------------------------===//
#include "bild/practice.h"

#include <iostream>
#include <memory>
#include <sstream>
#include <string>

int main() {
  using eulerkreis::Practice;
  std::unique_ptr<Practice> practice;
  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream in(line);
    std::string command;
    in >> command;
    std::int32_t u = -1;
    std::int32_t v = -1;
    if (command == "begin") {
      std::int32_t n = 0;
      std::string bits;
      in >> n >> bits;
      std::vector<std::uint8_t> upper;
      for (char c : bits)
        upper.push_back(c == '1' ? 1 : 0);
      practice = std::make_unique<Practice>(n, upper);
      std::cout << "start " << practice->start() << '\n';
      continue;
    }
    if (!practice) {
      std::cerr << "practice_oracle: " << command << " before begin\n";
      return 2;
    }
    in >> u >> v;
    if (command == "step") {
      std::cout << "step " << (practice->step(u, v) ? 1 : 0) << '\n';
    } else if (command == "back") {
      std::cout << "back " << (practice->back() ? 1 : 0) << '\n';
    } else if (command == "may") {
      std::optional<bool> answer = practice->may(u, v);
      std::cout << "may " << (answer ? (*answer ? 1 : 0) : -1) << '\n';
    } else if (command == "choice") {
      std::cout << "choice " << practice->choice(u) << '\n';
    } else if (command == "parts") {
      std::vector<std::uint8_t> side = practice->parts(u, v);
      std::string a;
      std::string b;
      for (std::size_t x = 0; x < side.size(); ++x) {
        std::string &to = side[x] == 1 ? a : b;
        if (side[x] == 0)
          continue;
        if (!to.empty())
          to += ' ';
        to += std::to_string(x);
      }
      std::cout << "parts " << a << " | " << b << '\n';
    } else if (command == "list") {
      std::cout << "list";
      for (std::int32_t w : practice->list(u))
        std::cout << ' ' << w;
      std::cout << '\n';
    } else {
      std::cerr << "practice_oracle: unknown command " << command << '\n';
      return 2;
    }
  }
  return 0;
}
