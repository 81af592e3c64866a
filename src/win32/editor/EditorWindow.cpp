/*
 * Runs the editor's window: a form over two documents, the disc's description and its autorun.inf.
 * A control's change goes to the document that owns the field. If it is accepted, the documents'
 * bytes are laid over the disc folder, the picture is drawn anew at once and the checker runs
 * after a pause. Clicks on the picture and on findings lead back to fields. Saving writes the
 * documents to disk and fills the form again. Open must succeed before the dialog is made, since
 * the drawing relies on what it sets up.
 */
#include "win32/editor/EditorWindow.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "authoring/DiscFolderCheck.h"
#include "authoring/HtmlReport.h"
#include "authoring/LivePicture.h"
#include "authoring/ReportFolder.h"
#include "authoring/SystemRenderer.h"
#include "authoring/editor/DiscDocument.h"
#include "authoring/editor/EditorFields.h"
#include "authoring/editor/EditorFiles.h"
#include "authoring/editor/EditorLayout.h"
#include "base/LetterCase.h"
#include "config/TextEncoding.h"
#include "pictures/PictureLoader.h"
#include "platform/DiscFolderFileSystem.h"
#include "win32/Win32Api.h"
#include "win32/Win32Desktop.h"
#include "win32/Win32Dpi.h"
#include "win32/Win32HostFiles.h"
#include "win32/editor/EditorActions.h"
#include "win32/editor/EditorResources.h"

#include <commctrl.h>
#include <commdlg.h>

namespace win32::editor {

namespace ed = authoring::editor;
using ed::FieldId;
using ed::FieldKind;

namespace {

#ifndef WM_DPICHANGED
// Headers set for older Windows versions leave this message out.
#define WM_DPICHANGED 0x02E0
#endif

constexpr UINT_PTR kFindingsTimer = 1;
// The checker draws every page of the window: it waits for a pause in the typing.
constexpr UINT kFindingsDelayMs = 400;

// A field with FieldId 3 has label 1030, control 1031 and button 1032. Proc goes back the same
// way: (1032 - 1000) / 10 is 3.
int LabelId(FieldId id) { return IDC_FIELDS + 10 * static_cast<int>(id); }
int ControlId(FieldId id) { return LabelId(id) + 1; }
int ButtonId(FieldId id) { return LabelId(id) + 2; }

// GetWindowTextW needs room for the terminator, hence the extra character; the second resize keeps
// just the characters it copied.
std::wstring TextOf(HWND control) {
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
  return text;
}

std::wstring W(const std::string& utf8) { return WideFromUtf8(utf8); }
std::string U(const std::wstring& wide) { return Utf8FromWide(wide); }

// The folder as the author knows it: without the "\\?\" of the host's form.
std::wstring Plain(const std::string& hostPath) {
  // The UNC form goes first because the shorter prefix matches it as well and would leave
  // UNC\server\share.
  std::wstring p = W(hostPath);
  if (p.compare(0, 8, L"\\\\?\\UNC\\") == 0) return L"\\\\" + p.substr(8);
  if (p.compare(0, 4, L"\\\\?\\") == 0) return p.substr(4);
  return p;
}

// Holds the state of one open disc for as long as its window lives. The file layers stand on one
// another, listings_ on host_ and overlay_ on listings_, so they must stay declared in that order.
// The documents hold the text being edited; shown_ holds what the text and list controls last
// showed with the document's consent.
class Editor {
 public:
  explicit Editor(const std::string& folder) : root_(Win32HostFiles::HostPath(folder)) {}

  bool Open(std::string& error);
  INT_PTR Proc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
  HWND Window() const { return dlg_; }

 private:
  // Each field belongs to one of the two files, and every read or edit of a field picks its
  // document here.
  ed::DiscDocument& DocOf(FieldId id) {
    return ed::Field(id).file == ed::DocumentFile::AutorunInf ? autorun_ : desc_;
  }
  void Init();
  void Layout();
  void KeepFirstLayout();
  void Rescale(int dpi, const RECT& suggested);
  void Load();
  void LoadField(const ed::FieldInfo& f);
  void Edited(const ed::FieldInfo& f);
  void Changed();
  void UpdateTitle();
  void RefreshOverlay();
  void UpdatePicture();
  void UpdateFindings();
  void DrawPicture(const DRAWITEMSTRUCT& item);
  void PictureClicked();
  void FocusField(FieldId id);
  void GoToFinding();
  void PickFile(const ed::FieldInfo& f);
  bool Save();
  bool MayClose();
  void Status(const std::string& text) { SetDlgItemTextW(dlg_, IDC_STATUS, W(text).c_str()); }
  int Box(const std::string& text, UINT flags) {
    return MessageBoxW(dlg_, W(text).c_str(), TitleText().c_str(), flags);
  }
  std::wstring TitleText() const { return Plain(name_) + L" - trelvan-disc"; }
  // The density the form is laid out at: the monitor's at the start, then
  // the one each WM_DPICHANGED names.
  double Scale() const { return dpi_ / 96.0; }
  // From design pixels at 96 to the form's density: 640 becomes 960 at 144.
  int PictureSide(int designPixels) const { return ed::ScaleLaid(designPixels, 96, dpi_); }

