/*
 * Writes a double as decimal text of at most 15 significant digits in the form of "%.15g", using
 * exact integer arithmetic instead of a general formatter. writeFifteenDigitsFast splits the
 * double into mantissa and binary shift, estimates the decimal exponent, and has scaleAndRound
 * turn the magnitude into a 15-digit integer. It then strips trailing zeros and places the point.
 * The sole rounding of the value happens in scaleAndRound, always from the full mantissa.
 */
#include "fifteen_digits.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstdint>

namespace tarvelo::detail {
namespace {

__extension__ using Unsigned128 = unsigned __int128;

// 10^19 is the largest power that fits 64 bits; the last multiplication wraps, but its result is
// never stored.
constexpr std::array<std::uint64_t, 20> powersOfTen = [] {
    std::array<std::uint64_t, 20> powers{};
    std::uint64_t power = 1;
    for (std::uint64_t& each : powers) {
        each = power;
        power *= 10;
    }
    return powers;
}();

constexpr std::uint64_t fifteenDigitsLow = 100'000'000'000'000;     // 10^14
constexpr std::uint64_t fifteenDigitsHigh = 1'000'000'000'000'000;  // 10^15

// The magnitude is mantissa / 2^shift. Gives round(magnitude × 10^scale), halves to even.
std::uint64_t scaleAndRound(std::uint64_t mantissa, int shift, int scale) {
    // The mantissa is below 2^53 and the power below 2^64, so the product stays under 2^117 and is
    // exact.
    const Unsigned128 product =
        static_cast<Unsigned128>(mantissa) * powersOfTen[static_cast<std::size_t>(scale)];
    const auto rounded = static_cast<std::uint64_t>(product >> shift);
    const Unsigned128 remainder = product & ((Unsigned128{1} << shift) - 1);
    const Unsigned128 half = Unsigned128{1} << (shift - 1);
    const bool up = remainder > half || (remainder == half && (rounded & 1) != 0);
    return rounded + (up ? 1 : 0);
}

char* writeDigits(char* out, std::string_view digits) {
    for (const char digit : digits) {
        *out++ = digit;
    }
    return out;
}

}  // namespace

// The result points into buffer, which must have room for 21 characters: a sign, "0.000" and 15
// digits. No terminating null is written.
std::string_view writeFifteenDigitsFast(double value, std::span<char> buffer) {
    const double magnitude = value < 0 ? -value : value;
    // Zero, infinities and NaN also end here with an empty result; the negated form catches NaN,
    // whose comparisons are false.
    if (!(magnitude >= 1e-4 && magnitude < 1e15)) {
        return {};
    }
    // A normal double: (2^52 + fraction bits) × 2^(biased exponent − 1075).
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const int biasedExponent = static_cast<int>(bits >> 52);
    const std::uint64_t mantissa =
        (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int shift = 1075 - biasedExponent;  // from 3 to 66 in this range

    // floor(log10(2^e)) is the decimal exponent or one below it.
    int decimalExponent = ((biasedExponent - 1023) * 78913) >> 18;
    // The scale runs from 0 to 19, matching the table: 1e-4 has binary exponent -14, estimated as
    // -5, hence 14 + 5 = 19.
    std::uint64_t digits = scaleAndRound(mantissa, shift, 14 - decimalExponent);
    // The estimate was one too low, giving 16 digits. Scaling again from the mantissa avoids
    // rounding twice.
    if (digits > fifteenDigitsHigh) {
        ++decimalExponent;
        digits = scaleAndRound(mantissa, shift, 14 - decimalExponent);
    }
    if (digits == fifteenDigitsHigh) {  // rounded up to the next power of ten
        digits = fifteenDigitsLow;
        ++decimalExponent;
    }

    std::array<char, 16> digitText{};
    const auto digitsEnd =
        std::to_chars(digitText.data(), digitText.data() + digitText.size(), digits).ptr;
    std::size_t length = static_cast<std::size_t>(digitsEnd - digitText.data());
    while (length > 1 && digitText[length - 1] == '0') {
        --length;  // "%g" drops trailing zeros
    }
    const std::string_view significant(digitText.data(), length);

    char* const start = buffer.data();
    char* out = start;
    if (value < 0) {
        *out++ = '-';
    }
    if (decimalExponent >= 15) {  // only 1e+15 reaches here: "%g" turns to exponent form at 15
        out = writeDigits(out, significant.substr(0, 1));
        if (length > 1) {
            *out++ = '.';
            out = writeDigits(out, significant.substr(1));
        }
        out = writeDigits(out, "e+");
        out = std::to_chars(out, out + 4, decimalExponent).ptr;
    } else if (decimalExponent >= 0) {
        const auto integerDigits = static_cast<std::size_t>(decimalExponent) + 1;
        // substr stops at the end of the digits, so 1200, held as "12" with exponent 3, gets its
        // two zeros from the loop below.
        out = writeDigits(out, significant.substr(0, integerDigits));
        for (std::size_t index = length; index < integerDigits; ++index) {
            *out++ = '0';
        }
        if (length > integerDigits) {
            *out++ = '.';
            out = writeDigits(out, significant.substr(integerDigits));
        }
    } else {
        out = writeDigits(out, "0.");
        // 0.05 has exponent -2, so one zero goes between the point and the 5.
        for (int index = -1; index > decimalExponent; --index) {
            *out++ = '0';
        }
        out = writeDigits(out, significant);
    }
    return {start, static_cast<std::size_t>(out - start)};
}

}  // namespace tarvelo::detail
