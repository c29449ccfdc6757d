// A small HTML tokenizer over the picture program's page.
#include "page_markup.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace eulerkreis::support {
namespace {

// Every tag and attribute name that bild/page.cpp and bild/svg.cpp write
// into a page; anything else would have come from the input.
constexpr std::array kTags = {"html",   "head", "meta",    "title",  "style",
                              "body",   "h1",   "h2",      "p",      "ul",
                              "li",     "ol",   "section", "div",    "pre",
                              "button", "svg",  "g",       "line",   "path",
                              "circle", "text", "script",  "header", "main"};
// Names are matched byte for byte, case included: "viewBox" passes, "viewbox" does not.
constexpr std::array kAttributes = {
    "lang",       "charset",      "http-equiv",  "content",
    "name",       "class",        "id",          "tabindex",
    "type",       "aria-live",    "viewBox",     "width",
    "height",     "role",         "x",           "y",
    "x1",         "y1",           "x2",          "y2",
    "d",          "cx",           "cy",          "r",
    "stroke",     "color",        "data-u",      "data-v",
    "data-nr",    "data-knoten",  "data-laeuft", "data-schritte",
    "data-start", "data-schritt", "data-bis",    "data-gehe"};
// The introduction, the note beside the verdict, refusal stops, autoplay.
constexpr std::array kTeachTags = {"details", "summary", "h3",    "br",
                                   "label",   "select",  "option"};
constexpr std::array kTeachAttributes = {
    "hidden",      "aria-pressed", "value",        "selected",
    "data-von",    "data-einzige", "data-nach",    "data-mal",
    "data-teil-a", "data-teil-b",  "data-spielen", "data-anhalten"};

// N is deduced, so lists of different lengths share this one function.
template <std::size_t N>
bool listed(const std::array<const char *, N> &names, std::string_view name) {
  return std::any_of(names.begin(), names.end(),
                     [&](const char *known) { return name == known; });
}

// The cast matters: isalnum is undefined for a negative char, which a byte of a UTF-8 sequence can
// be. The hyphen admits names such as data-u and http-equiv.
bool isNameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-';
}

// Whether `text` at `at` starts a character reference: &name; or &#...;.
bool isReference(std::string_view text, std::size_t at) {
  // For "&#228;" k passes the '#', from marks the first digit, and the scan stops at the ';', so
  // it is a reference. In "a & b" the scan takes nothing, k stays equal to from, and the & counts
  // as bare. The name itself is not looked up.
  std::size_t k = at + 1;
  if (k < text.size() && text[k] == '#')
    ++k;
  const std::size_t from = k;
  while (k < text.size() && std::isalnum(static_cast<unsigned char>(text[k])))
    ++k;
  return k > from && k < text.size() && text[k] == ';';
}

// One pass over the page with a single cursor, k_. run() walks the text between tags and hands
// each '<' to tag(), which moves k_ past the tag or calls fail(). The first problem ends the pass.
// An object serves for one run, since the cursor and counters are never reset.
class Tokenizer {
public:
  explicit Tokenizer(std::string_view page) : page_(page) {}

  std::string run() {
    if (!page_.starts_with(kDoctype))
      return "the page does not start with " + std::string(kDoctype);
    k_ = kDoctype.size();
    while (k_ < page_.size() && problem_.empty()) {
      const char c = page_[k_];
      if (c == '<')
        tag();
      else if (c == '&' && !isReference(page_, k_))
        fail("a bare &");
      else if (c == '>')
        fail("a bare >");
      else
        ++k_;
    }
    // The counts mean something only after a full pass, so an earlier problem takes precedence.
    if (problem_.empty() && (scripts_ != 1 || styles_ != 1))
      return "scripts " + std::to_string(scripts_) + ", styles " +
             std::to_string(styles_);
    return problem_;
  }

private:
  static constexpr std::string_view kDoctype = "<!DOCTYPE html>";

  // The excerpt starts at k_, so callers place k_ on the offending spot first. k_ may equal the
  // page's size, where substr gives an empty excerpt, but must not exceed it, or substr throws.
  void fail(const std::string &what) {
    problem_ = what + " at byte " + std::to_string(k_) + ": \"" +
               std::string(page_.substr(k_, 60)) + "\"";
  }

  // May return an empty view without moving k_. Callers look the result up in the lists, which
  // hold no empty name, so "<!" or a stray quote ends as a problem and not as an endless loop.
  std::string_view name() {
    const std::size_t from = k_;
    while (k_ < page_.size() && isNameChar(page_[k_]))
      ++k_;
    return page_.substr(from, k_ - from);
  }

