/* TIXEL.COM: the start-up code calls here with the BSS cleared and the stack set. */
#include "args.h"
#include "driver.h"

extern "C" int16_t dosmain(void)
{
    static char *argv[ARGVMAX], words[WORDSMAX];
    int16_t argc = cmdwords(argv, words);

    return tixelmain(argc, argv);
}
