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
        /* From the core: the raw write, the resident palette driver's colours. */
        *io/rawwrite.cpp.o(.text.*)
        *palette/driver.cpp.o(.text.* .rodata.*)
        /* From the DOS platform: the indicator and the calls a capture makes, the fourth plane, the 256-colour mode. */
        *platform/dos/dos.cpp.o(.text.* .rodata.* .bss.*)
        *platform/dos/planes.cpp.o(.text._ZN5tixel11fourthplaneEv)
        *platform/dos/banks.S.o(.text.*)
        *platform/dos/upperlink.S.o(.text.*)
        . = ALIGN(2);
        . += RESIDENTSTACK;
        residentstack = .;
        residentend = .;
    }
    /*
     * What the plain picture and the picture the monitor shows both call:
     * the plane lines and their packing, the 8-bit picture's headers, and
     * the colours read from the machine (-m).  Kept by those loads, with
     * their picture behind; the dump needs none of it, and its front takes
     * its place.
     */
    .pictures : {
        picturesstart = .;
        *platform/dos/planes.cpp.o(.text._ZN5tixel9planereadEttPh)
        *platform/dos/packsmall.S.o(.text)
        *bitmap/header256.cpp.o(.rodata.*)
        *machine.cpp.o(.text.* .rodata.*)
        picturesend = .;
    }
    /* The plain picture: the planes, or a 256-colour screen's bytes. */
    .plain : {
        *plain.cpp.o(.text.* .rodata.*)
        *platform/dos/picture256.S.o(.text.*)
        . = ALIGN(16);
        plainend = .;
    }
    /*
     * What the picture the monitor shows (-v) and the dump (-d) both keep:
     * INT 18h's hook, which tracks the text layer, and the page registers.
     * A load that chooses either moves its image, behind the plain picture
     * in the file, to where the plain picture lies, which it is made to
     * run at, and the chosen part's behind it.  Nothing of them may refer
     * to the plain picture, nor the two parts to each other.
     */
    .tracked ADDR(.plain) : AT(LOADADDR(.plain) + SIZEOF(.plain)) {
        trackedstart = .;
        *hooks.S.o(.text.int18 .data.int18)
        *platform/dos/display.cpp.o(.text.*)
        trackedend = .;
    }
    trackedimage = LOADADDR(.tracked);
    /* The picture the monitor shows, which also draws a 256-colour screen. */
    .shown ADDR(.tracked) + SIZEOF(.tracked) : AT(LOADADDR(.tracked) + SIZEOF(.tracked)) {
        shownstart = .;
        *shownrows.cpp.o(.text.*)
        *shown/shown.cpp.o(.text.* .bss.*)
        *platform/dos/textline.S.o(.text.* .bss.*)
        *platform/dos/shown256.S.o(.text.*)
        *platform/dos/packsmall.S.o(.text.spreadrow)
        . = ALIGN(16);
        shownend = .;
    }
    shownimage = LOADADDR(.shown);
    /*
     * The dump: the screen copied as it stands, its glyphs too, in two
     * parts around INT 18h's hook, the front where what the pictures call
     * lies, the rest where the picture the monitor shows would; each image
     * lies behind that picture's in the file.
     */
    .dumpfront ADDR(.pictures) : AT(LOADADDR(.shown) + SIZEOF(.shown)) {
        dumpfrontstart = .;
        *dump.S.o(.text.dump)
        dumpfrontend = .;
    }
    dumpfrontimage = LOADADDR(.dumpfront);
    ASSERT(dumpfrontend <= trackedstart, "the dump's front is longer than what the pictures call, whose place it takes")
    .dump ADDR(.shown) : AT(LOADADDR(.dumpfront) + SIZEOF(.dumpfront)) {
        dumpstart = .;
        *dump.S.o(.text.glyphs .data.* .bss.*)
        /* From the DOS platform: the seek back to the header. */
        *platform/dos/files.cpp.o(.text._ZN5tixel5dseekEsiNS_8seekfromE)
        . = ALIGN(16);
        dumpend = .;
    }
    dumpimage = LOADADDR(.dump);
    /* The loader, behind the images. */
    . = LOADADDR(.dump) + SIZEOF(.dump);
    INCLUDE layout.ld
}