  // A tab or carriage return is not skipped; inside a tag it then reads as an empty attribute name
  // and fails.
  void skipSpace() {
    while (k_ < page_.size() && (page_[k_] == ' ' || page_[k_] == '\n'))
      ++k_;
  }

  // One tag from its '<'; the text of a script or style is skipped whole.
  void tag() {
    // start serves twice: to put k_ back for the message, and to cut out the whole opening tag
    // further down.
    const std::size_t start = k_++;
    const bool closing = k_ < page_.size() && page_[k_] == '/';
    if (closing)
      ++k_;
    const std::string_view tagName = name();
    if (!listed(kTags, tagName) && !listed(kTeachTags, tagName)) {
      k_ = start;
      return fail("tag \"" + std::string(tagName) + "\"");
    }
    for (;;) {
      skipSpace();
      if (k_ >= page_.size())
        return fail("a tag not closed");
      if (page_.substr(k_).starts_with("/>") ||
          page_.substr(k_).starts_with(">"))
        break;
      if (closing)
        return fail("an attribute in a closing tag");
      const std::size_t at = k_;
      const std::string_view attribute = name();
      if (!listed(kAttributes, attribute) &&
          !listed(kTeachAttributes, attribute)) {
        k_ = at;
        return fail("attribute \"" + std::string(attribute) + "\"");
      }
      if (!page_.substr(k_).starts_with("=\""))
        return fail("an attribute value not quoted");
      k_ += 2;
      // The closing quote is found first, so the loop below has a fixed end and leaves k_ on the
      // quote, or on the offending byte if it fails.
      const std::size_t end = page_.find('"', k_);
      if (end == std::string_view::npos)
        return fail("an attribute value not closed");
      for (; k_ < end; ++k_) {
        if (page_[k_] == '<' || page_[k_] == '>' ||
            (page_[k_] == '&' && !isReference(page_, k_)))
          return fail("markup in an attribute value");
      }
      ++k_;
    }
    // The loop above ended on ">" or "/>", so find cannot miss here.
    k_ = page_.find('>', k_) + 1;
    if (closing || (tagName != "script" && tagName != "style"))
      return;
    // Raw text up to the closing tag; the page has one script and one
    // style of its own, and data for the script (JSON, the module's
    // base64), which holds no '<' at all.
    const std::string_view tag = page_.substr(start, k_ - start);
    // Data scripts are left out of the count that run() checks.
    const bool data =
        tag.find("type=\"application/json\"") != std::string_view::npos ||
        tag.find("type=\"application/octet-stream\"") != std::string_view::npos;
    if (!data)
      ++(tagName == "script" ? scripts_ : styles_);
    const std::size_t end = page_.find("</" + std::string(tagName), k_);
    if (end == std::string_view::npos)
      return fail("no end of " + std::string(tagName));
    if (data && page_.substr(k_, end - k_).find('<') != std::string_view::npos)
      return fail("a '<' in the script's data");
    // k_ stays on the "</", so that run() reads it as an ordinary closing tag, which returns
    // before anything is counted again.
    k_ = end;
  }

  // A view only: the page's characters must outlive the tokenizer.
  std::string_view page_;
  std::size_t k_ = 0;
  // Empty as long as nothing is wrong; run() tests it before each step.
  std::string problem_;
  int scripts_ = 0;
  int styles_ = 0;
};

} // namespace

// Markup comes first, then a plain search of the whole page, text, script and style included.
std::string pageMarkupProblem(std::string_view page) {
  if (std::string problem = Tokenizer(page).run(); !problem.empty())
    return problem;
  // Nothing to fetch from anywhere.
  std::string lower(page);
  // The search words below are in lower case, so "HTTP:" is found as well.
  for (char &c : lower)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // The colon in "data:" keeps attributes such as data-u from matching.
  for (const char *fetch : {"http:", "https:", "ftp:", "file:", "data:", "//",
                            "src=", "href=", "@import"})
    if (lower.find(fetch) != std::string::npos)
      return std::string("the page fetches: ") + fetch;
  // CSS's url(), not the end of a name such as createObjectURL(.
  for (std::size_t at = lower.find("url("); at != std::string::npos;
       at = lower.find("url(", at + 1))
    if (at == 0 || std::isalnum(static_cast<unsigned char>(lower[at - 1])) == 0)
      return "the page fetches: url(";
  return "";
}

} // namespace eulerkreis::support
