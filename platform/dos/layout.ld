/*
 * What every .COM program's layout shares (com.ld, and TIXELR's tsr.ld
 * behind its resident part), included inside SECTIONS: the code, the
 * constants, the data and the BSS, then the stack, all of it inside the one
 * 64 KiB segment.  The link is made with --orphan-handling=error, so a
 * section not placed here stops it instead of landing somewhere in the file.
 */
    /* Each loaded where it runs, also behind the image TIXELR's loader moves (tsr.ld). */
    .text : AT(ADDR(.text)) {
        *(.startup)
        *(.text .text.*)
    }
    .rodata : AT(ADDR(.rodata)) {
        *(.rodata .rodata.*)
    }
    .data : AT(ADDR(.data)) {
        *(.data .data.*)
    }
    .bss (NOLOAD) : ALIGN(4) {
        bssstart = .;
        *(.bss .bss.* COMMON)
        . = ALIGN(4);
        bssend = .;
    }
    STACKSIZE = 4096;
    stacktop = ALIGN(bssend + STACKSIZE, 16);
    memparas = stacktop / 16;

    /* Static constructors would never run: no start-up code calls them. */
    .ctors : { *(.ctors .init_array .init_array.*) }
    ASSERT(SIZEOF(.ctors) == 0, "static constructors are not run in a .COM")
    ASSERT(stacktop <= 0x10000, "data and stack must fit in the segment")

    /* TIXELR's relocations, kept for the test of what its resident part refers to; not loaded. */
    .rel.resident 0 : { *(.rel.resident) }

    /* Nothing DOS loads: notes, unwind tables, and the linking tables a static link leaves empty. */
    /DISCARD/ : {
        *(.comment) *(.note .note.*) *(.eh_frame .eh_frame_hdr)
        *(.got .got.plt .igot .igot.plt .plt .iplt) *(.rel.*)
    }

    /* The command tail DOS leaves in our PSP: its length, then the text up to a carriage return. */
    psptail = 0x80;
