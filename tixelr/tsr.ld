/*
 * TIXELR.COM: a flat .COM like TIXEL.COM's, whose first part stays
 * resident.  A jump to the start-up comes first, since DOS starts the
 * program at 100h; the resident part follows it: the handlers, the capture and the
 * pieces of the core and the DOS platform that the capture calls, their
 * data and their zeroed variables, all of it in the file, then the
 * resident stack; then the colours read from the machine, and one of two
 * pictures.  Those pieces lie in files of their own, named here by
 * object; the link drops what nothing calls.  What comes after the
 * picture a load keeps is the loader, which DOS takes back when the
 * program stays resident.  A piece the capture needs that is not named
 * here would be freed under it: the test dos.tixelr_resident checks every
 * reference each resident part makes, and that each pattern here takes
 * something.  The rest is layout.ld.
 */
OUTPUT_FORMAT(elf32-i386)
OUTPUT_ARCH(i386)
ENTRY(_start)

RESIDENTSTACK = 512;

SECTIONS
{
    . = 0x100;
    .resident : {
        KEEP(*(.entry))
        *hooks.S.o(.text .data)
        *resident.cpp.o(.text.* .bss.*)
        /* From the core: the raw write, the 8-bit picture's headers, the resident palette driver's colours. */
        *io/rawwrite.cpp.o(.text.*)
        *bitmap/header256.cpp.o(.rodata.*)
        *palette/driver.cpp.o(.text.* .rodata.*)
        /* From the DOS platform: the indicator and the calls a capture makes, the planes and their packing, the 256-colour mode. */
        *platform/dos/dos.cpp.o(.text.* .rodata.* .bss.*)
        *platform/dos/planes.cpp.o(.text.*)
        *platform/dos/packsmall.S.o(.text)
        *platform/dos/banks.S.o(.text.*)
        *platform/dos/upperlink.S.o(.text.*)
        . = ALIGN(2);
        . += RESIDENTSTACK;
        residentstack = .;
        residentend = .;
    }
    /* The colours read from the machine (-m): they stay with every load, with the pictures behind them. */
    .machine : {
        *machine.cpp.o(.text.* .rodata.*)
        machineend = .;
    }
    /* The plain picture: the planes, or a 256-colour screen's bytes. */
    .plain : {
        *plain.cpp.o(.text.* .rodata.*)
        *platform/dos/picture256.S.o(.text.*)
        . = ALIGN(16);
        plainend = .;
    }
    /*
     * The picture the monitor shows (-v), which also draws a 256-colour
     * screen: a load that chooses it moves it from its image behind the
     * plain picture in the file to where the plain picture lies, which it
     * is made to run at.  Nothing of it may refer to the plain picture.
     */
    .shown ADDR(.plain) : AT(LOADADDR(.plain) + SIZEOF(.plain)) {
        shownstart = .;
        *hooks.S.o(.text.int18 .data.int18)
        *shownrows.cpp.o(.text.*)
        *shown/shown.cpp.o(.text.* .bss.*)
        *platform/dos/textline.S.o(.text.* .bss.*)
        *platform/dos/shown256.S.o(.text.*)
        *platform/dos/packsmall.S.o(.text.spreadrow)
        *platform/dos/display.cpp.o(.text.*)
        . = ALIGN(16);
        shownend = .;
    }
    shownimage = LOADADDR(.shown);
    /* The loader, behind the image. */
    . = LOADADDR(.shown) + SIZEOF(.shown);
    INCLUDE layout.ld
}
