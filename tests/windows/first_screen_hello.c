/* The smallest console program this toolchain builds: what the game's first screen is timed against. */
#include <stdio.h>

int main(void) {
    puts("hello");
    return 0;
}
