/*
 * Lets screen readers reach the painted components through Active Accessibility and shows the
 * keyboard's focus cue. GetObject hands out one COM object, which fetches the elements anew from
 * the keyboard access for its answers and passes several questions about the window itself to the
 * system's proxy. Changed compares the elements with its last snapshot and announces the
 * differences, once a screen reader has asked or a key was used. A default action is posted to the
 * window instead of being run inside the caller's call. WindowGone cuts the object off from the
 * window, because clients may hold it for longer.
 */
#include "win32/Win32Access.h"

#include <algorithm>

#include "win32/Win32Window.h"

#include <oleacc.h>

namespace win32 {

namespace {

// The interfaces by their ids, so that no import library of COM is needed.
const GUID kIidUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const GUID kIidDispatch = {0x00020400, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const GUID kIidAccessible = {0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

// The functions of DLLs that XP has but that the launcher does not import:
// loaded when a screen reader first asks.
struct Oleacc {
  LRESULT(WINAPI* lresultFromObject)(REFIID, WPARAM, LPUNKNOWN) = nullptr;
  HRESULT(WINAPI* createStdAccessibleObject)(HWND, LONG, REFIID, void**) = nullptr;
  BSTR(WINAPI* sysAllocString)(const OLECHAR*) = nullptr;
  HRESULT(WINAPI* coInitialize)(LPVOID) = nullptr;
  // createStdAccessibleObject is not required: without it there is no system proxy, and the
  // questions passed on to it get S_FALSE.
  bool Ready() const { return lresultFromObject && sysAllocString && coInitialize; }
};

// The functions are looked up once, at the first call. CoInitialize then acts on the calling
// thread, so that first call has to come from the window's thread.
const Oleacc& OleaccFunctions() {
  static const Oleacc functions = [] {
    Oleacc f;
    f.lresultFromObject = LateFunction<decltype(f.lresultFromObject)>("oleacc.dll", "LresultFromObject");
    f.createStdAccessibleObject =
        LateFunction<decltype(f.createStdAccessibleObject)>("oleacc.dll", "CreateStdAccessibleObject");
    f.sysAllocString = LateFunction<decltype(f.sysAllocString)>("oleaut32.dll", "SysAllocString");
    f.coInitialize = LateFunction<decltype(f.coInitialize)>("ole32.dll", "CoInitialize");
    // The window's thread is a single-threaded apartment from here on, as
    // the shell's own calls like it.
    if (f.coInitialize) f.coInitialize(nullptr);
    return f;
  }();
  return functions;
}

// The caller owns the string and frees it with SysFreeString. sysAllocString is not tested here
// because GetObject makes the object only after Ready() has confirmed it.
BSTR Bstr(const std::u16string& text) {
  std::vector<OLECHAR> chars(text.begin(), text.end());
  chars.push_back(0);
  return OleaccFunctions().sysAllocString(chars.data());
}

LONG RoleOf(vcl::TAccessibleRole role) {
  switch (role) {
    case vcl::TAccessibleRole::PushButton: return ROLE_SYSTEM_PUSHBUTTON;
    case vcl::TAccessibleRole::PageTab: return ROLE_SYSTEM_PAGETAB;
    case vcl::TAccessibleRole::Link: return ROLE_SYSTEM_LINK;
    case vcl::TAccessibleRole::StaticText: break;
  }
  return ROLE_SYSTEM_STATICTEXT;
}

// An element that is neither focusable nor invisible is reported as read-only, so plain text isn't
// taken for something to operate.
LONG StateOf(uint8_t state) {
  LONG s = 0;
  if (state & vcl::asFocusable) s |= STATE_SYSTEM_FOCUSABLE;
  if (state & vcl::asFocused) s |= STATE_SYSTEM_FOCUSED;
  if (state & vcl::asSelected) s |= STATE_SYSTEM_SELECTED;
  if (state & vcl::asInvisible) s |= STATE_SYSTEM_INVISIBLE;
  if (!(state & (vcl::asInvisible | vcl::asFocusable))) s |= STATE_SYSTEM_READONLY;
  return s;
}

}  // namespace

// ---- The object ---------------------------------------------------------------------

class WindowAccess::Accessible final : public IAccessible {
 public:
  // Asks the system for its standard object for the client area; if that fails, window_ stays null
  // and the methods that use it return S_FALSE.
  explicit Accessible(WindowAccess* owner) : owner_(owner) {
    if (OleaccFunctions().createStdAccessibleObject)
      OleaccFunctions().createStdAccessibleObject(owner->Window().Handle(), OBJID_CLIENT, kIidAccessible,
                                                  reinterpret_cast<void**>(&window_));
  }
  // The window went: every later call fails, the system's proxy goes.
  void Disconnect() {
    owner_ = nullptr;
    if (window_) window_->Release();
    window_ = nullptr;
  }

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    // IAccessible derives from IDispatch and that from IUnknown, so one pointer serves all three
    // ids.
    if (IsEqualGUID(iid, kIidUnknown) || IsEqualGUID(iid, kIidDispatch) || IsEqualGUID(iid, kIidAccessible)) {
      *out = static_cast<IAccessible*>(this);
      // Each pointer handed out carries a reference, which the client gives back with Release.
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  // A plain counter, not an interlocked one: it relies on the calls arriving on the window's
  // single-threaded apartment.
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG n = --refs_;
    // The last reference may be a client's, long after the window has let go of the object.
    if (n == 0) delete this;
    return n;
  }

  // IDispatch: screen readers call IAccessible directly.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* n) override {
    // No type information is offered, which matches the E_NOTIMPL of the methods below.
    if (n) *n = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }

  // IAccessible
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    if (!parent) return E_POINTER;
    *parent = nullptr;
    // The result is cleared before this test, so a caller gets a defined value even when the
    // window is gone.
    if (!owner_) return kGone;
    return window_ ? window_->get_accParent(parent) : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
    if (!count) return E_POINTER;
    if (!owner_) return kGone;
    *count = static_cast<LONG>(Elements().size());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (!owner_) return kGone;
    // Simple elements: the caller asks this object about them by id.
    return Find(child) ? S_FALSE : E_INVALIDARG;
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (!name) return E_POINTER;
    *name = nullptr;
    if (!owner_) return kGone;
    // The window has to be tested before Find, which returns the blank self_ for it: without this
    // line the window's name would come out empty.
    if (IsSelf(child)) return window_ ? window_->get_accName(child, name) : S_FALSE;
    const vcl::TAccessibleElement* e = Find(child);
    if (!e) return E_INVALIDARG;
    *name = Bstr(e->Name);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override { return Nothing(child, value); }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override { return Nothing(child, text); }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* text) override { return Nothing(child, text); }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* text) override {
    return Nothing(child, text);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, LONG* topic) override {
    if (file) *file = nullptr;
    if (topic) *topic = 0;
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (!role) return E_POINTER;
    role->vt = VT_EMPTY;
    if (!owner_) return kGone;
    // The window's own role is fixed, so it is answered without the proxy.
    if (IsSelf(child)) {
      role->vt = VT_I4;
      role->lVal = ROLE_SYSTEM_CLIENT;
      return S_OK;
    }
    const vcl::TAccessibleElement* e = Find(child);
    if (!e) return E_INVALIDARG;
    role->vt = VT_I4;
    role->lVal = RoleOf(e->Role);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    if (!state) return E_POINTER;
    state->vt = VT_EMPTY;
    if (!owner_) return kGone;
    // The system's proxy says so itself while the window is disabled.
    if (IsSelf(child)) return window_ ? window_->get_accState(child, state) : S_FALSE;
    const vcl::TAccessibleElement* e = Find(child);
    if (!e) return E_INVALIDARG;
    // Starts from the element's own state; the steps below take away what the window's present
    // state rules out.
    state->vt = VT_I4;
    state->lVal = StateOf(e->State);
    // Focused only while the window itself has the system's focus.
    if (GetFocus() != owner_->Window().Handle()) state->lVal &= ~STATE_SYSTEM_FOCUSED;
    // While a box or the open dialog waits, nothing of the window answers.
    if (!owner_->Enabled())
      state->lVal = (state->lVal & ~(STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_FOCUSED)) | STATE_SYSTEM_UNAVAILABLE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
    if (!focus) return E_POINTER;
    focus->vt = VT_EMPTY;
    if (!owner_) return kGone;
    // With the focus in another window the result stays empty and S_FALSE says that nothing here
    // has it.
    if (GetFocus() != owner_->Window().Handle()) return S_FALSE;
    const int id = owner_->Keyboard() ? owner_->Keyboard()->FocusedId() : 0;
    focus->vt = VT_I4;
    // When no element has the focus, the window itself is named as its holder.
    focus->lVal = id > 0 ? id : CHILDID_SELF;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
    if (!selection) return E_POINTER;
    selection->vt = VT_EMPTY;
    if (!owner_) return kGone;
    // Reports the first selected element only, since the result carries a single id.
    for (const auto& e : Elements())
      if (e.State & vcl::asSelected) {
        selection->vt = VT_I4;
        selection->lVal = e.Id;
        return S_OK;
      }
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    if (!action) return E_POINTER;
    *action = nullptr;
    if (!owner_) return kGone;
    // The window itself has no action, only its elements do.
    if (IsSelf(child)) return S_FALSE;
    const vcl::TAccessibleElement* e = Find(child);
    if (!e) return E_INVALIDARG;
    if (e->DefaultAction.empty()) return S_FALSE;
    *action = Bstr(e->DefaultAction);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
    if (!owner_) return kGone;
    const vcl::TAccessibleElement* e = Find(child);
    // Find accepts the window's own id as well, so the window is turned away separately.
    if (!e || IsSelf(child)) return E_INVALIDARG;
    // Taking the focus is the only request honoured; other flags alone give S_FALSE. Keyboard()
    // can't be null here, because an element was found and the list is empty without it.
    if (!(flags & SELFLAG_TAKEFOCUS) || !owner_->Keyboard()->Focus(e->Id)) return S_FALSE;
    // Moves the painted cue and announces the new focus.
    owner_->Changed();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accLocation(LONG* x, LONG* y, LONG* w, LONG* h, VARIANT child) override {
    if (!x || !y || !w || !h) return E_POINTER;
    *x = *y = *w = *h = 0;
    if (!owner_) return kGone;
    if (IsSelf(child)) return window_ ? window_->accLocation(x, y, w, h, child) : S_FALSE;
    const vcl::TAccessibleElement* e = Find(child);
    if (!e) return E_INVALIDARG;
    // A hidden element has no place on the screen: the caller gets zeros and S_FALSE.
    if (e->State & vcl::asInvisible) return S_FALSE;
    const RECT r = owner_->ScreenRect(e->Box);
    *x = r.left;
    *y = r.top;
    *w = r.right - r.left;
    *h = r.bottom - r.top;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accNavigate(LONG dir, VARIANT start, VARIANT* end) override {
    if (!end) return E_POINTER;
    end->vt = VT_EMPTY;
    if (!owner_) return kGone;
    const LONG count = static_cast<LONG>(Elements().size());
    // 0 stands for nowhere to go, also when the direction is none of those below; the range test
    // then turns it into S_FALSE.
    LONG to = 0;
    if (IsSelf(start)) {
      if (dir == NAVDIR_FIRSTCHILD) to = count > 0 ? 1 : 0;
      else if (dir == NAVDIR_LASTCHILD) to = count;
      else return window_ ? window_->accNavigate(dir, start, end) : S_FALSE;
    } else {
      if (!Find(start)) return E_INVALIDARG;
      // The result is used as an id, so this relies on the elements being numbered from 1 to count
      // without gaps. The step after element 3 of 3 gives 4 and ends in S_FALSE. Hidden elements
      // are not skipped.
      if (dir == NAVDIR_NEXT || dir == NAVDIR_DOWN || dir == NAVDIR_RIGHT) to = start.lVal + 1;
      else if (dir == NAVDIR_PREVIOUS || dir == NAVDIR_UP || dir == NAVDIR_LEFT) to = start.lVal - 1;
    }
    if (to < 1 || to > count) return S_FALSE;
    end->vt = VT_I4;
    end->lVal = to;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override {
    if (!child) return E_POINTER;
    child->vt = VT_EMPTY;
    if (!owner_) return kGone;
    const int id = owner_->HitTest(x, y);
    // HitTest gives -1 outside the client area, 0 for the window itself and otherwise an element's
    // id. As CHILDID_SELF is 0, the last two can be passed on unchanged.
    if (id < 0) return S_FALSE;
    child->vt = VT_I4;
    child->lVal = id;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    if (!owner_) return kGone;
    const vcl::TAccessibleElement* e = Find(child);
    if (!e || IsSelf(child)) return DISP_E_MEMBERNOTFOUND;
    // Refuses early for the caller's sake; RunDefaultAction tests the window again, because it may
    // be disabled before the message arrives.
    if (!(e->State & vcl::asFocusable) || !owner_->Enabled()) return DISP_E_MEMBERNOTFOUND;
    // The click may start a program or show a box: it runs after this call
    // has returned, so the screen reader is not held up meanwhile.
    PostMessageW(owner_->Window().Handle(), kRunDefaultActionMessage, static_cast<WPARAM>(e->Id), 0);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

 private:
  // RPC_E_DISCONNECTED: the object's window is gone.
  static constexpr HRESULT kGone = static_cast<HRESULT>(0x80010108L);

  static bool IsSelf(const VARIANT& v) { return v.vt == VT_I4 && v.lVal == CHILDID_SELF; }
  // Fetches the list anew at each call, so that answers follow the present state. That also ends
  // the life of references and pointers from earlier calls, including those Find returned.
  const std::vector<vcl::TAccessibleElement>& Elements() {
    // Cleared first, so that without a keyboard access the list is empty and not the previous one.
    elements_.clear();
    if (owner_ && owner_->Keyboard()) elements_ = owner_->Keyboard()->Elements();
    return elements_;
  }
  // Takes only a plain integer id; other variants count as unknown. The pointer holds until the
  // next call of Elements(). For the window itself it is self_, which carries no data and only
  // says that the id is valid.
  const vcl::TAccessibleElement* Find(const VARIANT& v) {
    if (v.vt != VT_I4) return nullptr;
    if (v.lVal == CHILDID_SELF) return &self_;
    for (const auto& e : Elements())
      if (e.Id == v.lVal) return &e;
    return nullptr;
  }
  // No value, description, help or shortcut, for the window as for its
  // elements: the name says all there is.
  HRESULT Nothing(const VARIANT& child, BSTR* text) {
    if (!text) return E_POINTER;
    *text = nullptr;
    if (!owner_) return kGone;
    return Find(child) ? S_FALSE : E_INVALIDARG;
  }

  // The first reference is the one WindowAccess holds in object_ and gives back in WindowGone.
  ULONG refs_ = 1;
  // Not owned; null once the window is gone, which every method that needs it tests first.
  WindowAccess* owner_;
  // The system's proxy for the client area, with one reference of our own that Disconnect
  // releases.
  IAccessible* window_ = nullptr;
  std::vector<vcl::TAccessibleElement> elements_;
  const vcl::TAccessibleElement self_{};
};

// ---- The window's side ------------------------------------------------------------------

WindowAccess::~WindowAccess() { WindowGone(); }

// Disconnect has to come before Release: a client may keep the object alive, and it must not reach
// for the window any more. A second call does nothing, so the destructor can follow an earlier
// one.
void WindowAccess::WindowGone() {
  if (!object_) return;
  object_->Disconnect();
  object_->Release();
  object_ = nullptr;
}

// OBJID_CLIENT is -4, which may arrive as 0xFFFFFFFC with the upper half zero in a 64-bit
// parameter; cut to 32 bits, both forms compare equal. A 0 means there is no object to offer.
LRESULT WindowAccess::GetObject(WPARAM wp, LPARAM lp) {
  // The system gives the object id as a 32-bit value in a wider parameter.
  if (static_cast<LONG>(static_cast<DWORD>(lp)) != OBJID_CLIENT || !Keyboard()) return 0;
  const Oleacc& ole = OleaccFunctions();
  if (!ole.Ready()) return 0;
  // Made at the first request and shared by later ones; what clients are given holds references of
  // its own, so this one stays with WindowAccess.
  if (!object_) object_ = new Accessible(this);
  watched_ = true;
  return ole.lresultFromObject(kIidAccessible, wp, static_cast<IAccessible*>(object_));
}

void WindowAccess::KeyUsed() {
  watched_ = true;
  if (cueShown_) return;
  // Set before the message goes out, so that an UpdateUiState arriving during SendMessageW finds
  // nothing left to change. The repaint is therefore asked for here.
  cueShown_ = true;
  // The convention: the window and its children show their cues from now on.
  if (HWND hwnd = window_.Handle()) {
    SendMessageW(hwnd, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
    InvalidateRect(hwnd, nullptr, FALSE);
  }
}

void WindowAccess::UpdateUiState(WPARAM wp) {
  if (!(HIWORD(wp) & UISF_HIDEFOCUS)) return;
  // The flag names what is hidden, so clearing it shows the cue and setting it hides it. Other
  // actions leave the cue as it is.
  const bool shown = LOWORD(wp) == UIS_CLEAR ? true : LOWORD(wp) == UIS_SET ? false : cueShown_;
  if (shown == cueShown_) return;
  cueShown_ = shown;
  if (HWND hwnd = window_.Handle()) InvalidateRect(hwnd, nullptr, FALSE);
}

// In device pixels of the client area; empty when there is no keyboard access, the cue is hidden
// or there is no box to mark. DrawCue and Changed both use it, so the area repainted is the area
// drawn.
RECT WindowAccess::CueRect() const {
  vcl::TKeyboardAccess* keys = Keyboard();
  if (!keys || !cueShown_) return RECT{};
  const vcl::TRect r = keys->FocusCue();
  if (r.Width() <= 0 || r.Height() <= 0) return RECT{};
  const platform::DisplayScale& s = window_.Scale();
  return RECT{s.ToDevice(r.Left), s.ToDevice(r.Top), s.ToDevice(r.Right), s.ToDevice(r.Bottom)};
}

void WindowAccess::DrawCue(HDC dc) const {
  RECT r = CueRect();
  if (IsRectEmpty(&r)) return;
  // One dotted line per 96 dpi, as the system's own focus border grows.
  const int lines = std::max(1, window_.Scale().ToDevice(1));
  for (int i = 0; i < lines && !IsRectEmpty(&r); ++i) {
    // DrawFocusRect inverts pixels, so a second call on the same spot would remove the line: the
    // cue must be drawn once over freshly painted content.
    DrawFocusRect(dc, &r);
    // Further lines go inwards, which keeps them inside the rectangle that Changed invalidates.
    InflateRect(&r, -1, -1);
  }
}

// To be called after whatever may have changed the elements or the focus. The cue is brought up to
// date in any case, the events below only when they are wanted.
void WindowAccess::Changed() {
  vcl::TKeyboardAccess* keys = Keyboard();
  HWND hwnd = window_.Handle();
  if (!keys || !hwnd) return;
  // Comes first, because the cue, the elements and the focused id are all read after it.
  keys->Revalidate();
  const RECT cue = CueRect();
  if (!EqualRect(&cue, &lastCue_)) {
    // The old place is repainted to remove the cue, the new one to show it.
    InvalidateRect(hwnd, &lastCue_, FALSE);
    InvalidateRect(hwnd, &cue, FALSE);
    lastCue_ = cue;
  }
  if (!watched_) return;
  std::vector<vcl::TAccessibleElement> now = keys->Elements();
  // Elements are compared by position, so a list of another length is only stored, without events
  // for its elements. The first call, with last_ still empty, therefore doesn't announce each
  // element as changed.
  if (now.size() == last_.size()) {
    for (size_t i = 0; i < now.size(); ++i) {
      const auto& a = last_[i];
      const auto& b = now[i];
      const LONG id = b.Id;
      // The exclusive or leaves just the bits that differ. An element that goes from focusable to
      // focusable and selected differs in asSelected, which sends a state change and a selection
      // event but no show or hide.
      if ((a.State ^ b.State) & vcl::asInvisible)
        NotifyWinEvent(b.State & vcl::asInvisible ? EVENT_OBJECT_HIDE : EVENT_OBJECT_SHOW, hwnd, OBJID_CLIENT, id);
      if (a.Name != b.Name) NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, hwnd, OBJID_CLIENT, id);
      // A change of asFocused is left out here, since the focus gets its own event at the end.
      if ((a.State ^ b.State) & (vcl::asSelected | vcl::asFocusable))
        NotifyWinEvent(EVENT_OBJECT_STATECHANGE, hwnd, OBJID_CLIENT, id);
      // Only the element that gains the selection sends this; the one that loses it sends just the
      // state change.
      if (!(a.State & vcl::asSelected) && (b.State & vcl::asSelected))
        NotifyWinEvent(EVENT_OBJECT_SELECTION, hwnd, OBJID_CLIENT, id);
      if (a.Box.Left != b.Box.Left || a.Box.Top != b.Box.Top || a.Box.Right != b.Box.Right ||
          a.Box.Bottom != b.Box.Bottom)
        NotifyWinEvent(EVENT_OBJECT_LOCATIONCHANGE, hwnd, OBJID_CLIENT, id);
    }
  }
  last_ = std::move(now);
  const int focus = keys->FocusedId();
  if (focus != lastFocus_) {
    // Kept up to date even when the window lacks the system's focus, so a move made meanwhile
    // isn't announced later as if it were new.
    lastFocus_ = focus;
    if (focus > 0 && GetFocus() == hwnd) NotifyWinEvent(EVENT_OBJECT_FOCUS, hwnd, OBJID_CLIENT, focus);
  }
}

void WindowAccess::RunDefaultAction(int id) {
  // The window may have been disabled since the action was asked for: the
  // modal loop of a box or of the open dialog dispatches this message too,
  // and a click then would run beside the handler that waits for the box.
  if (!Enabled()) return;
  if (vcl::TKeyboardAccess* keys = Keyboard()) keys->DoDefaultAction(id);
}

// A window without a handle counts as disabled, so no action runs before it exists or after it is
// gone.
bool WindowAccess::Enabled() const {
  HWND hwnd = window_.Handle();
  return hwnd && IsWindowEnabled(hwnd);
}

// Scales the edges first and then adds the client area's corner on the screen: at twice the
// design's density, a left edge of 10 in a window whose client area starts at 100 gives 120.
RECT WindowAccess::ScreenRect(const vcl::TRect& box) const {
  const platform::DisplayScale& s = window_.Scale();
  POINT origin{0, 0};
  ClientToScreen(window_.Handle(), &origin);
  return RECT{origin.x + s.ToDevice(box.Left), origin.y + s.ToDevice(box.Top), origin.x + s.ToDevice(box.Right),
              origin.y + s.ToDevice(box.Bottom)};
}

int WindowAccess::HitTest(int x, int y) const {
  HWND hwnd = window_.Handle();
  POINT p{x, y};
  ScreenToClient(hwnd, &p);
  RECT client;
  GetClientRect(hwnd, &client);
  // p is in client coordinates and serves only this test; the elements below are compared in
  // screen coordinates.
  if (!PtInRect(&client, p) || !Keyboard()) return -1;
  // Stays 0, the window itself, when the point lies in the client area but on no visible element.
  int hit = 0;
  for (const auto& e : Keyboard()->Elements()) {
    if (e.State & vcl::asInvisible) continue;
    const RECT r = ScreenRect(e.Box);
    const POINT screen{x, y};
    // Later elements lie within earlier ones (the video title in its box).
    if (PtInRect(&r, screen)) hit = e.Id;
  }
  return hit;
}

}  // namespace win32
