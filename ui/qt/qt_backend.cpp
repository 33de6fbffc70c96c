#include "ui/qt/qt_backend.h"

#include <fontconfig/fontconfig.h>

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDBusConnection>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QInputMethod>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QSettings>
#include <QStyleFactory>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <thread>

#include "ui/form.h"
#include "ui/qt/convert.h"
#include "ui/qt/deferred_icon_style.h"
#include "ui/qt/dialog_placer.h"
#include "ui/qt/font_dialog.h"
#include "ui/qt/form_window.h"
#include "ui/qt/host.h"
#include "ui/qt/key_router.h"
#include "ui/qt/keyboard_return.h"
#include "ui/qt/program_filter.h"
#include "ui/qt/qt_arguments.h"
#include "ui/qt/translations.h"

namespace ui::qt {

struct QtBackend::State {
  State(Backend& backend, std::string_view program)
      : arguments(program, std::getenv("QT_QPA_PLATFORM")),
        app(arguments.Count(), arguments.Vector()),
        host(backend),
        router(host) {}
  QtArguments arguments;
  // Start-up work Qt would otherwise do on the main thread, in the way of the first window.
  // The font configuration is read while the application object connects to the display
  // (fontconfig keeps it for Qt); it is waited for before the first font is used.
  std::jthread fontConfig{[] { FcInit(); }};
  QApplication app;
  // The accessibility bridge asks for the session bus when the first item view is made:
  // connecting, or finding there is none, takes milliseconds. Qt keeps the result.
  std::jthread sessionBus{[] { QDBusConnection::sessionBus(); }};
  Host host;
  KeyRouter router;
  DialogPlacer dialogs;
  std::map<const Form*, std::unique_ptr<FormWindow>> windows;

  FormWindow* Find(const Form& form) const {
    const auto it = windows.find(&form);
    return it == windows.end() ? nullptr : it->second.get();
  }
};

QtBackend::QtBackend(std::string_view program) : s_(std::make_unique<State>(*this, program)) {
  // Qt's file and colour dialogs keep their history in the user's QtProject.conf. The program
  // writes no file but its settings and the shortcuts asked for: that store is put where no
  // file can be made (nothing is created under /dev/null), so it is read empty and never saved.
  for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
    QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
  }
  // The application's name titles the error display; no display name, so that window titles
  // stay exactly the captions.
  QApplication::setApplicationName(QStringLiteral("zunt"));
  // Every text of the program is Japanese; Qt's own dialogs speak it too.
  InstallJapanese(s_->app);
  QApplication::setQuitOnLastWindowClosed(false);
  // Menu bars stay in their windows, and need not ask the session bus for a global menu.
  QApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
  QApplication::setStyle(
      new DeferredIconStyle(QStyleFactory::create(QApplication::style()->name())));
  InstallFontSubstitutions();
  s_->fontConfig.join();
  // Menus, messages and dialogs take the list's default face, as on the Japanese desktop the
  // texts are written for; one face for the whole window also loads once.
  QApplication::setFont(ToQFont(Font{}));
  if (QGuiApplication::inputMethod()->locale().language() == QLocale::Japanese) {
    s_->host.SetLayout(KeyLayout::Jis);
  }
  s_->app.installEventFilter(&s_->router);
  s_->app.installEventFilter(&s_->dialogs);
  QObject::connect(&s_->app, &QApplication::focusChanged, &s_->app, [](QWidget*, QWidget* now) {
    // The model's active control follows the keyboard focus.
    auto* window = now ? dynamic_cast<FormWindow*>(now->window()) : nullptr;
    if (!window || !window->Model()) return;
    Control* c = window->ControlOf(now);
    Form& form = *window->Model();
    if (c && form.ActiveControl() != c) {
      form.Quietly([&] { form.SetActiveControl(c); });
    }
  });
}

QtBackend::~QtBackend() {
  for (auto& [form, window] : s_->windows) window->Detach();
  s_->windows.clear();
}

