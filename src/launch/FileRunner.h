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

// The window's FileRunner opens file with path as its parameter, after one
// blank, as every launch through it passes it.
void OpenWithFileRunner(TFileRunner& runner, const std::string& file, const std::string& path);

}  // namespace launch
