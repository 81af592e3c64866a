#include "shared.h"
// Back into c.cpp only through a pointer: no call gcc can see.
void (*volatile callback)() = C1;
void D1() { callback(); }
