#pragma once

// One pass over a text by the number grammar, shared by both readers and by runConversion so that
// the entry check and the parse read the text once.

#include <string_view>

namespace tarvelo::detail {

struct NumberScan {
    std::string_view number;  // the longest number after any leading blanks; empty where none
    bool isWholeText;         // the text is that number with at most blanks around it
};

NumberScan scanNumber(std::string_view text);

// The double nearest to a text that is exactly one number by the grammar (as scanNumber finds).
double valueOfNumber(std::string_view number);

}  // namespace tarvelo::detail