bool QtBackend::IsShiftDown() const {
  return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

void QtBackend::Realize(Form& form) {
  if (s_->Find(form)) return;
  s_->windows[&form] = std::make_unique<FormWindow>(s_->host, form);
}

void QtBackend::Prepare(Form& form) {
  FormWindow* window = s_->Find(form);
  if (!window) return;
  (void)window->winId();
  window->ensurePolished();
}

void QtBackend::Forget(Form& form) {
  const auto it = s_->windows.find(&form);
  if (it == s_->windows.end()) return;
  std::unique_ptr<FormWindow> window = std::move(it->second);
  s_->windows.erase(it);
  std::erase(s_->host.modalStack, window.get());
  if (s_->host.mainForm == &form) s_->host.mainForm = nullptr;
  window->Detach();
  window->hide();
}

FrameSize QtBackend::Frame(const Form& form) const {
  if (FormWindow* window = s_->Find(form)) return window->Frame();
  const QMargins m = s_->host.LearntFrame(static_cast<int>(form.GetBorderStyle()));
  const int menu = form.GetMenu() ? s_->host.MenuBarHeight(form.Width() - m.left() - m.right()) : 0;
  return {m.left(), m.top() + menu, m.right(), m.bottom()};
}

int QtBackend::FieldHeight(const Font& font) const {
  QLineEdit& probe = s_->host.FieldProbe();
  probe.setFont(ToQFont(font));
  return probe.sizeHint().height();
}

int QtBackend::CaptionWidth(std::string_view caption) const {
  return DialogPlacer::TitleWidth(ToQString(caption));
}

Rect QtBackend::DesktopArea() const {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return {};
  const QRect area = screen->virtualGeometry();
  return {area.left(), area.top(), area.width(), area.height()};
}

int QtBackend::RunModal(Form& form) {
  Realize(form);
  FormWindow* window = s_->Find(form);
  Guarded(*this, [&] {
    if (form.OnShow) form.OnShow();
  });
  std::vector<FormWindow*>& stack = s_->host.modalStack;
  FormWindow* owner = !stack.empty()      ? stack.back()
                      : s_->host.mainForm ? s_->Find(*s_->host.mainForm)
                                          : nullptr;
  QPointer<FormWindow> ownerAlive(owner);
  stack.push_back(window);
  const int result = window->RunModal(owner);
  std::erase(stack, window);
  if (ownerAlive && ownerAlive->isVisible()) ownerAlive->activateWindow();
  return result;
}

Form* QtBackend::MainForm() const { return s_->host.mainForm; }

void QtBackend::Run(Form& mainForm) {
  Realize(mainForm);
  s_->host.mainForm = &mainForm;
  FormWindow* window = s_->Find(mainForm);
  mainForm.Quietly([&] { mainForm.SetVisible(true); });
  window->ShowForm();
  QEventLoop loop;
  s_->host.runLoop = &loop;
  if (mainForm.Visible()) loop.exec();
  s_->host.runLoop = nullptr;
}

void QtBackend::Minimize(Form& form) {
  if (FormWindow* window = s_->Find(form)) window->showMinimized();
}

void QtBackend::Post(std::function<void()> task) {
  QMetaObject::invokeMethod(
      &s_->app, [this, task = std::move(task)] { Guarded(*this, task); }, Qt::QueuedConnection);
}

QWidget* QtBackend::DialogParent() const {
  const std::vector<FormWindow*>& stack = s_->host.modalStack;
  QWidget* parent = !stack.empty()      ? stack.back()
                    : s_->host.mainForm ? s_->Find(*s_->host.mainForm)
                                        : nullptr;
  return parent && parent->isVisible() ? parent : nullptr;
}

namespace {

// Runs a dialog over parent; once it closes, parent takes the keyboard back explicitly (some
// managers, a Wayland compositor's among them, leave it nowhere).
template <typename Dialog>
int ExecOver(QWidget* parent, Dialog& dialog) {
  const int result = dialog.exec();
  if (parent && parent->isVisible()) {
    ReturnKeyboard(dialog, *parent);
    if (QWidget* focus = parent->focusWidget()) focus->setFocus(Qt::ActiveWindowFocusReason);
  }
  return result;
}

}  // namespace

int QtBackend::MessageBox(std::string_view text, std::string_view caption, int flags) {
  const QMessageBox::StandardButtons buttons =
      flags == mbOkCancel ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok;
  QWidget* parent = DialogParent();
  QMessageBox box(QMessageBox::NoIcon, ToQString(caption), ToQString(text), buttons, parent);
  // A typed path or name may hold anything, tags included.
  box.setTextFormat(Qt::PlainText);
  box.setEscapeButton(flags == mbOkCancel ? QMessageBox::Cancel : QMessageBox::Ok);
  return ExecOver(parent, box) == QMessageBox::Ok ? mrOk : mrCancel;
}

void QtBackend::ShowError(std::string_view message) {
  QWidget* parent = DialogParent();
  QMessageBox box(QMessageBox::Critical, QStringLiteral("zunt"), ToQString(message) + u'.',
                  QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);
  ExecOver(parent, box);
}

bool QtBackend::FontDialog(Font& font) {
  QWidget* parent = DialogParent();
  FontColorDialog dialog(font, parent);
  if (ExecOver(parent, dialog) != QDialog::Accepted) return false;
  font = dialog.Chosen();
  return true;
}

bool QtBackend::ColorDialog(Color& color) {
  QWidget* parent = DialogParent();
  QColorDialog dialog(ToQColor(color, QApplication::palette()), parent);
  if (ExecOver(parent, dialog) != QDialog::Accepted) return false;
  const QColor chosen = dialog.selectedColor();
  if (!chosen.isValid()) return false;
  color = FromQColor(chosen);
  return true;
}

bool QtBackend::OpenFileDialog(const std::vector<FileFilter>& filters, std::string& hostPath) {
  QStringList names;
  for (const FileFilter& f : filters) {
    names << ToQString(f.description) + QStringLiteral(" (") + ToQString(f.pattern) + u')';
  }
  QWidget* parent = DialogParent();
  QFileDialog dialog(parent);
  // Qt's own dialog: a desktop portal or another toolkit's dialog may not come up at all
  // under a bare X server.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setNameFilters(names);
  const auto programs = std::find_if(filters.begin(), filters.end(),
                                     [](const FileFilter& f) { return f.programsOnly; });
  if (programs != filters.end()) {
    auto* proxy = new ProgramFilter(&dialog);
    const QString programsName = names[static_cast<int>(programs - filters.begin())];
    proxy->SetActive(programsName == names.constFirst());
    dialog.setProxyModel(proxy);
    // The filter's own box, so that a choice made in any way is followed.
    if (auto* box = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
      QObject::connect(
          box, &QComboBox::currentTextChanged, proxy,
          [proxy, programsName](const QString& name) { proxy->SetActive(name == programsName); });
    } else {
      QObject::connect(
          &dialog, &QFileDialog::filterSelected, proxy,
          [proxy, programsName](const QString& name) { proxy->SetActive(name == programsName); });
    }
  }
  if (ExecOver(parent, dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return false;
  }
  // The bytes of the name as the file system holds them.
  const QByteArray path = QFile::encodeName(dialog.selectedFiles().constFirst());
  hostPath.assign(path.constData(), static_cast<std::size_t>(path.size()));
  return true;
}

QWidget* QtBackend::WindowOf(const Form& form) const { return s_->Find(form); }

QWidget* QtBackend::WidgetOf(const Control& control) const {
  for (const auto& [form, window] : s_->windows) {
    if (QWidget* w = window->WidgetOf(&control)) return w;
  }
  return nullptr;
}

}  // namespace ui::qt
