/*
 * The picture the monitor shows as its assembly finds it (platform/dos/
 * textline.S, shown256.S), for the preprocessor, which the C++ includes
 * too: where each field of a monitor lies (shown/shown.h), and the cells
 * of a text row as the lines draw them (shown/textline.h).
 */
#ifndef SHOWN_LAYOUT_H
#define SHOWN_LAYOUT_H

/* Where the line's drawing finds a monitor's set-up (checked in shown.cpp). */
#define MONITORROWLINES 0
#define MONITORSIMPLE 1
#define MONITORCOLS40 2
#define MONITORGRAPHICS 3
#define MONITORLINES 4
#define MONITORTEXT 5
#define MONITORFOURTH 6
#define MONITORPAGE 7
#define MONITORSTART 8
#define MONITORINK 10
#define MONITOR256 18
#define MONITORHEIGHT 20

/*
 * The cells of a row, each its code word and attribute; in the attribute
 * the blink bit is taken for CELLRIGHT.
 */
#define ROWCELLS 80
#define TEXTCELLS 4096 /* in the text memory; a row past its end goes on at its start */
#define SWITCHCELLS 16 /* the memory's last cells, whose attribute bytes are the memory switches */
#define CELLBYTES 3
#define CELLRIGHT 0x02

#endif
