/*
 * Makes one printable line from arbitrary bytes by cutting first and escaping afterwards, so the
 * limit counts input bytes and the result can be longer.
 */
#include "Engine/Runtime/PrintableText.h"

#include <cstdio>

namespace engine {

std::string PrintableText(std::string_view text, std::size_t maxBytes) {
    std::size_t kept = text.size();
    if (kept > maxBytes) {
        // With a limit of 4, "abc" plus a two-byte character puts text[4] on its second byte; kept
        // drops to 3.
        kept = maxBytes;
        // Cut before a character, not inside one.
        while (kept > 0 && (static_cast<unsigned char>(text[kept]) & 0xC0) == 0x80) --kept;
    }
    std::string printed;
    for (const char c : text.substr(0, kept)) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            printed += "\\n";
        } else if (c == '\\' || c == '"') {
            printed += {'\\', c};
        } else if (byte < 0x20 || byte == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            printed += escaped;
        } else {
            printed += c;
        }
    }
    if (kept < text.size()) printed += "... (" + std::to_string(text.size()) + " bytes)";
    return printed;
}

}  // namespace engine
