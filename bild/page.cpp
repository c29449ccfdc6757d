//===- page.cpp - The HTML page -----------------------------------------===//
#include "bild/page.h"

#include "bild/markup.h"
#include "bild/page_parts.h"
#include "bild/section.h"
#include "bild/svg.h"
#include "bild/texts.h"

namespace eulerkreis::bild {
namespace {

// Builds the page in one string, appended strictly in document order: head, style, header, one
// section per drawing, then the script's data and the script. Wording goes through put, which
// escapes it; style, JSON, module and script are appended raw, because HTML does not decode
// character references inside those elements. titleName only makes a name displayable, so its
// result still has to pass through put.
void put(std::string &out, std::string_view text) { appendEscaped(out, text); }

// The folded introduction: the trail, bridges, the rule, this program's
// scan order.
void appendIntroduction(std::string &out) {
  out += "<details class=\"einfuehrung\">\n<summary>";
  put(out, text::kIntroSummary);
  out += "</summary>\n";
  for (std::string_view sentence :
       {text::kIntroTrail, text::kIntroBridge, text::kIntroFleury}) {
    out += "<p>";
    put(out, sentence);
    out += "</p>\n";
  }
  out += "<h3>";
  put(out, text::kIntroScanHeading);
  out += "</h3>\n";
  for (std::string_view sentence :
       {text::kIntroScanStart, text::kIntroScanOrder, text::kIntroScanRefused,
        text::kIntroScanBack, text::kIntroStops}) {
    out += "<p>";
    put(out, sentence);
    out += "</p>\n";
  }
  out += "</details>\n";
}

} // namespace

std::string titleName(std::string_view name) {
  static constexpr std::string_view kHex = "0123456789abcdef";
  // Code points kept whole: a valid UTF-8 sequence stays, a control
  // character or a stray byte is written as \xNN.
  std::vector<std::string> shown;
  for (std::size_t k = 0; k < name.size();) {
    const auto c = static_cast<unsigned char>(name[k]);
    // The lead byte's top bits give the sequence length: 0xe2 >> 4 is 14, so 3 bytes. 0 marks a
    // byte that cannot start a sequence, such as a continuation byte.
    std::size_t length = c < 0x80         ? 1
                         : (c >> 5) == 6  ? 2
                         : (c >> 4) == 14 ? 3
                         : (c >> 3) == 30 ? 4
                                          : 0;
    // Checked before any following byte is read, so a sequence cut off at the end of the name is
    // never read past it.
    bool valid = length > 0 && k + length <= name.size();
    for (std::size_t j = 1; valid && j < length; ++j)
      valid = (static_cast<unsigned char>(name[k + j]) & 0xc0) == 0x80;
    // 0xc0 and 0xc1 could only encode values below 0x80, which have a one-byte form.
    if (valid && length == 2)
      valid = c >= 0xc2;
    if (valid && length == 3) {
      const auto d = static_cast<unsigned char>(name[k + 1]);
      // After 0xe0, a second byte below 0xa0 is an overlong form; after 0xed, one from 0xa0 up is
      // a surrogate (U+D800 to U+DFFF).
      valid = (c != 0xe0 || d >= 0xa0) && (c != 0xed || d < 0xa0);
    }
    if (valid && length == 4) {
      const auto d = static_cast<unsigned char>(name[k + 1]);
      // The same for four bytes: 0xf0 needs 0x90 or more to not be overlong, and 0xf4 needs less
      // than 0x90 to stay within U+10FFFF.
      valid = c <= 0xf4 && (c != 0xf0 || d >= 0x90) && (c != 0xf4 || d < 0x90);
    }
    const bool control = c < 0x20 || c == 0x7f;
    if (!valid || control) {
      // Steps over one byte only, so whatever follows a bad lead byte is judged afresh: 0xc3
      // followed by "A" gives "\xc3" and then "A".
      shown.push_back(std::string("\\x") + kHex[c >> 4] + kHex[c & 15]);
      ++k;
      continue;
    }
    // C1 controls (U+0080 to U+009F) as well.
    if (length == 2 && c == 0xc2 &&
        static_cast<unsigned char>(name[k + 1]) < 0xa0) {
      // Shows the code point, not its two bytes: 0xc2 0x85 becomes "\x85".
      shown.push_back(std::string("\\x") +
                      kHex[static_cast<unsigned char>(name[k + 1]) >> 4] +
                      kHex[static_cast<unsigned char>(name[k + 1]) & 15]);
      k += 2;
      continue;
    }
    shown.emplace_back(name.substr(k, length));
    k += length;
  }
  std::string text;
  // Counts pieces, not bytes, so the cut never splits a UTF-8 sequence or an escape.
  if (shown.size() <= kTitleNameShown) {
    for (const std::string &piece : shown)
      text += piece;
    return text;
  }
  // The start and the end of a long name, which tell most.
  const std::size_t head = kTitleNameShown / 2;
  // The ellipsis takes one place: 30 + 1 + 29 = 60.
  const std::size_t tail = kTitleNameShown - head - 1;
  for (std::size_t k = 0; k < head; ++k)
    text += shown[k];
  text += "…";
  // More than 60 pieces are certain here, so the subtraction cannot wrap and the two ends never
  // overlap: of 61, pieces 30 and 31 drop out.
  for (std::size_t k = shown.size() - tail; k < shown.size(); ++k)
    text += shown[k];
  return text;
}

void appendPage(std::string &out, const std::vector<Drawing> &drawings,
                std::optional<std::string_view> inputName) {
  out +=
      "<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src "
      "'none'; style-src 'unsafe-inline'; script-src 'unsafe-inline' "
      "'wasm-unsafe-eval'; img-src blob:\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, "
      "initial-scale=1\">\n<title>";
  // The name is filled in before put, so it is escaped along with the title around it. A name that
  // is present but empty still counts as a file name, not as standard input.
  put(out, text::fill(text::kPageTitleFor,
                      {inputName ? titleName(*inputName)
                                 : std::string(text::kStandardInput),
                       text::kPageTitle}));
  out += "</title>\n<style>";
  out += kPageStyle;
  out += kDrawingStyle;
  out += "</style>\n</head>\n<body>\n<header>\n<h1>";
  put(out, text::kPageHeading);
  out += "</h1>\n<p class=\"hilfe\">";
  put(out, text::kPageHelp);
  out += "</p>\n<ul class=\"legende\">";
  for (std::string_view item : {text::kLegendOrder, text::kLegendVertices,
                                text::kLegendRefused, text::kLegendEntries}) {
    out += "<li>";
    put(out, item);
    out += "</li>";
  }
  out += "</ul>\n";
  appendIntroduction(out);
  out += "</header>\n<main>\n";
  for (const Drawing &d : drawings)
    appendSection(out, d.picture, d.layout);
  out += "</main>\n";
  // The texts the script shows, by name; no sentence lives in its code.
  out += R"(<script type="application/json" id="texte">)";
  out += text::pageTextsJson();
  out += "</script>\n";
  // Tests the first character, so the pointer must never be null. With an empty module the element
  // is left out altogether.
  if (*kPracticeModule != '\0') {
    out += R"(<script type="application/octet-stream" id="modul">)";
    out += kPracticeModule;
    out += "</script>\n";
  }
  // Last in the body, because an inline script runs as soon as it is parsed: the sections and the
  // data elements it looks up must already exist.
  out += "<script>";
  out += kPageScript;
  out += "</script>\n</body>\n</html>\n";
}

} // namespace eulerkreis::bild
