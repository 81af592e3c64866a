// <windows.h> for the front end. The portable core names nothing that the
// system defines as a macro, so the two may be included in any order.
#pragma once
#include <windows.h>
