/* tixel on Linux: the screen comes from a plane image, or is the built-in test picture. */
#include "driver/driver.h"
#include "platform/host/host.h"

int main(int argc, char **argv)
{
    if (tixel::hostinit() < 0)
        return (int)tixel::exitcode::failure;
    /* Words past what a 16-bit count reaches could not change the run: only the first file name counts. */
    return (int)tixel::tixelmain(argc > 32767 ? 32767 : (int16_t)argc, argv);
}
