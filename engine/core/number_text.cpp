#include "engine/core/number_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {

bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Moves past a run of digits; returns how many there were.
std::size_t SkipDigits(std::string_view text, std::size_t& at) {
    const std::size_t start = at;
    while (at < text.size() && IsDigit(text[at])) {
        ++at;
    }
    return at - start;
}

// strtof alone would also take spaces, '+', hexadecimal, "inf" and "nan".
bool IsPlainDecimal(std::string_view text) {
    std::size_t at = 0;
    if (at < text.size() && text[at] == '-') {
        ++at;
    }
    std::size_t digits = SkipDigits(text, at);
    if (at < text.size() && text[at] == '.') {
        ++at;
        digits += SkipDigits(text, at);
    }
    if (digits == 0) {
        return false;
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
            ++at;
        }
        if (SkipDigits(text, at) == 0) {
            return false;
        }
    }
    return at == text.size();
}

// Digits d.ddd and exponent in the plain form: 2.7e+02 as "270", 1.5e-03 as "0.0015".
std::string Fixed(const std::string& digits, int exponent) {
    const int count = static_cast<int>(digits.size());
    if (exponent < 0) {
        return "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    if (exponent >= count - 1) {
        return digits + std::string(static_cast<std::size_t>(exponent - (count - 1)), '0');
    }
    return digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
           digits.substr(static_cast<std::size_t>(exponent + 1));
}

}  // namespace

// As the standard's to_chars does: the fewest digits that read back, written plainly or with an
// exponent, whichever is shorter, plainly when both are as long.
std::string NumberText::Format(float value) {
    if (!std::isfinite(value)) {
        return std::isnan(value) ? "nan" : (value < 0.0f ? "-inf" : "inf");
    }
    std::array<char, 32> scientific{};
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(scientific.data(), scientific.size(), "%.*e", precision - 1,
                      static_cast<double>(value));
        if (std::strtof(scientific.data(), nullptr) == value) {
            break;
        }
    }
    const std::string text = scientific.data();
    const bool negative = text.front() == '-';
    const std::size_t mark = text.find('e');
    std::string digits = text.substr(negative ? 1 : 0, mark - (negative ? 1 : 0));
    digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
    const int exponent = std::atoi(text.c_str() + mark + 1);
    std::string plain = Fixed(digits, exponent);
    if (negative) {
        plain.insert(plain.begin(), '-');
    }
    return plain.size() <= text.size() ? plain : text;
}

std::optional<float> NumberText::ParseFloat(std::string_view text) {
    if (!IsPlainDecimal(text)) {
        return std::nullopt;
    }
    const std::string copy(text);
    errno = 0;
    const float value = std::strtof(copy.c_str(), nullptr);
    if (errno == ERANGE && std::isinf(value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace engine
