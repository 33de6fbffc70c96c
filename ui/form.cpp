/*
 * Implements the top-level window on top of Control. The outer bounds live in the base class, and
 * the client size is derived from the backend's frame, which depends on border style and menu.
 * ShowModal, SetModalResult and Close share inModal_ and modalResult_ to start and end modal runs.
 * Guarded and AfterHandlers count nested event handlers on the backend and run deferred tasks once
 * the outermost handler returns.
 */
#include "ui/form.h"

#include <algorithm>
#include <climits>

#include "ui/backend.h"

namespace ui {

// A form has no owner, so it registers with nothing.
Form::Form(Backend& backend) : Control(nullptr), backend_(backend) { SetColor(clBtnFace); }

Form::~Form() { backend_.Forget(*this); }

void Form::SetCaption(std::string_view caption) {
  caption_ = std::string(caption);
  Notify(Change::Caption);
}

// Layout runs on every call, even when Control::SetBounds ignored unchanged bounds, so OnResize
// runs each time.
void Form::SetBounds(int left, int top, int width, int height) {
  Control::SetBounds(left, top, width, height);
  LayoutControls();
}

namespace {

// What is left of an outer extent inside the frame; never negative, never overflowing.
int Inner(int outer, int frameA, int frameB) {
  // Subtracting in 64 bits keeps large values from wrapping. Example: width 10 with a frame of 3
  // and 3 gives 4, and width 4 gives 0.
  const long long inner = static_cast<long long>(outer) - frameA - frameB;
  return static_cast<int>(std::clamp<long long>(inner, 0, INT_MAX));
}

}  // namespace

int Form::ClientWidth() const {
  const FrameSize f = backend_.Frame(*this);
  return Inner(Width(), f.left, f.right);
}

int Form::ClientHeight() const {
  const FrameSize f = backend_.Frame(*this);
  return Inner(Height(), f.top, f.bottom);
}

void Form::SetClientWidth(int w) {
  const FrameSize f = backend_.Frame(*this);
  SetWidth(w + f.left + f.right);
}

void Form::SetClientHeight(int h) {
  const FrameSize f = backend_.Frame(*this);
  SetHeight(h + f.top + f.bottom);
}

void Form::SetStayOnTop(bool on) {
  if (on == stayOnTop_) return;
  stayOnTop_ = on;
  Notify(Change::StayOnTop);
}

void Form::SetAcceptFiles(bool on) {
  acceptFiles_ = on;
  Notify(Change::AcceptFiles);
}

void Form::SetActiveControl(Control* c) {
  activeControl_ = c;
  Notify(Change::Focus);
}

void Form::Realize() { backend_.Realize(*this); }

void Form::Show() { SetVisible(true); }

void Form::Hide() { SetVisible(false); }

// The result is reset first, so a previous run's result does not end this run at once. The guard
// clears inModal_ even when RunModal throws.
int Form::ShowModal() {
  modalResult_ = 0;
  inModal_ = true;
  struct Reset {
    Form& f;
    ~Reset() { f.inModal_ = false; }
  } reset{*this};
  return backend_.RunModal(*this);
}

void Form::SetModalResult(int result) {
  modalResult_ = result;
  Notify(Change::ModalResult);
}

// Inside a modal run, Close ends it with Cancel unless a result is already set; outside one it
// only hides the form.
void Form::Close() {
  if (OnClose) OnClose();
  if (inModal_) {
    if (modalResult_ == 0) SetModalResult(mrCancel);
  } else {
    Hide();
  }
}

void Form::Minimize() { backend_.Minimize(*this); }

// For the same shortcut, the active control's popup menu wins over the main menu.
bool Form::IsShortCut(int key, ShiftState shift) {
  const ShortCut sc = MakeShortCut(key, shift);
  MenuItem* item = nullptr;
  if (activeControl_ && activeControl_->GetPopupMenu()) {
    item = activeControl_->GetPopupMenu()->Items().FindShortCut(sc);
  }
  if (!item && menu_) item = menu_->Items().FindShortCut(sc);
  if (!item) return false;
  item->Click();
  return true;
}

void Form::LayoutControls() {
  for (Control* c : controls_) {
    if (c->GetAlign() == Align::Client) c->SetBounds(0, 0, ClientWidth(), ClientHeight());
  }
  if (OnResize) OnResize();
}

void Form::Register(Control* c) { controls_.push_back(c); }

void Form::Unregister(Control* c) {
  std::erase(controls_, c);
  if (activeControl_ == c) activeControl_ = nullptr;
}

// The counter stays raised while the handler runs, so nested runs such as a modal run or a message
// box see InHandler true. Only the outermost return drains the deferred tasks, and they are moved
// out first. A task queued while they run is collected when the Guarded call around that task
// returns.
void Guarded(Backend& backend, const std::function<void()>& handler) {
  ++backend.handlers_;
  try {
    handler();
  } catch (const std::exception& e) {
    backend.ShowError(e.what());
  }
  if (--backend.handlers_ > 0 || backend.afterHandlers_.empty()) return;
  auto tasks = std::move(backend.afterHandlers_);
  backend.afterHandlers_.clear();
  for (const auto& task : tasks) Guarded(backend, task);
}

// With no handler running, the task runs at once, still guarded so its errors reach the error
// display.
void Backend::AfterHandlers(std::function<void()> task) {
  if (handlers_ == 0) {
    Guarded(*this, task);
    return;
  }
  afterHandlers_.push_back(std::move(task));
}

}  // namespace ui