  Win32HostFiles host_;
  std::string root_, name_;
  // The picture follows every keystroke, and the launcher's start lists the
  // disc's folders a hundred times: their listings are kept while the watch
  // sees nothing change below the folder (bench/live-picture.py).
  std::unique_ptr<FolderWatch> watch_;
  authoring::ListingCache listings_{host_};
  authoring::OverlayHostFiles overlay_{listings_};
  std::string descPath_, autorunPath_;
  // autorun_ is told its kind here, before Open reads the file into it.
  ed::DiscDocument desc_, autorun_{"", ed::DocumentFile::AutorunInf};
  authoring::SystemRenderer renderer_;
  pictures::PictureCache pictures_;
  authoring::LivePicture picture_;
  authoring::PicturePage page_ = authoring::PicturePage::MainMenu;
  std::vector<authoring::Finding> findings_;
  // The last accepted text by FieldId, put back when an edit is refused. Check boxes do not use
  // their entries.
  std::vector<std::wstring> shown_ = std::vector<std::wstring>(static_cast<size_t>(FieldId::kCount));
  // True while the code itself fills controls. Setting an edit control's text sends EN_CHANGE just
  // as typing does, and without this flag Edited would take it for the user's change.
  bool loading_ = false;
  HWND dlg_ = nullptr;
  // The form as first laid out, at firstDpi_: every density after is scaled
  // from it (authoring/editor/EditorLayout.h).
  int dpi_ = 96, firstDpi_ = 96;
  struct FirstBox {
    HWND control;
    ed::LaidBox box;
  };
  std::vector<FirstBox> first_;
  LOGFONTW firstFont_{};
  HFONT font_ = nullptr;  // the dialog font made for a later density; the first is the dialog's own
};

// The host name of the folder's entry that is name without letter case; name itself when there is none.
std::string EntryNamed(Win32HostFiles& host, const std::string& folder, const std::string& name) {
  std::vector<platform::HostEntry> entries;
  std::string error;
  // A folder that cannot be listed also ends in the plain name.
  if (host.List(folder, entries, error))
    for (const platform::HostEntry& e : entries)
      if (e.kind == platform::HostEntry::Kind::File && base::EqualsNoCase(e.name, name)) return e.name;
  return name;
}

// Finds and reads the two files without touching any window, so a failure can be told before the
// form appears. On false, error holds the text to show.
bool Editor::Open(std::string& error) {
  if (host_.KindOf(root_) != platform::IHostFiles::Kind::Folder) {
    error = "There is no folder " + U(Plain(root_)) + ".";
    return false;
  }
  name_ = host_.LastPart(root_);
  // The description the launcher reads: the first ".mvi" file of the disc's
  // root, else the first ".ini"; a disc without one gets disc.ini.
  platform::DiscFolderFileSystem disc(host_, root_);
  std::string found, description = "disc.ini";
  // The later search wins: with a.ini and b.mvi in the root, description is first a.ini and then
  // b.mvi.
  if (disc.FindFirst("*.ini", found)) description = found;
  if (disc.FindFirst("*.mvi", found)) description = found;
  descPath_ = host_.Join(root_, description);
  autorunPath_ = host_.Join(root_, EntryNamed(host_, root_, "autorun.inf"));
  if (!ed::OpenDocument(host_, descPath_, ed::DocumentFile::DiscDescription, desc_, error)) return false;
  if (!ed::OpenDocument(host_, autorunPath_, ed::DocumentFile::AutorunInf, autorun_, error)) return false;
  // RefreshOverlay asks the watch without testing for null, so it has to exist before the first
  // picture is drawn.
  watch_ = std::make_unique<FolderWatch>(root_);
  return true;
}

INT_PTR CALLBACK DialogProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_INITDIALOG) SetWindowLongPtrW(dlg, DWLP_USER, lp);
  // Some messages, WM_SETFONT among them, arrive before WM_INITDIALOG has stored the editor. They
  // find null here and get the default handling.
  auto* editor = reinterpret_cast<Editor*>(GetWindowLongPtrW(dlg, DWLP_USER));
  return editor ? editor->Proc(dlg, msg, wp, lp) : FALSE;
}

