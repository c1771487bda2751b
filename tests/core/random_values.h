#pragma once

// Random inputs for the property tests. Fixed seeds keep a failure repeatable.

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

namespace tarvelo::testing {

using Engine = std::mt19937_64;

// Any finite double: every exponent, subnormals and both signs, drawn from bit patterns.
inline double randomFiniteDouble(Engine& engine) {
    while (true) {
        const double value = std::bit_cast<double>(engine());
        if (std::isfinite(value)) {
            return value;
        }
    }
}

// Short decimals as a user types them: a few digits, a point somewhere, now and then an exponent.
inline double randomTypedDouble(Engine& engine) {
    std::uniform_int_distribution<int> digits(1, 9);
    std::uniform_int_distribution<std::int64_t> mantissa(-999'999'999, 999'999'999);
    std::uniform_int_distribution<int> exponent(-12, 12);
    const double scale = std::pow(10.0, exponent(engine));
    return static_cast<double>(mantissa(engine) %
                               static_cast<std::int64_t>(std::pow(10, digits(engine)))) *
           scale;
}

// Texts made of the pieces numbers are made of, and of the pieces that often sit beside them.
inline std::string randomNumberishText(Engine& engine) {
    static constexpr const char* pieces[] = {
        "0",
        "1",
        "2",
        "5",
        "9",
        "7",
        "00",
        ".",
        ".",
        "+",
        "-",
        "e",
        "E",
        "e+",
        "e-",
        " ",
        "\t",
        "\n",
        "\v",
        "\f",
        "\r",
        "x",
        "0x",
        "inf",
        "nan",
        "d",
        ",",
        "_",
        "\xc2\xa0",
        "\xef\xbc\x91",
        "\xe2\x88\x92",
        "999999999",
        "308",
        "400",
        "a",
        "\0",
    };
    std::uniform_int_distribution<std::size_t> length(0, 12);
    std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string text;
    const std::size_t count = length(engine);
    for (std::size_t index = 0; index < count; ++index) {
        const std::size_t chosen = piece(engine);
        if (chosen == std::size(pieces) - 1) {
            text += static_cast<char>(byte(engine));  // now and then any byte at all
        } else {
            text += pieces[chosen];
        }
    }
    return text;
}

}  // namespace tarvelo::testing
