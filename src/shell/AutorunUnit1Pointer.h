// Pointer feedback of the picture buttons and link labels.
#pragma once

namespace shell {

void ResetHighlights();

}  // namespace shell
