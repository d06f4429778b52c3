#include <cstdio>

int main()
{
    std::fputs("blattwart-check: not there yet\n", stderr);
    return 64;
}
