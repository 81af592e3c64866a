// The application object: its title, and the one place where an error that
// escapes an event handler is shown to the user.
#pragma once
#include <functional>
#include <stdexcept>
#include <string>

#include "platform/Platform.h"

namespace vcl {

// An error the user must see, carrying the exact message text.
class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
  // The launcher's text followed by a message of the system (SystemErrorText),
  // which keeps the system's own language and characters.
  Exception(const std::string& message, const std::string& systemText)
      : std::runtime_error(message + systemText),
        systemText_{message.size(), message.size() + systemText.size()} {}
  // Where the system's message lies in what().
  platform::TextSpan SystemText() const { return systemText_; }

 private:
  platform::TextSpan systemText_;
};

constexpr unsigned kBoxOk = 0x0;
constexpr unsigned kBoxYesNo = 0x4;
constexpr unsigned kBoxIconError = 0x10;
constexpr unsigned kBoxIconQuestion = 0x20;
constexpr int kIdOk = 1;
constexpr int kIdYes = 6;
constexpr int kIdNo = 7;

class TApplication {
 public:
  std::string Title;
  // The text of the application error box: the message, plus "." when its
  // last character sorts after "." (byte order).
  static std::string ErrorBoxText(const std::string& message);
  // Shows the application error box (caption Title, flags 0x10); systemText
  // marks a message of the system inside message.
  void ShowException(const std::string& message, platform::TextSpan systemText = {});
  // Runs an event handler; an error escaping it goes to the error box and the
  // program carries on.
  void Dispatch(const std::function<void()>& handler);
};

// The running launcher's (platform/LauncherContext.h); outside every launcher
// one that nobody owns.
TApplication& Application();

// The system's message text for a system error number (UTF-8), without its
// trailing blanks, line breaks and full stops: the error box adds its own full stop.
std::string SystemErrorText(int code);

}  // namespace vcl
