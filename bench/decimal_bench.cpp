// The decimal writer against the writer it replaced (a 40,000-byte table
// of four-digit groups for numbers below 10000, std::to_chars above), on
// what the page writes most: trail lines of vertex numbers up to 4999, and
// the degrees, and the matrix echo's entries.
#include "dialogue/output.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::array<char, 40000> kDigits4 = [] {
  std::array<char, 40000> text{};
  for (std::size_t v = 0; v < 10000; ++v) {
    text[4 * v] = static_cast<char>('0' + v / 1000);
    text[4 * v + 1] = static_cast<char>('0' + v / 100 % 10);
    text[4 * v + 2] = static_cast<char>('0' + v / 10 % 10);
    text[4 * v + 3] = static_cast<char>('0' + v % 10);
  }
  return text;
}();

// The former writer, into a plain buffer.
char *putSmall(char *at, std::int32_t value) {
  std::size_t len = value < 10 ? 1 : value < 100 ? 2 : value < 1000 ? 3 : 4;
  const char *digits =
      kDigits4.data() + 4 * static_cast<std::size_t>(value) + (4 - len);
  for (std::size_t k = 0; k < len; ++k)
    at[k] = digits[k];
  return at + len;
}

char *formerEdgeLine(char *at, std::int32_t u, std::int32_t v) {
  if (u < 0 || v < 0 || u >= 10000 || v >= 10000) {
    at = std::to_chars(at, at + 11, u).ptr;
    at = std::copy_n(" -> ", 4, at);
    at = std::to_chars(at, at + 11, v).ptr;
    *at++ = '\n';
    return at;
  }
  at = putSmall(at, u);
  at = std::copy_n(" -> ", 4, at);
  at = putSmall(at, v);
  *at++ = '\n';
  return at;
}

std::vector<std::int32_t> vertices() {
  std::mt19937 rng(7);
  std::uniform_int_distribution<std::int32_t> pick(0, 4999);
  std::vector<std::int32_t> v(1 << 20);
  for (auto &x : v)
    x = pick(rng);
  return v;
}

void bmTrailLines(benchmark::State &state) {
  const std::vector<std::int32_t> v = vertices();
  std::string sink;
  for (auto _ : state) {
    sink.clear();
    eulerkreis::Output out(&sink);
    for (std::size_t k = 0; k + 1 < v.size(); ++k)
      out.putEdgeLine(v[k], v[k + 1]);
    static_cast<void>(out.flush());
    benchmark::DoNotOptimize(sink.data());
  }
  state.SetItemsProcessed(state.iterations() *
                          static_cast<std::int64_t>(v.size() - 1));
}

void bmTrailLinesFormer(benchmark::State &state) {
  const std::vector<std::int32_t> v = vertices();
  std::string sink;
  std::vector<char> buf(1 << 16);
  for (auto _ : state) {
    sink.clear();
    char *at = buf.data();
    for (std::size_t k = 0; k + 1 < v.size(); ++k) {
      if (buf.data() + buf.size() - at < 32) {
        sink.append(buf.data(), static_cast<std::size_t>(at - buf.data()));
        at = buf.data();
      }
      at = formerEdgeLine(at, v[k], v[k + 1]);
    }
    sink.append(buf.data(), static_cast<std::size_t>(at - buf.data()));
    benchmark::DoNotOptimize(sink.data());
  }
  state.SetItemsProcessed(state.iterations() *
                          static_cast<std::int64_t>(v.size() - 1));
}

// Degrees of dense graphs: four-digit numbers, and now and then one far
// beyond 64 bits.
void bmDegrees(benchmark::State &state) {
  const std::vector<std::int32_t> v = vertices();
  std::string sink;
  for (auto _ : state) {
    sink.clear();
    eulerkreis::Output out(&sink);
    for (std::size_t k = 0; k < v.size(); ++k) {
      eulerkreis::Int128 d = v[k];
      if (k % 1024 == 0)
        d *= static_cast<eulerkreis::Int128>(INT64_MAX);
      out.putInt128(d);
      out.put(", ");
    }
    static_cast<void>(out.flush());
    benchmark::DoNotOptimize(sink.data());
  }
  state.SetItemsProcessed(state.iterations() *
                          static_cast<std::int64_t>(v.size()));
}

// The echo of a matrix of large entries: 64-bit values of every length,
// half of them of sixteen digits.
void bmWideEntries(benchmark::State &state) {
  std::mt19937_64 rng(5);
  std::vector<std::int64_t> v(1 << 20);
  for (auto &x : v) {
    const auto r = static_cast<std::int64_t>(rng() >> 1);
    x = rng() % 2 == 0 ? 1000000000000000 + r % 9000000000000000
                       : r >> (rng() % 63);
  }
  std::string sink;
  for (auto _ : state) {
    sink.clear();
    eulerkreis::Output out(&sink);
    for (std::int64_t x : v) {
      out.putInt(x);
      out.put(", ");
    }
    static_cast<void>(out.flush());
    benchmark::DoNotOptimize(sink.data());
  }
  state.SetItemsProcessed(state.iterations() *
                          static_cast<std::int64_t>(v.size()));
}

} // namespace

// The names the results have always been reported under.
BENCHMARK(bmTrailLines)->Name("BM_TrailLines");
BENCHMARK(bmTrailLinesFormer)->Name("BM_TrailLinesFormer");
BENCHMARK(bmDegrees)->Name("BM_Degrees");
BENCHMARK(bmWideEntries)->Name("BM_WideEntries");
BENCHMARK_MAIN();
