// A Qt plugin that the end-to-end runs load into zunt (QT_QPA_GENERIC_PLUGINS=zuntboxprobe):
// each message box that shows is written to a new file in $ZUNT_E2E_BOXES, its caption on the
// first line and its text after it, since a box's text is drawn by Qt and cannot be read from
// outside the program.
#include <QDir>
#include <QEvent>
#include <QGenericPlugin>
#include <QGuiApplication>
#include <QMessageBox>
#include <QSaveFile>

namespace {

class BoxProbe : public QObject {
 public:
  explicit BoxProbe(QString folder) : folder_(std::move(folder)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show) return false;
    const auto* box = qobject_cast<const QMessageBox*>(watched);
    if (box == nullptr) return false;
    // Named in the order shown, and whole before its name appears.
    QSaveFile file(
        QDir(folder_).filePath(QStringLiteral("box.%1").arg(++count_, 4, 10, QChar('0'))));
    if (file.open(QIODevice::WriteOnly)) {
      file.write((box->windowTitle() + u'\n' + box->text()).toUtf8());
      file.commit();
    }
    return false;
  }

 private:
  QString folder_;
  int count_ = 0;
};

}  // namespace

class BoxProbePlugin : public QGenericPlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "box_probe.json")

 public:
  QObject* create(const QString&, const QString&) override {
    auto* probe = new BoxProbe(qEnvironmentVariable("ZUNT_E2E_BOXES"));
    QGuiApplication::instance()->installEventFilter(probe);
    return probe;
  }
};

#include "box_probe.moc"
