#include "QuotedArgument.h"

#include <array>
#include <cstdint>
#include <cstdio>

namespace {

// The length of the printable character that starts the text: an ASCII
// character other than a control, or a UTF-8 sequence of a code point
// that is not a C1 control, a surrogate, or past Unicode's end; 0 for
// anything else.
std::size_t PrintableLength(std::string_view text)
{
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) {
        return lead >= 0x20 && lead != 0x7F ? 1 : 0;
    }
    std::size_t length = 0;
    char32_t codePoint = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        codePoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        codePoint = lead & 0x07;
    } else {
        return 0;
    }
    if (text.size() < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) {
            return 0;
        }
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    // The smallest code point each length may carry; less is an overlong form.
    constexpr std::array<char32_t, 5> smallest{0, 0, 0x80, 0x800, 0x10000};
    const bool overlong = codePoint < smallest[length];
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (overlong || surrogate || codePoint > 0x10FFFF || codePoint < 0xA0) {
        return 0;
    }
    return length;
}

void AppendEscape(std::string& quoted, unsigned char byte)
{
    // The escapes a shell's $'…' and C share; octal for the rest.
    static constexpr std::string_view named = "\a"
                                              "a"
                                              "\b"
                                              "b"
                                              "\f"
                                              "f"
                                              "\n"
                                              "n"
                                              "\r"
                                              "r"
                                              "\t"
                                              "t"
                                              "\v"
                                              "v";
    for (std::size_t i = 0; i < named.size(); i += 2) {
        if (static_cast<unsigned char>(named[i]) == byte) {
            quoted += '\\';
            quoted += named[i + 1];
            return;
        }
    }
    std::array<char, 5> octal{};
    std::snprintf(octal.data(), octal.size(), "\\%03o", byte);
    quoted += octal.data();
}

bool AllPrintable(std::string_view argument)
{
    for (std::size_t at = 0; at < argument.size();) {
        const std::size_t length = PrintableLength(argument.substr(at));
        if (length == 0) {
            return false;
        }
        at += length;
    }
    return true;
}

} // namespace

std::string QuotedArgument(std::string_view argument)
{
    if (AllPrintable(argument)) {
        if (argument.find('\'') == std::string_view::npos) {
            return "'" + std::string(argument) + "'";
        }
        if (argument.find_first_of("\"$`\\") == std::string_view::npos) {
            return '"' + std::string(argument) + '"';
        }
    }
    std::string quoted = "'";
    bool inEscapes = false;
    for (std::size_t at = 0; at < argument.size();) {
        const std::size_t length = PrintableLength(argument.substr(at));
        if (length == 0) {
            if (!inEscapes) {
                quoted += "'$'";
                inEscapes = true;
            }
            AppendEscape(quoted, static_cast<unsigned char>(argument[at]));
            ++at;
            continue;
        }
        if (inEscapes) {
            quoted += "''";
            inEscapes = false;
        }
        if (argument[at] == '\'') {
            quoted += "'\\''";
        } else {
            quoted.append(argument.substr(at, length));
        }
        at += length;
    }
    quoted += '\'';
    return quoted;
}
