/*
 * The command tail of a DOS program as argument words.
 */
#ifndef PLATFORM_DOS_ARGS_H
#define PLATFORM_DOS_ARGS_H

#include <stdint.h>

/*
 * The tail holds at most 127 bytes, so at most 64 words; word 0 and the
 * closing null come on top.  The words, each ended by a zero, never take
 * more room than the tail they came from and one zero more.
 */
constexpr int16_t ARGVMAX = 1 + 64 + 1;
constexpr int16_t WORDSMAX = 127 + 1;

/* The command tail at PSP:80h, its length byte first. */
extern uint8_t psptail[128];

/*
 * Split the command tail into words at blanks and tabs, copying them into
 * words, which holds WORDSMAX bytes; the tail itself is left as it is.  A
 * double quote begins or ends a stretch in which blanks and tabs belong to
 * the word, and is itself dropped.  Word 0 is an empty string: DOS does not
 * tell a program its name.  The count of words, argv[count] null.
 */
int16_t cmdwords(char **argv, char *words);

#endif
