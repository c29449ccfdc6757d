//===- failure.cpp - How a run ends when it cannot go on ----------------===//
#include "dialogue/failure.h"

#include "dialogue/texts.h"

#include <cstring>
#include <ostream>

namespace eulerkreis {

std::string describeErrno(int error) {
  if (const std::string_view words = text::errnoWords(error); !words.empty())
    return std::string(words);
    // The symbolic name says more than the number. The page's engine, built
    // for WebAssembly, reads only text in memory and has no names to give.
#if defined(__GLIBC__)
  const char *name = strerrorname_np(error);
#else
  const char *name = nullptr;
#endif
  if (name == nullptr)
    return std::string(text::kUnknownSystemError);
  return text::fill(text::kSystemError, {name});
}

Failure outputFailure(int error) {
  return {kExitOutput,
          text::fill(text::kOutputUnwritable, {describeErrno(error)})};
}

std::string errorLine(std::string_view program, std::string_view message) {
  return text::fill(text::kErrorLine, {program, message});
}

void reportFailure(std::ostream &err, std::string_view message) {
  err << errorLine(text::kDialogue, message) << std::flush;
}

} // namespace eulerkreis
