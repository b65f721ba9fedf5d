/*
 * A flat .COM image: DOS loads the file at offset 100h of the segment,
 * behind the PSP, and starts it at its first byte.  Data and BSS follow
 * the code, the stack follows the BSS (layout.ld).
 */
OUTPUT_FORMAT(elf32-i386)
OUTPUT_ARCH(i386)
ENTRY(_start)

SECTIONS
{
    . = 0x100;
    INCLUDE layout.ld
}
