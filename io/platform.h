/*
 * Everything the program needs of the machine it runs on: DOS's services
 * (io/services.h) and the PC-98's graphics hardware (io/hardware.h), for
 * a file that takes both, a platform's own included.
 */
#ifndef IO_PLATFORM_H
#define IO_PLATFORM_H

#include "io/hardware.h"
#include "io/services.h"

#endif
