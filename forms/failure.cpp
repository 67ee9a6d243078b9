/*
 * Reports a fatal failure on stderr, then ends the process without cleanup.
 */
#include "failure.h"

#include <cstdio>
#include <cstdlib>

void fail(const QString &what) {
    std::fprintf(stderr, "trelvane: %s\n", qPrintable(what));
    std::fflush(stderr);
    std::_Exit(1);
}