// The window's messages as the dialog manager wants them answered: TRUE for handled, FALSE for its
// own default.
INT_PTR Editor::Proc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_INITDIALOG:
      // Set before Init, as the methods it calls reach the controls through dlg_.
      dlg_ = dlg;
      Init();
      return TRUE;
    case WM_DRAWITEM:
      if (wp == IDC_PICTURE) {
        DrawPicture(*reinterpret_cast<const DRAWITEMSTRUCT*>(lp));
        return TRUE;
      }
      return FALSE;
    case WM_TIMER:
      if (wp == kFindingsTimer) {
        // A Windows timer repeats until it is killed; this makes it fire once for each pause.
        KillTimer(dlg_, kFindingsTimer);
        UpdateFindings();
      }
      return TRUE;
    case kTriedMessage: {
      // The letter comes from the thread that watched the launcher.
      const wchar_t drive[] = {static_cast<wchar_t>(lp), L':', 0};
      SetDlgItemTextW(dlg_, IDC_STATUS, (L"The launcher ended; drive " + std::wstring(drive) + L" is gone again.").c_str());
      return TRUE;
    }
    case WM_CLOSE:
      // The dialog is modeless, so it is destroyed and not ended with EndDialog.
      if (MayClose()) DestroyWindow(dlg_);
      return TRUE;
    case WM_DPICHANGED:
      // The high word is the new density; lp points to the place and size that Windows suggests
      // for the window there.
      Rescale(HIWORD(wp), *reinterpret_cast<const RECT*>(lp));
      return TRUE;
    case WM_DESTROY:
      if (font_) {
        // The controls keep the handle until they go: the dialog's own again.
        for (const FirstBox& f : first_)
          SendMessageW(f.control, WM_SETFONT, SendMessageW(dlg_, WM_GETFONT, 0, 0), FALSE);
        DeleteObject(font_);
        font_ = nullptr;
      }
      // Ends the message loop in RunEditor.
      PostQuitMessage(0);
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wp), code = HIWORD(wp);
      // Notifications from the fields are sorted out by number alone, so a new field needs no case
      // of its own. Those that are neither a button's click nor a control's change are taken and
      // ignored.
      if (id >= IDC_FIELDS && id < IDC_FIELDS + 10 * static_cast<int>(FieldId::kCount)) {
        const ed::FieldInfo& f = ed::Field(static_cast<FieldId>((id - IDC_FIELDS) / 10));
        if (id == ButtonId(f.id) && code == BN_CLICKED) PickFile(f);
        else if (id == ControlId(f.id) && (code == EN_CHANGE || code == BN_CLICKED || code == CBN_SELCHANGE))
          Edited(f);
        return TRUE;
      }
      switch (id) {
        case IDC_PAGE:
          if (code == CBN_SELCHANGE) {
            // The row is used as the page's number, so the rows added in Init must keep the order
            // of PicturePage.
            page_ = static_cast<authoring::PicturePage>(SendDlgItemMessageW(dlg_, IDC_PAGE, CB_GETCURSEL, 0, 0));
            UpdatePicture();
          }
          return TRUE;
        case IDC_PICTURE:
          if (code == STN_CLICKED || code == STN_DBLCLK) PictureClicked();
          return TRUE;
        case IDC_FINDINGS:
          if (code == LBN_DBLCLK) GoToFinding();
          return TRUE;
        case IDC_SAVE:
        case ID_SAVE_KEY:
          // Enter on a finding goes to it, as a double-click does.
          if (id == IDC_SAVE && GetFocus() == GetDlgItem(dlg_, IDC_FINDINGS)) GoToFinding();
          else Save();
          return TRUE;
        case IDC_REPORT: {
          std::string text;
          // The report is made from the overlay, so it covers edits that are not saved yet.
          RefreshOverlay();
          WriteAndOpenReport(dlg_, overlay_, root_, text);
          Status(text);
          return TRUE;
        }
        case IDC_TRY:
          // The launcher reads the folder itself and not the overlay, so it sees the files as last
          // saved.
          TryOnDrive(dlg_, root_);
          return TRUE;
        case IDC_IMAGE:
          if (desc_.Modified() || autorun_.Modified()) {
            const int answer = Box("The image is made of the files as they are saved. Save the changes first?",
                                   MB_YESNOCANCEL | MB_ICONQUESTION);
            // No goes on with the files as they are on disk. Cancel stops, and so does a Save that
            // failed or was called off.
            if (answer == IDCANCEL || (answer == IDYES && !Save())) return TRUE;
          }
          MakeImage(dlg_, host_, root_);
          return TRUE;
        case IDCANCEL:
          if (MayClose()) DestroyWindow(dlg_);
          return TRUE;
      }
      return FALSE;
    }
  }
  return FALSE;
}

