/* tixel on Linux: the screen comes from a plane image, or is the built-in test picture. */
#include "driver.h"
#include "host.h"

int main(int argc, char **argv)
{
    if (hostinit() < 0)
        return 3;
    /* Words past what a 16-bit count reaches could not change the run: only the first file name counts. */
    return tixelmain(argc > 32767 ? 32767 : (int16_t)argc, argv);
}
