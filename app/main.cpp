#include <cstdio>

int main()
{
    std::puts("settlement: the engine foundation is built; the game itself is not there yet.");
    return 0;
}
