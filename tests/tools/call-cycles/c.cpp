/*
 * C1 calls A1 and D1; D1 comes back through a pointer.
 */
#include "shared.h"
void C1() {
  A1();
  D1();
}
