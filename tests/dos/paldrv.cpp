/*
 * PALDRV.COM file: a stand-in for the resident palette driver.
 *
 * It takes 48 levels from the file, green, red and blue for colours 0 to
 * 15 as the driver keeps them, and leaves them behind in a block of four
 * paragraphs at the top of memory: the signature "pal98 grb" and a zero
 * byte, six bytes not used, then the levels.  The block is made its own
 * owner, so that DOS keeps it when this program ends.  Exit code 1: no
 * 48 levels in the file; 2: no memory for the block.
 */
#include "platform/dos/args.h"
#include "tests/dos/int21test.h"

constexpr uint16_t LEVELSAT = 16, BLOCKPARAS = 4;

static uint8_t block[BLOCKPARAS * 16] = {'p', 'a', 'l', '9', '8', ' ', 'g', 'r', 'b', 0};

extern "C" int16_t dosmain(void)
{
    static char *argv[ARGVMAX], words[WORDSMAX];
    uint16_t largest, owner;
    int32_t fd, seg;
    uint8_t extra;

    if (cmdwords(argv, words) < 2)
        return 1;
    fd = dosopen(argv[1], 0);
    if (fd < 0 || dosread((int16_t)fd, block + LEVELSAT, 48) != 48 || dosread((int16_t)fd, &extra, 1) != 0)
        return 1;
    (void)dosclose((int16_t)fd);

    /* Our own block has all of memory: make room behind it, and take the block from the top. */
    if (dosresize(ourseg(), (uint16_t)(uintptr_t)memparas) < 0)
        return 2;
    (void)dosstrategy(2);
    seg = dosalloc(BLOCKPARAS, largest);
    (void)dosstrategy(0);
    if (seg < 0)
        return 2;
    farput((uint16_t)seg, 0, block, sizeof block);
    owner = (uint16_t)seg;
    farput((uint16_t)(seg - 1), 1, &owner, 2); /* the owner word of its control block */
    return 0;
}
