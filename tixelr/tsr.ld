/*
 * TIXELR.COM: a flat .COM like TIXEL.COM's, whose first part stays
 * resident.  A jump to the start-up comes first, since DOS starts the
 * program at 100h; the resident part follows it: the handlers, the capture and the
 * pieces of the core and the DOS platform that the capture calls, their
 * data and their zeroed variables, all of it in the file, then the
 * resident stack.  What comes after residentend is the loader, which DOS
 * takes back when the program stays resident.  A piece the capture needs
 * that is not named here would be freed under it: the test
 * dos.tixelr_resident checks every reference the resident part makes.
 */
OUTPUT_FORMAT(elf32-i386)
OUTPUT_ARCH(i386)
ENTRY(_start)

STACKSIZE = 4096;
RESIDENTSTACK = 512;

SECTIONS
{
    . = 0x100;
    .resident : {
        KEEP(*(.entry))
        *hooks.S.o(.text .text.* .rodata .rodata.* .data .data.* .bss .bss.*)
        *resident.cpp.o(.text .text.* .rodata .rodata.* .data .data.* .bss .bss.*)
        /* From the core: the packing, the header, the raw write, the driver's colours. */
        *(.text.*packsmall* .rodata.*nibble*)
        *(.data.*bmpheader* .text.*rawwrite* .bss.*syserr*)
        *(.text.*findresident* .text.*drivercolours* .rodata.*intensity* .rodata.*signature*)
        /* From the DOS platform: its files, the planes, the memory blocks. */
        *dos.cpp.o(.text.*dcreatenew* .text.*indicator* .text.*fail* .text.*dwrite* .text.*dclose*)
        *dos.cpp.o(.text.*planeread* .text.*mcbfirst* .text.*farread* .rodata .rodata.*)
        . = ALIGN(2);
        . += RESIDENTSTACK;
        residentstack = .;
        residentend = .;
    }
    .text : {
        *(.startup)
        *(.text .text.*)
    }
    .rodata : {
        *(.rodata .rodata.*)
    }
    .data : {
        *(.data .data.*)
    }
    .bss (NOLOAD) : ALIGN(4) {
        bssstart = .;
        *(.bss .bss.* COMMON)
        . = ALIGN(4);
        bssend = .;
    }
    stacktop = ALIGN(bssend + STACKSIZE, 16);
    memparas = stacktop / 16;

    .ctors : { *(.ctors .init_array .init_array.*) }
    ASSERT(SIZEOF(.ctors) == 0, "static constructors are not run in a .COM")
    ASSERT(stacktop <= 0x10000, "data and stack must fit in the segment")

    /* Kept for the test of the resident part's references; not loaded. */
    .rel.resident 0 : { *(.rel.resident) }

    /DISCARD/ : {
        *(.comment) *(.note .note.*) *(.eh_frame .eh_frame_hdr)
        *(.got .got.plt .igot .igot.plt .plt .iplt) *(.rel.*)
    }
}

psptail = 0x80;
