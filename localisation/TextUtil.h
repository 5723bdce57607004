#pragma once
#include <string>

// Text operations that work on code points, so multi-byte UTF-8 letters are never cut or
// mangled.
namespace TextUtil {

std::string EncodeUtf8(const std::u32string& text);
char32_t ToLower(char32_t c);
char32_t ToUpper(char32_t c);
std::string ToLower(const std::string& text);
// The first code point upper-cased; texts of fewer than 2 code points stay as they are.
std::string UpperFirstLetter(const std::string& text);
std::size_t Length(const std::string& text); // in code points
void ReplaceAll(std::string& text, const std::string& from, const std::string& to);

} // namespace TextUtil
