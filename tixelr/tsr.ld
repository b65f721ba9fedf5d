/*
 * TIXELR.COM: a flat .COM like TIXEL.COM's, whose first part stays
 * resident.  A jump to the start-up comes first, since DOS starts the
 * program at 100h; the resident part follows it: the handlers, the capture and the
 * pieces of the core and the DOS platform that the capture calls, their
 * data and their zeroed variables, all of it in the file, then the
 * resident stack.  What comes after residentend is the loader, which DOS
 * takes back when the program stays resident.  A piece the capture needs
 * that is not named here would be freed under it: the test
 * dos.tixelr_resident checks every reference the resident part makes,
 * and that each pattern here takes something.  The rest is layout.ld.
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
        *resident.cpp.o(.text.* .rodata.* .data.* .bss.*)
        /* From the core: the packing, the raw write and the indicator, the driver's colours. */
        *(.text.*packsmall* .rodata.*nibble*)
        *(.text.*rawwrite* .bss.*syserr*)
        *(.text.*findresident* .text.*drivercolours* .rodata.*intensity* .rodata.*signature*)
        /* From the DOS platform: its files and the table of DOS's error codes, the planes, the memory blocks. */
        *dos.cpp.o(.text.*dosfail* .rodata.CSWTCH* .text.*dwrite* .text.*dclose*)
        *dos.cpp.o(.text.*planeread* .text.*mcbfirst* .text.*farread* .text.*fourthplane*)
        . = ALIGN(2);
        . += RESIDENTSTACK;
        residentstack = .;
        residentend = .;
    }
    /* The colours read from the machine (-m), and the picture the monitor shows (-v): each stays only
     * when the load chose it, the colours also for the picture. */
    .machine : {
        *machine.cpp.o(.text.* .rodata.*)
        machineend = .;
    }
    .shown : {
        *hooks.S.o(.text.shown .data.shown)
        *shownrows.cpp.o(.text.* .bss.*)
        *shown/shown.cpp.o(.text.*shownline* .text.*shownEs* .text.*biosmonitor*)
        *shown/shown.cpp.o(.bss.*)
        *dos.cpp.o(.text.*glyphline* .text.*shownpage* .text.*showpage* .text.*cpupage*)
        . = ALIGN(16);
        shownend = .;
    }
    INCLUDE layout.ld
}