// The order counts: dpi_ is needed for sizes, Layout takes its size from the picture that
// UpdatePicture draws, and KeepFirstLayout records the boxes only once Layout has moved them.
void Editor::Init() {
  for (const ed::FieldInfo& f : ed::Fields()) {
    SetDlgItemTextW(dlg_, IDC_GROUPS + static_cast<int>(f.group), W(ed::GroupTitle(f.group)).c_str());
    // A check box is its own label.
    SetDlgItemTextW(dlg_, f.kind == FieldKind::Flag ? ControlId(f.id) : LabelId(f.id), W(f.label).c_str());
    // Each field has a "..." button in the template, but only a file path has something to browse
    // for.
    if (f.kind != FieldKind::FilePath) ShowWindow(GetDlgItem(dlg_, ButtonId(f.id)), SW_HIDE);
  }
  for (const wchar_t* page : {L"Main Menu", L"Description open", L"Extras", L"Programs"})
    SendDlgItemMessageW(dlg_, IDC_PAGE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(page));
  SendDlgItemMessageW(dlg_, IDC_PAGE, CB_SETCURSEL, 0, 0);
  dpi_ = WindowDpi(dlg_);
  Load();
  UpdatePicture();
  Layout();
  KeepFirstLayout();
  UpdateTitle();
  UpdateFindings();
}

// Windows 10 (1703 and later) scales a dialog of a per-monitor aware window
// by itself, from the template's dialog units: that would undo the picture's
// size and what Layout moved, so the editor does it all. Earlier systems send
// no WM_DPICHANGED to a dialog, and lack the function.
void Editor::KeepFirstLayout() {
  using SetBehavior = BOOL(WINAPI*)(HWND, int, int);
  constexpr int kDisableAll = 1 | 2 | 4;  // DDC_DISABLE_ALL: font, resize, relayout
  // Looked up at run time, so the program also starts where user32.dll does not export it.
  if (auto set = LateFunction<SetBehavior>("user32.dll", "SetDialogDpiChangeBehavior"))
    set(dlg_, kDisableAll, kDisableAll);
  firstDpi_ = dpi_;
  first_.clear();
  for (HWND c = GetWindow(dlg_, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    RECT r;
    GetWindowRect(c, &r);
    // From screen to client coordinates, which SetWindowPos and DeferWindowPos expect for child
    // windows. The 2 converts both corners of the rectangle.
    MapWindowPoints(nullptr, dlg_, reinterpret_cast<POINT*>(&r), 2);
    // A drop-down list's window is as high as its list dropped down: the
    // closed box's height would leave the list no room.
    wchar_t cls[16] = L"";
    GetClassNameW(c, cls, 16);
    if (lstrcmpiW(cls, L"ComboBox") == 0) {
      RECT dropped;
      // A box from 50 to 73 whose open list ends 220 below its top is recorded as 50 to 270.
      if (SendMessageW(c, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped)))
        r.bottom = r.top + (dropped.bottom - dropped.top);
    }
    first_.push_back(FirstBox{c, ed::LaidBox{r.left, r.top, r.right, r.bottom}});
  }
  // Without a font firstFont_ stays zero, and Rescale then leaves the fonts alone.
  if (HFONT font = reinterpret_cast<HFONT>(SendMessageW(dlg_, WM_GETFONT, 0, 0)))
    GetObjectW(font, sizeof firstFont_, &firstFont_);
}

