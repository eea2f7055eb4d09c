// The recovery file "varunel.tmp": the typing pane's whole text, byte for
// byte, as 8-bit text with CR LF between lines, nothing before or after.
// Reading takes any bytes: every line break (CR, LF or CR LF) becomes CR LF
// and every other byte is kept, so a file written elsewhere with LF line
// ends keeps its lines. A text is written only when the start would read it
// back: the file is at most kMaxFileSize bytes of at most kMaxLines lines.
// Qt-free, so the reader can be fuzzed.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace recovery {

inline constexpr const char* kFileName = "varunel.tmp";

// The largest file read back at start, and so the largest text kept:
// thousands of pages of typing, shown again within seconds.
inline constexpr std::size_t kMaxFileSize = std::size_t{16} << 20;

// The most lines read back at start, and so the most kept: each line costs
// the two panes up to some 900 bytes whatever its length (once an edit of
// the widest line has them measure every line), so a text of short lines
// is bounded by its lines long before its bytes: a million lines stay
// within about a gigabyte.
inline constexpr std::size_t kMaxLines = 1'000'000;

// The typing pane's text for the file's bytes, with `lineBreak` between
// lines (the pane's CR LF, or the LF the pane's document keeps).
std::string TextFromBytes(std::string_view bytes, std::string_view lineBreak = "\r\n");

// The number of lines the pane has for the file's bytes: one more than
// its line breaks (CR, LF or CR LF each count one).
std::size_t LineCount(std::string_view bytes);

// The bytes to write for the pane's text (CR LF between lines already):
// the same line-break rule, so a lone CR or LF never reaches the file.
// None when they would be more than `limit` bytes or kMaxLines lines, a
// file the start would not read back.
std::optional<std::string> BytesFromText(std::string_view text, std::size_t limit = kMaxFileSize);

}  // namespace recovery
