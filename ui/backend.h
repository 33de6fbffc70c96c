// What a user-interface backend provides: real windows (or none, in tests), modal runs,
// message boxes, error display and the common dialogs.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "ui/types.h"

namespace ui {

class Form;

// The outer frame minus the client area, menu bar included.
struct FrameSize {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// One entry of a file dialog's type list: a description and a pattern such as "*.exe".
struct FileFilter {
  std::string description;
  std::string pattern;
  // Only the files the user may run (the execute bit), with folders to walk through.
  bool programsOnly = false;
};

// An error for the application's error display; the message is code page 932 text.
class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& message) : std::runtime_error(message) {}
};

class Backend {
 public:
  virtual ~Backend() = default;

  virtual void Realize(Form& form) = 0;
  // Makes ahead what showing a realized form will need (its native window), while the program
  // waits for something else; the form stays as it is.
  virtual void Prepare(Form& /*form*/) {}
  virtual void Forget(Form& form) = 0;
  virtual FrameSize Frame(const Form& form) const = 0;
  // Height of a one-line edit field showing font.
  virtual int FieldHeight(const Font& font) const = 0;
  // The width a window needs for the manager's title bar to show caption whole, its buttons
  // included.
  virtual int CaptionWidth(std::string_view caption) const = 0;
  // The desktop that windows stand on: every screen together.
  virtual Rect DesktopArea() const = 0;

  // Runs form modally until its modal result is set; the form's OnShow runs first.
  virtual int RunModal(Form& form) = 0;
  // Runs the event loop until mainForm has closed.
  virtual void Run(Form& mainForm) = 0;
  virtual void Minimize(Form& form) = 0;
  // Runs task later, from the event loop.
  virtual void Post(std::function<void()> task) = 0;

  // Returns 1 (OK) or 2 (Cancel).
  virtual int MessageBox(std::string_view text, std::string_view caption, int flags) = 0;
  // The application error display: message + "." in a box titled with the program's name.
  virtual void ShowError(std::string_view message) = 0;
  virtual bool FontDialog(Font& font) = 0;
  virtual bool ColorDialog(Color& color) = 0;
  // Asks for one existing file, with the first filter preset; true and the file's host path
  // (UTF-8 bytes) when one was chosen. No folder or name is preset.
  virtual bool OpenFileDialog(const std::vector<FileFilter>& filters, std::string& hostPath) = 0;

  // Whether an event handler of the system is running, with whatever it waits for: a modal
  // run, a message box, a file command.
  bool InHandler() const { return handlers_ > 0; }
  // Runs task once no handler runs: when the outermost one running now returns, or at once.
  void AfterHandlers(std::function<void()> task);

 private:
  friend void Guarded(Backend& backend, const std::function<void()>& handler);
  int handlers_ = 0;
  std::vector<std::function<void()>> afterHandlers_;
};

// Runs an event handler; an error escaping from it goes to the error display.
void Guarded(Backend& backend, const std::function<void()>& handler);

}  // namespace ui
