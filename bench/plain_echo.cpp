//===- plain_echo.cpp - What reading and writing an input costs ---------===//
//
// Reads a dialogue input and writes what the dialogue writes of it except
// the trail: a prompt per entry, the matrix as one list of lists and row by
// row, and the degree list, with the standard library's plain means
// (getline, from_chars, to_chars into a string per row, ostream::write).
// The benchmark times it on an input and on the all-zero input of the same
// size: their ratio says how much more reading and writing the input needs,
// and scales the program's own all-zero run into the input's floor.
//
//   plain_echo < INPUT > OUTPUT
//
//===----------------------------------------------------------------------===//
#include <array>
#include <charconv>
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

namespace {

void putNumber(std::string &out, std::int64_t v) {
  std::array<char, 24> buf{};
  auto end = std::to_chars(buf.data(), buf.data() + buf.size(), v).ptr;
  out.append(buf.data(), end);
}

} // namespace

int main() {
  std::ios::sync_with_stdio(false);
  std::string line;
  if (!std::getline(std::cin, line))
    return 1;
  std::int64_t n = 0;
  std::from_chars(line.data(), line.data() + line.size(), n);
  if (n < 0)
    n = 0;
  const auto size = static_cast<std::size_t>(n);
  // The upper triangle, row by row.
  std::vector<std::int64_t> upper(size * (size > 0 ? size - 1 : 0) / 2);
  std::string out = "Anzahl der Knoten: ";
  std::size_t k = 0;
  for (std::size_t i = 0; i < size; ++i) {
    for (std::size_t j = i + 1; j < size; ++j, ++k) {
      out += "a( ";
      putNumber(out, static_cast<std::int64_t>(i));
      out += " , ";
      putNumber(out, static_cast<std::int64_t>(j));
      out += " ) = ";
      std::getline(std::cin, line);
      std::from_chars(line.data(), line.data() + line.size(), upper[k]);
    }
    std::cout.write(out.data(), static_cast<std::streamsize>(out.size()));
    out.clear();
  }
  auto at = [&](std::size_t i, std::size_t j) -> std::int64_t {
    if (i == j)
      return 0;
    if (i > j)
      std::swap(i, j);
    return upper[i * (2 * size - i - 1) / 2 + (j - i - 1)];
  };
  auto row = [&](std::size_t i) {
    out += '[';
    for (std::size_t j = 0; j < size; ++j) {
      if (j > 0)
        out += ", ";
      putNumber(out, at(i, j));
    }
    out += ']';
  };
  out += "Adjazenzmatrix:\n[";
  for (std::size_t i = 0; i < size; ++i) {
    if (i > 0)
      out += ", ";
    row(i);
    std::cout.write(out.data(), static_cast<std::streamsize>(out.size()));
    out.clear();
  }
  out += "]\n";
  std::vector<std::uint64_t> degree(size);
  for (std::size_t i = 0; i < size; ++i) {
    row(i);
    out += '\n';
    std::cout.write(out.data(), static_cast<std::streamsize>(out.size()));
    out.clear();
    for (std::size_t j = 0; j < size; ++j)
      degree[i] += static_cast<std::uint64_t>(at(i, j));
  }
  out += "Knotengrade:\n[";
  for (std::size_t i = 0; i < size; ++i) {
    if (i > 0)
      out += ", ";
    putNumber(out, static_cast<std::int64_t>(degree[i]));
  }
  out += "]\n";
  std::cout.write(out.data(), static_cast<std::streamsize>(out.size()));
  return 0;
}
