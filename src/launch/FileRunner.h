// The launcher's one shell "open" action for documents and programs.
#pragma once
#include <string>

namespace launch {

class TFileRunner {
 public:
  std::string FileName;
  std::string Parameters;
  // Enabled exactly when FileName is not empty. A failed start shows the
  // application error box with the system's text, then returns normally.
  void Execute();
};

}  // namespace launch
