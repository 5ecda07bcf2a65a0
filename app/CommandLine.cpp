#include "CommandLine.h"

#include "QuotedArgument.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

constexpr int BadArgumentStatus = 2;
constexpr int WriteErrorStatus = 1;

constexpr const char* Usage = "Usage: nukutama [--help | --version]\n"
                              "A memory card game for one player: find the twelve pairs of chicks\n"
                              "among 24 cards, two cards per turn, in as few turns as you can.\n"
                              "\n"
                              "  --help     show this help and exit\n"
                              "  --version  show the version and exit\n"
                              "\n"
                              "The game takes no other arguments; see nukutama(6).\n";

// An answer that did not reach its reader (a full disk, a closed output) is
// a failure, said on stderr, as coreutils programs say it.
int Answer(const char* text)
{
    errno = 0;
    const bool written = std::fputs(text, stdout) >= 0 && std::fflush(stdout) == 0;
    if (written) {
        return 0;
    }
    const int error = errno;
    if (error != 0) {
        std::fprintf(stderr, "nukutama: write error: %s\n", std::strerror(error));
    } else {
        std::fputs("nukutama: write error\n", stderr);
    }
    return WriteErrorStatus;
}

} // namespace

std::optional<int> HandleCommandLine(int argc, const char* const argv[])
{
    // Taken in order, as most programs do: the first answer or the first
    // unknown argument ends the run.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            return Answer(Usage);
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            return Answer("nukutama " NUKUTAMA_VERSION "\n");
        }
        // Quoted, so that control characters in it cannot drive the terminal.
        std::fprintf(stderr, "nukutama: unknown argument %s; try 'nukutama --help'\n",
                     QuotedArgument(argv[i]).c_str());
        return BadArgumentStatus;
    }
    return std::nullopt;
}
