// Built with the game's options. glibc switches a call to its checked form
// only where the compiler can see the size of the buffer written, which no
// call in the game offers (it copies into storage sized at run time); this
// one does, so its import of __snprintf_chk shows the build fortifies.
#include <cstdio>

int main(int argc, char**)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", argc);
    return std::puts(text) < 0 ? 1 : 0;
}
