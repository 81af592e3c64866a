// PENDING
#include "skin/SkinUnit.h"
void LoadSkin() {}
