// The peers of the start-up benchmark: a Qt 6 program that shows one empty window, or with
// --list a window that holds a list of one line (what any window that shows text pays besides:
// the fonts and an item view).
#include <QApplication>
#include <QListWidget>
#include <QWidget>
#include <cstring>

int main(int argc, char** argv) {
  const bool list = argc > 1 && std::strcmp(argv[1], "--list") == 0;
  QApplication app(argc, argv);
  QListWidget lines;
  QWidget empty;
  QWidget& window = list ? static_cast<QWidget&>(lines) : empty;
  if (list) lines.addItem(QStringLiteral(".."));
  window.resize(137, 241);
  window.show();
  return app.exec();
}
