#include "CommandLine.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int BadArgumentStatus = 2;

constexpr const char* Usage = "Usage: nukutama [--help | --version]\n"
                              "A memory card game for one player: find the twelve pairs of chicks\n"
                              "among 24 cards, two cards per turn, in as few turns as you can.\n"
                              "\n"
                              "  --help     show this help and exit\n"
                              "  --version  show the version and exit\n"
                              "\n"
                              "The game takes no other arguments; see nukutama(6).\n";

} // namespace

std::optional<int> HandleCommandLine(int argc, const char* const argv[])
{
    // Taken in order, as most programs do: the first answer or the first
    // unknown argument ends the run.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(Usage, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("nukutama %s\n", NUKUTAMA_VERSION);
            return 0;
        }
        std::fprintf(stderr, "nukutama: unknown argument '%s'; try 'nukutama --help'\n", argv[i]);
        return BadArgumentStatus;
    }
    return std::nullopt;
}
