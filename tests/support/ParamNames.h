#pragma once
#include <cctype>
#include <string>
#include <string_view>

namespace vroomtest {

// A test-name part from free text: "fire: equal types continue" gives "FireEqualTypesContinue".
// Only letters and digits are kept, so the name is the same in every build.
inline std::string ParamName(std::string_view text) {
    std::string out;
    bool wordStart = true;
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        if (!std::isalnum(c)) {
            wordStart = true;
            continue;
        }
        out += wordStart ? char(std::toupper(c)) : ch;
        wordStart = false;
    }
    return out.empty() ? "Unnamed" : out;
}

// The fourth argument of INSTANTIATE_TEST_SUITE_P: names each case by the text `name`
// makes of its parameter.
template <class F> auto NameEach(F name) {
    return [name](const auto& info) { return ParamName(name(info.param)); };
}

} // namespace vroomtest
