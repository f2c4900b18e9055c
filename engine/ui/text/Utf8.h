#pragma once
// UTF-8 helpers for text: decoding to code points (a malformed byte becomes U+FFFD and decoding
// goes on), encoding, counting and dropping the last code point.

#include <string>

namespace Engine::Utf8 {

std::u32string Decode(const std::string& text);
// The same into `out` (replaced), reusing its storage.
void DecodeInto(const std::string& text, std::u32string& out);
void Append(std::string& out, char32_t codepoint);
std::string Encode(const std::u32string& text);
std::size_t Length(const std::string& text);
// Removes the last code point (no-op on an empty string).
void PopBack(std::string& text);

}  // namespace Engine::Utf8
