#pragma once

// Switches the C library to a locale whose decimal point is a comma, for the tests that numbers
// keep their full stop whatever the user's locale. Locale names differ by C library: glibc knows
// "de_DE.UTF-8" (when the locale is made), Microsoft's C run time "German_Germany.1252".

#include <clocale>
#include <string>
#include <string_view>

namespace tarvelo::testing {

inline constexpr const char* decimalCommaLocales[] = {
    "de_DE.UTF-8",      "de_DE.utf8",        "fr_FR.UTF-8",
    "fr_FR.utf8",       "nl_NL.UTF-8",       "German_Germany.1252",
    "French_France.1252", "Dutch_Netherlands.1252",
};

// Sets LC_ALL to the first of decimalCommaLocales that the C library knows and that really
// writes a decimal comma; returns its name, or nullptr (the locale as it was) when there is none.
//   chooseDecimalCommaLocale() -> "de_DE.UTF-8" on Debian with the locale made
//   chooseDecimalCommaLocale() -> "German_Germany.1252" on Windows
inline const char* chooseDecimalCommaLocale() {
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    for (const char* name : decimalCommaLocales) {
        if (std::setlocale(LC_ALL, name) != nullptr &&
            std::string_view{std::localeconv()->decimal_point} == ",") {
            return name;
        }
    }
    std::setlocale(LC_ALL, previous.c_str());
    return nullptr;
}

}  // namespace tarvelo::testing
