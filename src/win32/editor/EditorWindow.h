// The disc editor's window: a dialog of the system's standard controls (the
// template IDD_EDITOR) over the portable model (authoring/editor: the fields,
// the documents, the refusals, the disc path of a picked file), with the
// launcher's live picture beside the form.
//  [X] the form       one label and one control per field of the model's
//                     table, labels from the table; a flag a check box, a
//                     choice and the skin folder a drop-down list, a file
//                     field an edit with a "..." button (GetOpenFileNameW in
//                     the disc folder); a refused character undone with the
//                     reason in the status line (MessageBeep)
//  [X] the picture    the launcher's start-up on the disc folder with the
//                     unsaved texts in place of the files, drawn by the
//                     preview's renderer at every change (SetDIBitsToDevice,
//                     StretchDIBits at a higher density), the folder's
//                     listings kept while nothing below it changes
//                     (FindFirstChangeNotificationW); a click on a
//                     component focuses the field that sets it
//  [X] findings       the checker's findings for the unsaved texts in a list
//                     box a moment after the typing stops (SetTimer); a
//                     double-click or Enter on one goes to its field
//  [X] saving         Ctrl+S (an accelerator table) and Save; the offer to
//                     convert a UTF-8 file; Yes/No/Cancel on closing with changes
//  [X] Try it         the folder as a drive of its own (DefineDosDeviceW, as
//                     subst does), the launcher started from its root
//                     (CreateProcessW), the letter removed when it ends
//  [X] Report         the report page beside the disc folder, opened (ShellExecuteW)
//  [X] Make image     the image beside the disc folder (GetSaveFileNameW), a
//                     size warning before it starts, a progress bar and Cancel
//  [X] density        the dialog scales with its monitor (per-monitor
//                     awareness, Win32Dpi); on WM_DPICHANGED the suggested
//                     place, the dialog font made anew (CreateFontIndirectW,
//                     WM_SETFONT) and every control's box scaled from the
//                     first layout (DeferWindowPos), the system's own dialog
//                     scaling switched off (SetDialogDpiChangeBehavior,
//                     looked up at run time)
#pragma once
#include <string>

namespace win32::editor {

// Runs the editor on the disc folder (UTF-8) until its window closes; the
// program's exit code.
int RunEditor(const std::string& folder);

}  // namespace win32::editor
