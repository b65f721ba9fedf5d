/*
 * TIXELD.COM: a flat .COM as com.ld lays it out, and one segment more
 * behind its stack, farbase on, where fromdump.cpp holds a dump's text
 * layer and glyph index.  memparas counts it, so that the start-up code
 * refuses a block too small for it with "Not enough core".
 */
OUTPUT_FORMAT(elf32-i386)
OUTPUT_ARCH(i386)
ENTRY(_start)

SECTIONS
{
    . = 0x100;
    INCLUDE layout.ld
    farbase = memparas;
    memparas = farbase + 0x1000;
}
