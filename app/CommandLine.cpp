#include "CommandLine.h"

#include "QuotedArgument.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

constexpr const char* Usage = "Usage: nukutama [--help | --version]\n"
                              "A memory card game for one player: find the twelve pairs of chicks\n"
                              "among 24 cards, two cards per turn, in as few turns as you can.\n"
                              "\n"
                              "  --help     show this help and exit\n"
                              "  --version  show the version and exit\n"
                              "\n"
                              "The game takes no other arguments; see nukutama(6).\n";

// An answer that did not reach its reader (a full disk) is a failure.
int Answer(const char* text)
{
    errno = 0;
    if (std::fputs(text, stdout) >= 0 && std::fflush(stdout) == 0) {
        return 0;
    }
    std::fprintf(stderr, "nukutama: write error%s%s\n", errno != 0 ? ": " : "",
                 errno != 0 ? std::strerror(errno) : "");
    return 1;
}

} // namespace

// QCommandLineParser would lose the arguments' order, split -qwindowtitle into
// letters and take "--" silently, so the few arguments are compared here.
std::optional<int> HandleCommandLine(int argc, const char* const argv[])
{
    // The first answer or the first unknown argument ends the run.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            return Answer(Usage);
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            return Answer("nukutama " NUKUTAMA_VERSION "\n");
        }
        std::fprintf(stderr, "nukutama: unknown argument %s; try 'nukutama --help'\n",
                     QuotedArgument(argv[i]).constData());
        return 2;
    }
    return std::nullopt;
}
