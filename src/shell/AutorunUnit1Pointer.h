// Pointer feedback of the picture buttons and link labels.
#pragma once

void ResetHighlights();