// The window on a monitor of another density: the system's suggested place
// and size, the dialog font made anew for the density, every control's box
// the first layout's scaled, and the picture at the launcher's window's size
// at the density.
void Editor::Rescale(int dpi, const RECT& suggested) {
  if (dpi <= 0) return;
  // Set before the loop, because PictureSide reads it.
  dpi_ = dpi;
  // The controls still use this font; it may go only after they have been given the new one.
  HFONT old = font_;
  if (firstFont_.lfHeight != 0) {
    LOGFONTW lf = firstFont_;
    // Scaled from the first layout and not from the current one, so that rounding does not add up
    // as the window moves between monitors. A height of -12 at 96 becomes -18 at 144 and is -12
    // again on the way back.
    lf.lfHeight = ed::ScaleLaid(firstFont_.lfHeight, firstDpi_, dpi);
    lf.lfWidth = ed::ScaleLaid(firstFont_.lfWidth, firstDpi_, dpi);
    font_ = CreateFontIndirectW(&lf);
  }
  // Gathers the moves so that the controls change place together and not one after another.
  HDWP moves = BeginDeferWindowPos(static_cast<int>(first_.size()));
  for (const FirstBox& f : first_) {
    if (font_) SendMessageW(f.control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    ed::LaidBox b = ed::ScaleLaid(f.box, firstDpi_, dpi);
    if (f.control == GetDlgItem(dlg_, IDC_PICTURE)) {
      // The picture is the launcher's window at the density, as at the start.
      b.right = b.left + PictureSide(picture_.picture.width);
      b.bottom = b.top + PictureSide(picture_.picture.height);
    }
    // Each call may return a different handle, and the next one must use that.
    if (moves)
      moves = DeferWindowPos(moves, f.control, nullptr, b.left, b.top, b.right - b.left, b.bottom - b.top,
                             SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (moves) EndDeferWindowPos(moves);
  if (old) DeleteObject(old);
  // The window takes the suggested rectangle as it is; a size of its own could make Windows see it
  // on the other monitor again.
  SetWindowPos(dlg_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  InvalidateRect(dlg_, nullptr, TRUE);
}

// The picture takes the launcher's window's size at the monitor's density;
// what lies below it moves down with it, and the window grows to hold both.
void Editor::Layout() {
  HWND picture = GetDlgItem(dlg_, IDC_PICTURE);
  RECT r;
  GetWindowRect(picture, &r);
  MapWindowPoints(nullptr, dlg_, reinterpret_cast<POINT*>(&r), 2);
  const int width = PictureSide(picture_.picture.width);
  const int height = PictureSide(picture_.picture.height);
  // How far the picture's lower and right edges move. A control from 20 to 320 that needs a height
  // of 480 gives dy = 20 + 480 - 320 = 180. A smaller picture gives negative values, and the
  // controls move back.
  const int dy = r.top + height - r.bottom, dx = r.left + width - r.right;
  SetWindowPos(picture, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
  for (int id : {IDC_FINDINGS_LABEL, IDC_FINDINGS, IDC_STATUS, IDC_SAVE, IDC_TRY, IDC_REPORT, IDC_IMAGE, IDCANCEL}) {
    HWND c = GetDlgItem(dlg_, id);
    RECT cr;
    GetWindowRect(c, &cr);
    MapWindowPoints(nullptr, dlg_, reinterpret_cast<POINT*>(&cr), 2);
    const bool stretch = id == IDC_FINDINGS || id == IDC_STATUS;
    // The buttons keep their width and follow the right edge, while the findings and the status
    // line stay at the left and widen by dx. IDCANCEL is named apart because its number is below
    // IDC_SAVE.
    SetWindowPos(c, nullptr, cr.left + (id >= IDC_SAVE || id == IDCANCEL ? dx : 0), cr.top + dy,
                 cr.right - cr.left + (stretch ? dx : 0), cr.bottom - cr.top, SWP_NOZORDER);
  }
  RECT client, window;
  GetClientRect(dlg_, &client);
  GetWindowRect(dlg_, &window);
  // The window only grows; a smaller picture leaves it at the template's size.
  const int growX = std::max(0, dx), growY = std::max(0, dy);
  SetWindowPos(dlg_, nullptr, 0, 0, window.right - window.left + growX, window.bottom - window.top + growY,
               SWP_NOMOVE | SWP_NOZORDER);
}

void Editor::Load() {
  // Keeps the values put into the controls from coming back as edits.
  loading_ = true;
  for (const ed::FieldInfo& f : ed::Fields()) LoadField(f);
  loading_ = false;
}

// Shows a field's value as its document holds it. Callers set loading_ around it, since it changes
// the control.
void Editor::LoadField(const ed::FieldInfo& f) {
  HWND control = GetDlgItem(dlg_, ControlId(f.id));
  const ed::FieldValue v = DocOf(f.id).Value(f.id);
  switch (f.kind) {
    case FieldKind::Flag:
      CheckDlgButton(dlg_, ControlId(f.id), v.checked ? BST_CHECKED : BST_UNCHECKED);
      break;
    case FieldKind::Choice:
    case FieldKind::Folder: {
      std::vector<std::string> items = f.choices;
      if (f.kind == FieldKind::Folder) {
        platform::DiscFolderFileSystem disc(host_, root_);
        // The folders found on the disc, after an empty row that stands for no choice.
        items = ed::SkinFolders(disc);
        items.insert(items.begin(), "");
      }
      // A value the list lacks is shown as written, never replaced unasked.
      if (std::find(items.begin(), items.end(), v.formText) == items.end()) items.push_back(v.formText);
      SendMessageW(control, CB_RESETCONTENT, 0, 0);
      for (const std::string& item : items)
        SendMessageW(control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(W(item).c_str()));
      // The value is sure to be found, as it was added above if the list lacked it.
      const auto at = std::find(items.begin(), items.end(), v.formText) - items.begin();
      SendMessageW(control, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
      shown_[static_cast<size_t>(f.id)] = W(v.formText);
      break;
    }
    default:
      SetWindowTextW(control, W(v.formText).c_str());
      shown_[static_cast<size_t>(f.id)] = W(v.formText);
  }
  // When several fields have a problem, the status line keeps the last one loaded.
  if (!v.fits && !v.problem.empty()) Status(v.problem);
}

// Takes one change from a control to its document. The document decides: an accepted text is
// remembered and shown everywhere, a refused one is taken back out of the control with the reason
// in the status line.
void Editor::Edited(const ed::FieldInfo& f) {
  if (loading_) return;
  HWND control = GetDlgItem(dlg_, ControlId(f.id));
  ed::DiscDocument& doc = DocOf(f.id);
  ed::EditResult result;
  std::wstring text;
  if (f.kind == FieldKind::Flag) {
    result = doc.SetFlag(f.id, IsDlgButtonChecked(dlg_, ControlId(f.id)) == BST_CHECKED);
  } else {
    if (f.kind == FieldKind::Choice || f.kind == FieldKind::Folder) {
      // At CBN_SELCHANGE the box's own text may still be the old one, so the text is fetched from
      // the list by its row. The failure value of -1 is raised to 0 and gives an empty text.
      const LRESULT at = SendMessageW(control, CB_GETCURSEL, 0, 0);
      text.resize(static_cast<size_t>(std::max<LRESULT>(0, SendMessageW(control, CB_GETLBTEXTLEN, at, 0))) + 1);
      text.resize(static_cast<size_t>(
          std::max<LRESULT>(0, SendMessageW(control, CB_GETLBTEXT, at, reinterpret_cast<LPARAM>(text.data())))));
    } else {
      text = TextOf(control);
    }
    result = doc.SetText(f.id, U(text));
  }
  if (!result.ok) {
    // The refused character goes at once; the caret stays where it was.
    loading_ = true;
    // Check boxes and lists have no caret to keep, so they are simply loaded again from the
    // document.
    if (f.kind == FieldKind::Flag) {
      LoadField(f);
    } else if (f.kind == FieldKind::Choice || f.kind == FieldKind::Folder) {
      LoadField(f);
    } else {
      DWORD start = 0, end = 0;
      SendMessageW(control, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
      // With "Disc" accepted and "Dis#c" refused, the lengths 5 and 4 give 1 removed; the caret
      // goes from 4 back to 3, where it was before the character. A caret that would fall before
      // the start goes to 0.
      const size_t removed = text.size() - std::min(text.size(), shown_[static_cast<size_t>(f.id)].size());
      SetWindowTextW(control, shown_[static_cast<size_t>(f.id)].c_str());
      const DWORD caret = start > removed ? static_cast<DWORD>(start - removed) : 0;
      SendMessageW(control, EM_SETSEL, caret, caret);
    }
    loading_ = false;
    MessageBeep(MB_ICONWARNING);
    Status(result.reason);
    return;
  }
  // Recorded only after the document agreed, so it is always a text that can be put back.
  if (f.kind != FieldKind::Flag) shown_[static_cast<size_t>(f.id)] = text;
  Status("");
  Changed();
}

void Editor::Changed() {
  UpdateTitle();
  UpdatePicture();
  // Setting a timer that already runs starts it anew: keys at 0, 200 and 300 ms lead to one check,
  // at about 700 ms.
  SetTimer(dlg_, kFindingsTimer, kFindingsDelayMs, nullptr);
}

void Editor::UpdateTitle() {
  const bool modified = desc_.Modified() || autorun_.Modified();
  SetWindowTextW(dlg_, ((modified ? L"*" : L"") + TitleText()).c_str());
}

// Has to run before anything reads the disc through overlay_, or the reader gets the documents as
// they were at the last refresh. It hands over their bytes in memory and saves nothing.
void Editor::RefreshOverlay() {
  if (watch_->Changed()) listings_.Forget();
  overlay_.Replace(descPath_, desc_.Bytes());
  overlay_.Replace(autorunPath_, autorun_.Bytes());
}

// Draws the chosen page from the documents as they stand. The clickable spots are replaced along
// with the image, so a click is looked up in what is on show. pictures_ outlives each drawing,
// while disc is made anew.
void Editor::UpdatePicture() {
  RefreshOverlay();
  authoring::DiscFolder disc(overlay_, root_);
  picture_ = authoring::DrawLivePicture(disc.Files(), disc.Files().GetCurrentDir() + "\\", page_, renderer_, &pictures_);
  SetDlgItemTextW(dlg_, IDC_SHOWN_TITLE,
                  (L"The window's title: " + W(config::Utf8FromCp1253(picture_.title))).c_str());
  // No erasing, because DrawPicture fills the background itself; erasing first would flicker.
  InvalidateRect(GetDlgItem(dlg_, IDC_PICTURE), nullptr, FALSE);
}

// Fills the list in the order of findings_, which GoToFinding relies on: row 2 of the list is
// findings_[2].
void Editor::UpdateFindings() {
  RefreshOverlay();
  authoring::DiscFolder disc(overlay_, root_);
  findings_ = disc.Check(&renderer_).findings;
  HWND list = GetDlgItem(dlg_, IDC_FINDINGS);
  // Held back until the list is full, so that it is not repainted for each row.
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  int widest = 0;
  HDC dc = GetDC(list);
  // The widths must be measured in the list's own font; a fresh device context has another one
  // selected.
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(list, WM_GETFONT, 0, 0)));
  for (const authoring::Finding& f : findings_) {
    const std::wstring line = W(authoring::RenderFinding(f));
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    SIZE size{};
    GetTextExtentPoint32W(dc, line.c_str(), static_cast<int>(line.size()), &size);
    // A list box does not work out its scrolling width by itself. The widest line sets it, with 8
    // pixels to spare.
    widest = std::max(widest, static_cast<int>(size.cx) + 8);
  }
  // The context gets its former font back before it is released.
  SelectObject(dc, old);
  ReleaseDC(list, dc);
  SendMessageW(list, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest), 0);
  // This row has no entry in findings_, so GoToFinding's range check turns it away.
  if (findings_.empty()) SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"No findings: the disc is ready."));
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
}

void Editor::DrawPicture(const DRAWITEMSTRUCT& item) {
  const authoring::WindowPicture& p = picture_.picture;
  FillRect(item.hDC, &item.rcItem, GetSysColorBrush(COLOR_BTNFACE));
  // Without a picture the plain background is left.
  if (p.width <= 0 || p.height <= 0) return;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = p.width;
  info.bmiHeader.biHeight = -p.height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  const int width = item.rcItem.right - item.rcItem.left, height = item.rcItem.bottom - item.rcItem.top;
  // At equal size the pixels are copied one to one, which keeps text sharp; only another density
  // needs stretching.
  if (width == p.width && height == p.height) {
    SetDIBitsToDevice(item.hDC, item.rcItem.left, item.rcItem.top, p.width, p.height, 0, 0, 0, p.height,
                      p.pixels.data(), &info, DIB_RGB_COLORS);
  } else {
    // HALFTONE averages pixels for a smoother result, and Windows asks for the brush origin to be
    // set again after choosing it.
    SetStretchBltMode(item.hDC, HALFTONE);
    SetBrushOrgEx(item.hDC, 0, 0, nullptr);
    StretchDIBits(item.hDC, item.rcItem.left, item.rcItem.top, width, height, 0, 0, p.width, p.height,
                  p.pixels.data(), &info, DIB_RGB_COLORS, SRCCOPY);
  }
}

void Editor::PictureClicked() {
  POINT at;
  // The click's notification carries no position, so the cursor is asked for it.
  GetCursorPos(&at);
  ScreenToClient(GetDlgItem(dlg_, IDC_PICTURE), &at);
  // The spots are in the picture's own pixels: at 144 the scale is 1.5, and a click at 300 looks
  // up 200.
  const double scale = Scale();
  const authoring::PictureSpot* spot =
      authoring::SpotAt(picture_, static_cast<int>(at.x / scale), static_cast<int>(at.y / scale));
  if (!spot) return;
  // Spots name a section and key of the description, so a click leads only to fields of that file,
  // and to none when the form has no such field.
  if (const std::optional<FieldId> id = ed::FieldAt(ed::DocumentFile::DiscDescription, spot->section, spot->key))
    FocusField(*id);
}

void Editor::FocusField(FieldId id) {
  HWND control = GetDlgItem(dlg_, ControlId(id));
  // As Tab moves the focus: the dialog knows its default button then.
  SendMessageW(dlg_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
}

void Editor::GoToFinding() {
  const LRESULT at = SendDlgItemMessageW(dlg_, IDC_FINDINGS, LB_GETCURSEL, 0, 0);
  // Without a selection the row is negative.
  if (at < 0 || static_cast<size_t>(at) >= findings_.size()) return;
  const authoring::Finding& f = findings_[static_cast<size_t>(at)];
  // A finding that names any other file is looked up in the description.
  const ed::DiscDocument& doc = base::EqualsNoCase(f.file, "autorun.inf") ? autorun_ : desc_;
  if (const std::optional<FieldId> id = ed::FieldOfFinding(f, doc)) FocusField(*id);
  else Status("This finding is about the disc as a whole, not one field.");
}

// Lets the user choose a file and enters it as a path on the disc. DiscPathOf decides whether the
// file can be named that way, and its reason is shown when it cannot.
void Editor::PickFile(const ed::FieldInfo& f) {
  std::wstring file(32768, L'\0');
  const std::wstring folder = Plain(root_);
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = dlg_;
  ofn.lpstrFile = file.data();
  ofn.nMaxFile = static_cast<DWORD>(file.size());
  ofn.lpstrInitialDir = folder.c_str();
  ofn.lpstrFilter = L"All files\0*.*\0";
  ofn.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_EXPLORER;
  if (!GetOpenFileNameW(&ofn)) return;
  // Cut at the terminator, or the rest of the large buffer would go into the path.
  file.resize(wcslen(file.c_str()));
  const ed::DiscPath path = ed::DiscPathOf(host_, root_, Win32HostFiles::HostPath(U(file)));
  if (!path.ok) {
    Box(path.reason, MB_OK | MB_ICONWARNING);
    return;
  }
  // The edit tells the model, as typing would.
  SetDlgItemTextW(dlg_, ControlId(f.id), W(path.path).c_str());
  FocusField(f.id);
}

// Two passes: the questions about encoding are settled for both files before the first one is
// written, so Cancel at a question leaves the disk untouched. False tells the caller not to go on
// with closing or with the image.
bool Editor::Save() {
  for (ed::DiscDocument* doc : {&desc_, &autorun_}) {
    // Only a file about to change is asked about.
    if (!doc->Modified() || !doc->OffersConversion()) continue;
    const std::string file = doc == &desc_ ? U(W(host_.LastPart(descPath_))) : "autorun.inf";
    const int answer = Box(file +
                               " is written in Unicode (UTF-8 or UTF-16). The launcher reads Windows-1253 "
                               "(Greek Windows' code page) best.\n\nConvert it to Windows-1253 as it is saved?",
                           MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL) return false;
    // No keeps the Unicode encoding and goes on with the save.
    if (answer == IDYES) {
      const ed::ConversionResult converted = doc->ConvertToWindows1253();
      if (!converted.ok) {
        Box("It stays as it is: " + converted.reason, MB_OK | MB_ICONWARNING);
        return false;
      }
    }
  }
  for (auto [doc, path] : {std::pair{&desc_, &descPath_}, std::pair{&autorun_, &autorunPath_}}) {
    // Through the listings: what it writes makes them be listed again.
    const ed::SaveResult saved = ed::SaveDocument(listings_, *path, *doc);
    if (!saved.ok) {
      Box("Not saved: " + saved.error, MB_OK | MB_ICONERROR);
      return false;
    }
  }
  Status("Saved.");
  // The form is filled again from the saved documents, and Changed then brings the title, the
  // picture and the findings into line with them.
  Load();
  Changed();
  return true;
}

// True when the window may go. No gives up the changes; Yes lets it close only if the save
// succeeded, so a failed save keeps the text on screen.
bool Editor::MayClose() {
  if (!desc_.Modified() && !autorun_.Modified()) return true;
  const int answer = Box("Save the changes to " + U(Plain(root_)) + "?", MB_YESNOCANCEL | MB_ICONQUESTION);
  if (answer == IDCANCEL) return false;
  return answer == IDNO || Save();
}

}  // namespace

// Runs until the window is closed. The dialog keeps a plain pointer to editor, which therefore has
// to outlive the message loop. The return value is 1 when the disc or the window could not be
// opened, else 0.
int RunEditor(const std::string& folder) {
  Editor editor(folder);
  std::string error;
  if (!editor.Open(error)) {
    MessageBoxW(nullptr, W(error).c_str(), L"trelvan-disc", MB_OK | MB_ICONERROR);
    return 1;
  }
  HINSTANCE self = GetModuleHandleW(nullptr);
  HWND dlg = CreateDialogParamW(self, MAKEINTRESOURCEW(IDD_EDITOR), nullptr, DialogProc,
                                reinterpret_cast<LPARAM>(&editor));
  if (!dlg) return 1;
  ShowWindow(dlg, SW_SHOW);
  HACCEL keys = LoadAcceleratorsW(self, MAKEINTRESOURCEW(IDR_EDITOR_KEYS));
  MSG msg;
  // GetMessageW gives 0 for the quit message and -1 for an error; both end the loop.
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    // The accelerators come first, because IsDialogMessageW would otherwise handle the keys
    // itself. It in turn must see the rest before they are dispatched, or Tab and Enter would not
    // work as in a dialog.
    if (TranslateAcceleratorW(dlg, keys, &msg)) continue;
    if (IsDialogMessageW(dlg, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}

}  // namespace win32::editor
