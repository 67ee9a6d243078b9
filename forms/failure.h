#pragma once

#include <QString>

// A toolkit call that failed (a picture that does not load, a form or element
// that does not exist): says so in one line on stderr and ends the program with
// exit code 1. Nothing of the handler that called it runs on.
[[noreturn]] void fail(const QString &what);
