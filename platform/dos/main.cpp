/* TIXEL.COM: the start-up code calls here with the BSS cleared and the stack set. */
#include "driver/driver.h"
#include "platform/dos/args.h"

extern "C" int16_t dosmain()
{
    static char *argv[ARGVMAX], words[WORDSMAX];
    int16_t argc = cmdwords(argv, words);

    return (int16_t)tixel::tixelmain(argc, argv);
}
