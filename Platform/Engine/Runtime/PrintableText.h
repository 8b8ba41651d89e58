#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// How much of a name an error line shows before it cuts it.
inline constexpr std::size_t kPrintedNameBytes = 200;

// `text` as an error line may print it: on one line, with control characters, quotes and
// backslashes escaped (`\n`, `\x00`, `\"`), and, when longer than `maxBytes`, cut before a
// character and followed by its full length ("... (100000 bytes)").
std::string PrintableText(std::string_view text, std::size_t maxBytes = kPrintedNameBytes);

}  // namespace engine
