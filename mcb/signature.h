/*
 * The most bytes of a signature that findblock compares, and so reads
 * into its buffer: a definition for the preprocessor, so that TIXELR's
 * assembly holds the signature it lays out to it too.
 */
#ifndef MCB_SIGNATURE_H
#define MCB_SIGNATURE_H

#define SIGMAX 10

#endif
