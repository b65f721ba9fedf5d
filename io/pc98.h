/*
 * The PC-98's hardware as the programs reach it: its ports, the video
 * BIOS's functions and the bytes of the BIOS's work area with their bits.
 * Definitions for the preprocessor alone, so that the assembly takes the
 * same names through cpp as the C++ does.
 */
#ifndef IO_PC98_H
#define IO_PC98_H

/*
 * The text layer's code words and attributes, a word a cell, and the
 * graphics planes' windows: bit 0 of a pixel, bit 1, bit 2, and bit 3,
 * the fourth plane, there in the 16-colour mode alone.
 */
#define CODESEG 0xA000
#define ATTRSEG 0xA200
#define PLANE0SEG 0xA800
#define PLANE1SEG 0xB000
#define PLANE2SEG 0xB800
#define PLANE3SEG 0xE000
/* A screen line's bytes in each plane. */
#define PLANELINEBYTES 80

/* The master interrupt controller's command port, and the end of interrupt written to it; its mask port. */
#define PICPORT 0x00
#define EOI 0x20
#define PICMASK 0x02

/*
 * The vertical retrace: IRQ 2 (its bit in the mask), INT 0Ah, and the
 * display controller's port whose write, of any byte, makes the next
 * retrace interrupt too.
 */
#define RETRACEIRQ 0x04
#define RETRACEINT 0x0A
#define RETRACEARM 0x64

/* The keyboard's data port: the scan code, with KEYBREAK set when the key is let go. */
#define KEYDATA 0x41
#define KEYBREAK 0x80

/* Mode register 2 of the graphics controller: 16 colours make E000h a plane, 8 colours leave it none. */
#define MODEPORT 0x6A
#define MODE8 0x00
#define MODE16 0x01

/*
 * The CG window: the code word's high and low byte, the line (with CGLEFT
 * for the left half of a character of two cells), then the glyph's byte.
 */
#define CGHIGH 0xA1
#define CGLOW 0xA3
#define CGLINE 0xA5
#define CGDATA 0xA9
#define CGLEFT 0x20

/*
 * A text cell's attribute: shown (clear, the cell is secret), reverse,
 * underline, vertical line (or, with simple graphics, blocks); G, R and B
 * in bits 7 to 5.
 */
#define ATTRSHOW 0x01
#define ATTRREVERSE 0x04
#define ATTRUNDERLINE 0x08
#define ATTRVLINE 0x10

/* The page on display and the page the CPU reaches at the plane windows: 0 or 1 where they read back. */
#define SHOWNPAGE 0xA4
#define CPUPAGE 0xA6

/* The analog palette's index register and its green, red and blue levels. */
#define PALINDEX 0xA8
#define PALGREEN 0xAA
#define PALRED 0xAC
#define PALBLUE 0xAE

/*
 * The PC-9821's 256-colour mode: its registers, mapped at E000h, of which
 * the byte at REGTEST reads 00h, and the bank words of the windows at
 * A800h (BANKA) and B000h (BANKB); VRAMPAGE bytes a page, page 1 from
 * bank 8 on.  Port 9A0h reads back a display mode's flag in bit 0 for the
 * index last written to it: READ256, 256 colours; READ480, 480 lines,
 * which the mode has at 31 kHz alone, when port SCANRATE reads bit 0 set.
 * The modes' switch is mode register 2: MODEUNLOCK, then MODE256 or
 * MODE256OFF, then MODELOCK.
 */
#define REGSEG 0xE000
#define REGTEST 0x0100
#define BANKA 0x0004
#define BANKB 0x0006
#define VRAMPAGE 0x40000
#define MODEREAD 0x9A0
#define READ256 0x0A
#define READ480 0x0D
#define SCANRATE 0x9A8
#define MODEUNLOCK 0x07
#define MODE256 0x21
#define MODE256OFF 0x20
#define MODELOCK 0x06

/*
 * INT 18h, the video BIOS, by its function in AH: the text mode (AL: the
 * text mode byte's bits below), the text layer on and off, its start
 * (DX, a byte offset in the text memory) and its display areas, the cursor
 * off, the graphics on and off, and the graphics' lines (CH below).
 */
#define VIDEOBIOS 0x18
#define BIOSTEXTMODE 0x0A
#define BIOSTEXTON 0x0C
#define BIOSTEXTOFF 0x0D
#define BIOSTEXTSTART 0x0E
#define BIOSTEXTAREAS 0x0F
#define BIOSCURSOROFF 0x12
#define BIOSGRAPHON 0x40
#define BIOSGRAPHOFF 0x41
#define BIOSGRAPHLINES 0x42
/* INT 18h AH=4Dh: the 256-colour mode on (CH 1) or off (CH 0). */
#define BIOS256 0x4D
/* CH of BIOSGRAPHLINES: 200 lines of the planes' lower half or upper half, or all 400, in colour. */
#define LINESLOWER 0x40
#define LINESUPPER 0x80
#define LINESALL 0xC0

/*
 * The BIOS's work area, in segment 0: the text mode byte (20 lines, 40
 * columns, simple graphics), the graphics mode byte (graphics shown) and
 * the line mode (0 and 1: 200 lines of the planes' lower or upper half,
 * 2 and 3: all 400).
 */
#define TEXTMODE 0x053C
#define LINES20 0x01
#define COLS40 0x02
#define SIMPLEGRAPHICS 0x04
#define GRAPHMODE 0x054C
#define GRAPHSHOWN 0x80
#define LINEMODE 0x0597

#endif
