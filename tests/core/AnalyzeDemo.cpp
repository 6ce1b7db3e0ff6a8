// Runs a generated signal through the product processor and prints the
// measured band levels.
#include <cstdio>

int main()
{
    std::printf("analyzer not built yet\n");
    return 0;
}
