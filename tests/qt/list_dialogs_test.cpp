// The list editor and the entry editor as real windows: their places, the keys that reach their
// handlers and the way they nest over the main window.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include "lists/list_texts.h"
#include "lists/zunedext.h"
#include "lists/zunlist.h"
#include "qt_fixture.h"
#include "ui/qt/column_delegate.h"
#include "ui/qt/convert.h"
#include "ui/qt/program_filter.h"

namespace ui::qt {
namespace {

namespace t = zunt::lists;

class ListDialogsTest : public QtTest {
 protected:
  // W gives the backend's widget for a control. As casts that widget, records a non-fatal failure
  // when it is of another type, and returns null in that case.
  QWidget* W(const Control& c) const { return backend.WidgetOf(c); }
  template <typename Widget>
  Widget* As(const Control& c) const {
    auto* w = qobject_cast<Widget*>(W(c));
    EXPECT_NE(w, nullptr);
    return w;
  }
};

TEST_F(ListDialogsTest, EntryEditorStandsAtItsPlacesAndItsFieldsTakeEnterAndEsc) {
  TFrmEdExt editor(backend, nullptr);
  editor.SetupEntryEditor(kFamilyPopup);
  editor.FillEntryEditor(t::kNewCaption, "", "");
  // The shortcut combo gets two items, with the first chosen before the window shows.
  editor.CmbShortcut.SetItems({" ", "A"});
  editor.CmbShortcut.SetItemIndex(0);
  // The block is queued before ShowModal below, so it runs inside that modal loop once the window
  // exists. The Return at its end is what closes it.
  backend.Post([&] {
    Settle();
    QWidget* window = backend.WindowOf(editor);
    ASSERT_NE(window, nullptr);
    // The window size is the client area, 385 by 102.
    EXPECT_EQ(window->size(), QSize(385, 102));
    const struct {
      const Control& control;
      QRect place;
    } fields[] = {
        {editor.EdtExt, {49, 4, 114, 20}},     {editor.EdtCmd, {49, 29, 296, 20}},
        {editor.ButOk, {262, 74, 55, 23}},     {editor.Button2, {324, 74, 55, 23}},
        {editor.ButBrowse, {348, 28, 27, 21}}, {editor.CmbShortcut, {301, 4, 43, 20}},
    };
    for (const auto& f : fields) {
      // The x coordinate is streamed so a failure shows which entry of the table went wrong.
      EXPECT_EQ(W(f.control)->geometry(), f.place) << f.place.x();
      EXPECT_TRUE(W(f.control)->isVisible()) << f.place.x();
      EXPECT_EQ(W(f.control)->font().pixelSize(), 12);
    }
    const struct {
      const Label& label;
      QPoint place;
      int pixels;
    } labels[] = {{editor.LblName, {7, 9}, 12},
                  {editor.LblValue, {8, 33}, 12},
                  {editor.LblShortcut, {209, 8}, 12},
                  {editor.LblExeHint, {52, 53}, 11}};
    // Labels are checked by position and font size only; the executable hint is the one at 11
    // pixels.
    for (const auto& l : labels) {
      EXPECT_EQ(W(l.label)->pos(), l.place);
      EXPECT_EQ(W(l.label)->font().pixelSize(), l.pixels);
    }
    // The hint label has a fixed width of 250, and the period label stays hidden for this family.
    EXPECT_EQ(W(editor.LblExeHint)->width(), 250);
    EXPECT_FALSE(W(editor.LblPeriod)->isVisible());
    EXPECT_FALSE(As<QComboBox>(editor.CmbShortcut)->isEditable());

    QLineEdit* name = As<QLineEdit>(editor.EdtExt);
    QLineEdit* command = As<QLineEdit>(editor.EdtCmd);
    EXPECT_TRUE(name->hasFocus());
    QTest::keyClicks(name, "&Term");
    // Return with an empty command shows the kFieldEmpty message through the recording backend and
    // leaves the window open.
    QTest::keyClick(name, Qt::Key_Return);  // the command is empty
    EXPECT_EQ(backend.messages, std::vector<std::string>{t::kFieldEmpty});
    EXPECT_TRUE(window->isVisible());
    command->setFocus();
    QTest::keyClicks(command, "xterm.exe");
    // With both fields filled, Return closes the editor, and the ShowModal below returns mrOk with
    // the typed texts kept.
    QTest::keyClick(command, Qt::Key_Return);
  });
  EXPECT_EQ(editor.ShowModal(), mrOk);
  EXPECT_EQ(editor.EdtExt.Text(), "&Term");
  EXPECT_EQ(editor.EdtCmd.Text(), "xterm.exe");

  // The same editor is shown a second time, and Esc in the command field ends it with mrCancel.
  backend.Post([&] {
    Settle();
    QTest::keyClick(As<QLineEdit>(editor.EdtCmd), Qt::Key_Escape);
  });
  EXPECT_EQ(editor.ShowModal(), mrCancel);
}

TEST_F(ListDialogsTest, ListEditorFollowsItsSizeAndNestsOverTheMainWindow) {
  Form main(backend);
  main.SetBounds(0, 0, 140, 200);
  TFrmEdExt editor(backend, nullptr);
  TFrmList list(backend);
  list.FrmEdExt = &editor;
  editor.SetupEntryEditor(kFamilyMask);
  // Three mask rows, each with a value of one space.
  for (const char* mask : {"*.*", "*.txt", "*.jpg"}) list.AddRow(mask, " ");
  main.Realize();
  // The list box fills the client area except a 65 pixel strip, and the buttons stand 60 from the
  // right edge, anchored to the bottom. Worked example: with a client height of 212, the Up
  // button's top is 212 - 212 + 4 = 4; with 30 more height, every button moves down 30.
  const auto expectLayout = [&] {
    const int w = list.ClientWidth(), h = list.ClientHeight();
    EXPECT_EQ(backend.WindowOf(list)->size(), QSize(w, h));
    EXPECT_EQ(W(list.ListBox1)->geometry(), QRect(0, 0, w - 65, h));
    const struct {
      const Button& button;
      int top;
    } buttons[] = {{list.ButUp, 4},      {list.ButDown, 30},    {list.ButNew, 60},
                   {list.ButEdit, 87},   {list.ButDelete, 114}, {list.ButOk, 157},
                   {list.ButCancel, 184}};
    for (const auto& b : buttons) {
      EXPECT_EQ(W(b.button)->geometry(), QRect(w - 60, h - 212 + b.top, 55, 25)) << b.top;
    }
  };
  RunShown(main, [&] {
    // The outer block runs inside list.ShowModal. The inner block is queued before Return opens
    // the entry editor, so it runs inside that nested modal loop.
    backend.Post([&] {
      Settle();
      QWidget* window = backend.WindowOf(list);
      ASSERT_NE(window, nullptr);
      // The list editor is transient for the main window, and its outer size is 241 by 282.
      EXPECT_EQ(window->windowHandle()->transientParent(), backend.WindowOf(main)->windowHandle());
      EXPECT_EQ(list.Width(), 241);
      EXPECT_EQ(list.Height(), 282);
      expectLayout();
      const QSize before = window->size();
      // Growing the window by 40 by 30 must carry through to ClientWidth and the whole layout.
      window->resize(before + QSize(40, 30));
      Settle();
      EXPECT_EQ(list.ClientWidth(), before.width() + 40);
      expectLayout();

      auto* view = As<QListView>(list.ListBox1);
      EXPECT_TRUE(view->hasFocus());
      EXPECT_EQ(view->selectionMode(), QAbstractItemView::SingleSelection);
      QTest::keyClick(view, Qt::Key_Down);  // no row yet: the first one
      // The first Down picks row 0 and the second picks row 1.
      QTest::keyClick(view, Qt::Key_Down);
      EXPECT_EQ(list.SelectedRow(), 1);
      // Shift+Delete asks a question that starts with the row's name; once it is answered, "*.txt"
      // is gone from RowNames.
      QTest::keyClick(view, Qt::Key_Delete, Qt::ShiftModifier);  // the recorder answers OK
      EXPECT_EQ(backend.messages,
                std::vector<std::string>{std::string("*.txt") + t::kDeleteQuestion});
      EXPECT_EQ(list.RowNames, (text::StringList{"*.*", "*.jpg"}));

      QTest::keyClick(view, Qt::Key_Down);
      backend.Post([&] {
        Settle();
        QWidget* entry = backend.WindowOf(editor);
        ASSERT_NE(entry, nullptr);
        EXPECT_TRUE(entry->isVisible());
        // The entry editor is modal, transient for the list window, and filled from the row. Esc
        // cancels it.
        EXPECT_EQ(entry->windowHandle()->transientParent(), window->windowHandle());
        EXPECT_EQ(QApplication::activeModalWidget(), entry);
        QLineEdit* name = As<QLineEdit>(editor.EdtExt);
        EXPECT_EQ(name->text(), QStringLiteral("*.*"));
        QTest::keyClick(name, Qt::Key_Escape);
      });
      QTest::keyClick(view, Qt::Key_Return);  // the entry editor, cancelled
      EXPECT_EQ(list.RowNames, (text::StringList{"*.*", "*.jpg"}));
      // The OK button ends the list's modal loop with mrOk, and its window is hidden afterwards.
      QTest::mouseClick(As<QPushButton>(list.ButOk), Qt::LeftButton);
    });
    EXPECT_EQ(list.ShowModal(), mrOk);
    EXPECT_FALSE(backend.WindowOf(list)->isVisible());
  });
}

// Names and values stand in two columns; a value too long for the list is cut, and the whole
// row is the line's tip.
TEST_F(ListDialogsTest, ListEditorRowsShowNameAndValueInAlignedColumns) {
  TFrmList list(backend);
  // The 300 x's make the value far wider than the 400 pixel width used below.
  const std::string longValue = " ,C:\\Program Files\\" + std::string(300, 'x') + "\\EXCEL.EXE";
  list.AddRow("\xd2\xd3\x92\xa0(&N)", "N,notepad.exe");  // ﾒﾓ帳(&N)
  list.AddRow("&Excel", longValue);
  list.Realize();
  auto* view = As<QListView>(list.ListBox1);
  ASSERT_NE(view, nullptr);
  // The view's delegate must be a ColumnDelegate, whose Layout splits a row's text into two
  // columns for a given width.
  auto* columns = dynamic_cast<ColumnDelegate*>(view->itemDelegate());
  ASSERT_NE(columns, nullptr);
  const QFontMetrics metrics(view->font());
  const int width = 400;
  std::vector<ColumnDelegate::Shown> rows;
  for (int row = 0; row < 2; ++row) {
    const QModelIndex index = view->model()->index(row, 0);
    // Each row's tooltip is the whole row text, name and value together.
    EXPECT_EQ(index.data(Qt::ToolTipRole).toString(),
              ToQString(list.ListBox1.Items()[static_cast<std::size_t>(row)]));
    rows.push_back(columns->Layout(view->font(), index.data().toString(), width));
  }
  // Both rows share one second-column start. It lies past the width of the "&Excel" name and at
  // most at half the width, 200.
  EXPECT_EQ(rows[0].secondLeft, rows[1].secondLeft);
  EXPECT_GT(rows[0].secondLeft, metrics.horizontalAdvance(rows[1].first));
  EXPECT_LE(rows[0].secondLeft, width / 2);
  EXPECT_EQ(rows[0].first, ToQString("\xd2\xd3\x92\xa0(&N)"));
  EXPECT_EQ(rows[0].second, QStringLiteral("N,notepad.exe"));
  // The long value is cut with a horizontal ellipsis, U+2026, and then fits in the space right of
  // the second column.
  EXPECT_TRUE(rows[1].second.endsWith(QChar(0x2026))) << rows[1].second.toStdString();
  EXPECT_LE(metrics.horizontalAdvance(rows[1].second), width - rows[1].secondLeft);
}

// The names a model shows in folder.
QStringList Shown(const QSortFilterProxyModel& proxy, const QFileSystemModel& files,
                  const QString& folder) {
  // The folder's index is mapped through the proxy. Names are sorted because the file model's row
  // order is not fixed.
  const QModelIndex root = proxy.mapFromSource(files.index(folder));
  QStringList names;
  for (int row = 0; row < proxy.rowCount(root); ++row) {
    names << proxy.index(row, 0, root).data().toString();
  }
  names.sort();
  return names;
}

TEST_F(ListDialogsTest, TheProgramsFilterShowsFoldersAndFilesThatMayRun) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // "tool" becomes executable by its owner, "note.txt" stays plain, and "sub" is a folder.
  for (const char* name : {"tool", "note.txt"}) {
    QFile file(dir.filePath(QString::fromUtf8(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  ASSERT_TRUE(QFile::setPermissions(dir.filePath(QStringLiteral("tool")),
                                    QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
  QFileSystemModel files;
  files.setRootPath(dir.path());
  ProgramFilter programs;
  programs.setSourceModel(&files);
  const QStringList all{QStringLiteral("note.txt"), QStringLiteral("sub"), QStringLiteral("tool")};
  // The file model fills in its rows asynchronously, so the test waits until all three entries are
  // listed.
  ASSERT_TRUE(QTest::qWaitFor([&] { return files.rowCount(files.index(dir.path())) == 3; }));
  // When active, the filter shows only the folder and the executable; switching it off shows all
  // three, and switching it back on hides the text file again.
  EXPECT_EQ(Shown(programs, files, dir.path()), (QStringList{"sub", "tool"}));
  programs.SetActive(false);
  EXPECT_EQ(Shown(programs, files, dir.path()), all);
  programs.SetActive(true);
  EXPECT_EQ(Shown(programs, files, dir.path()), (QStringList{"sub", "tool"}));
}

TEST_F(ListDialogsTest, TheFileDialogOffersProgramsThenAllFilesAndGivesAnExistingFilesHostPath) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // A non-ASCII file name tests that the host path comes back intact.
  const QString program = dir.filePath(QStringLiteral("\u30c4\u30fc\u30eb"));  // ツール
  QFile file(program);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  const QString programs = ToQString(t::kPrograms) + " (*)";
  const QString all = ToQString(t::kAllFiles) + " (*)";
  // The first pass selects the file and accepts; the second rejects. Both run the same filter
  // checks first.
  for (const bool choose : {true, false}) {
    backend.Post([&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      // Both filters use the pattern "*", appear in the order given to OpenFileDialog, and start
      // on the programs filter.
      EXPECT_EQ(dialog->nameFilters(), (QStringList{programs, all}));
      EXPECT_EQ(dialog->selectedNameFilter(), programs);
      EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
      // The programs filter is on while its choice is, whichever way it is chosen.
      auto* filter = dynamic_cast<ProgramFilter*>(dialog->proxyModel());
      auto* box = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
      ASSERT_NE(filter, nullptr);
      ASSERT_NE(box, nullptr);
      EXPECT_TRUE(filter->Active());
      // Picking entries through the dialog's type combo and through selectNameFilter must both
      // switch the filter.
      box->setCurrentIndex(1);
      EXPECT_FALSE(filter->Active());
      box->setCurrentIndex(0);
      EXPECT_TRUE(filter->Active());
      dialog->selectNameFilter(all);
      EXPECT_FALSE(filter->Active());
      if (!choose) {
        dialog->reject();
        return;
      }
      dialog->selectFile(program);
      static_cast<QDialog*>(dialog)->accept();  // as the Open button does
    });
    // chosen starts as "unchanged" so a cancelled dialog can be seen to leave it alone. The return
    // value tells accept from reject.
    std::string chosen = "unchanged";
    EXPECT_EQ(backend.OpenFileDialog({{t::kPrograms, "*", true}, {t::kAllFiles, "*"}}, chosen),
              choose);
    // An accepted dialog hands back the file's path as UTF-8.
    EXPECT_EQ(chosen, choose ? program.toStdString() : "unchanged");
  }
  // The dialog's history is kept nowhere: no QtProject.conf among the user's settings.
  const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
  // The test main points XDG_CONFIG_HOME at a fresh folder, so any file written there by the
  // dialog would show.
  ASSERT_FALSE(config.isEmpty());
  EXPECT_TRUE(QDir(config).exists());
  EXPECT_FALSE(QFile::exists(config + QStringLiteral("/QtProject.conf")));
}

}  // namespace
}  // namespace ui::qt
