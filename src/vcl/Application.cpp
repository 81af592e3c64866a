/*
 * Shows errors that escape event handlers in a message box and lets the program go on. Dispatch
 * catches them, and ShowException completes the text and hands it to the platform's boxes.
 */
#include "vcl/Application.h"

#include "platform/LauncherContext.h"
#include "platform/Platform.h"

namespace vcl {

TApplication& Application() {
  static TApplication unowned;
  TApplication* owned = platform::CurrentContext().application;
  return owned ? *owned : unowned;
}

std::string SystemErrorText(int code) {
  std::string msg = platform::Sys().shell->SystemErrorMessage(code);
  while (!msg.empty() &&
         (msg.back() == ' ' || msg.back() == '\r' || msg.back() == '\n' || msg.back() == '.'))
    msg.pop_back();
  return msg;
}

std::string TApplication::ErrorBoxText(const std::string& message) {
  std::string text = message;
  // "Retry" gains a full stop; "Done!" does not, as "!" sorts before ".". The unsigned casts make
  // UTF-8 bytes from 0x80 up sort after it.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.'))
    text += '.';
  return text;
}

void TApplication::ShowException(const std::string& message, platform::TextSpan systemText) {
  platform::Sys().boxes->ShowMessageBox(ErrorBoxText(message), Title, kBoxOk | kBoxIconError, systemText);
}

void TApplication::Dispatch(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::bad_alloc&) {
    ShowException("Out of memory");
  } catch (const Exception& e) {
    // Must precede the std::exception handler, a base class of Exception, or the position of the
    // system's text would be lost.
    ShowException(e.what(), e.SystemText());
  } catch (const std::exception& e) {
    ShowException(e.what());
  }
}

}  // namespace vcl
