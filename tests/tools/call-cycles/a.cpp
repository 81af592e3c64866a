/*
 * A1 leaves through B1, whose inline helper returns to A2.
 */
#include "shared.h"
void A1() { B1(); }
void A2() {}
