// Declarations of the fixture's functions, and one inline function that
// passes a call on from whatever unit uses it.
#pragma once
void A1();
void A2();
void B1();
void C1();
void D1();
inline void Through() { A2(); }
