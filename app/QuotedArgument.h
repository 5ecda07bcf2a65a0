#pragma once

#include <string>
#include <string_view>

// An argument as a shell would take it back, safe to print on a terminal:
// in single quotes, with each run of control characters, and of bytes that
// are not UTF-8, written as $'…' escapes between them ('a'$'\t''b'), or in
// double quotes when it holds a single quote and nothing a shell would
// expand there. The same quoting as coreutils' diagnostics.
std::string QuotedArgument(std::string_view argument);
