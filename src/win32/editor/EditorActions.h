// The editor's buttons that reach beyond the form: the report page, the disc
// tried on a drive of its own, and the disc image.
#pragma once
#include <cstdint>
#include <string>

#include "platform/HostFiles.h"
#include "win32/Win32Api.h"

namespace win32::editor {

// Sent to the editor's window when the launcher tried on a drive has ended
// and the drive is gone again; lParam is the drive letter.
constexpr UINT kTriedMessage = WM_APP + 1;

// The report page of the disc folder (root, in the host's form) read through
// files, written beside the folder (or in Documents) and opened in the
// browser; status says where it went or why not.
void WriteAndOpenReport(HWND owner, platform::IHostFiles& files, const std::string& root, std::string& status);

// Maps a free drive letter to the folder, starts the launcher from its root
// and removes the letter when the launcher ends (kTriedMessage); false with
// a box when it cannot.
bool TryOnDrive(HWND owner, const std::string& root);

// The bytes the files of the folder hold, the floor of the image's size.
uint64_t FolderBytes(platform::IHostFiles& host, const std::string& folder);

// Asks where, warns when the image will not fit the usual media, writes it
// with a progress bar and Cancel (which leaves no image).
void MakeImage(HWND owner, platform::IHostFiles& host, const std::string& root);

}  // namespace win32::editor
