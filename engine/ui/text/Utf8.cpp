/*
 * Converts between UTF-8 bytes and code points. DecodeInto does the decoding, and Decode and
 * Length go through it, so they agree on how malformed input counts. Encode feeds code points one
 * by one to Append, which picks the sequence length. Bad input yields U+FFFD in both directions
 * instead of an error.
 */
#include "engine/ui/text/Utf8.h"

namespace Engine::Utf8 {

std::u32string Decode(const std::string& text) {
    std::u32string out;
    DecodeInto(text, out);
    return out;
}

void DecodeInto(const std::string& text, std::u32string& out) {
    out.clear();
    // There are never more code points than bytes, so the loop doesn't reallocate.
    out.reserve(text.size());
    std::size_t i = 0, n = text.size();
    while (i < n) {
        auto byte = static_cast<unsigned char>(text[i]);
        int extra = byte < 0x80 ? 0 : (byte >> 5) == 0x6 ? 1 : (byte >> 4) == 0xE ? 2 : (byte >> 3) == 0x1E ? 3 : -1;
        // Rejects stray continuation bytes, invalid leads and sequences cut off by the end, which
        // keeps the reads below in bounds.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= n) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // Keeps the lead's payload bits: C3 A9 gives 3, then (3 << 6) | 0x29 = U+00E9.
        char32_t cp = extra == 0 ? byte : byte & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            auto cont = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((cont & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cont & 0x3F);
        }
        static constexpr char32_t kMinimum[4] = {0, 0x80, 0x800, 0x10000};
        // Overlong forms fail the minimum: C0 80 gives 0, below 0x80.
        if (!ok || cp < kMinimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(U'\uFFFD');
            // Skips just the lead, so E2 82 41 gives U+FFFD, U+FFFD, 'A' and the valid letter
            // survives.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
}

void Append(std::string& out, char32_t cp) {
    // Surrogates and values past U+10FFFF have no valid UTF-8 form.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = U'\uFFFD';
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string Encode(const std::u32string& text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t cp : text) Append(out, cp);
    return out;
}

std::size_t Length(const std::string& text) {
    return Decode(text).size();
}

void PopBack(std::string& text) {
    if (text.empty()) return;
    std::size_t i = text.size() - 1;
    // Step back over continuation bytes, at most three, to the lead byte.
    for (int k = 0; k < 3 && i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80; ++k) --i;
    text.erase(i);
}

}  // namespace Engine::Utf8
