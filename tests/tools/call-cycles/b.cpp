#include "shared.h"
// Back into a.cpp, but only through the header's inline function.
void B1() { Through(); }
