// Forms, modal runs and the mirror between the model and the widgets.
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

#include "qt_fixture.h"
#include "ui/form.h"

namespace ui::qt {
namespace {

// A fixture that adds nothing to QtTest.
class FormsTest : public QtTest {};

// "ﾌｫﾙﾀﾞ入力" (folder input) in code page 932.
const char kFolderInput[] = "\xcc\xab\xd9\xc0\xde\x93\xfc\x97\xcd";

TEST_F(FormsTest, ModalRunEndsByAKeyAndByTheCloseBox) {
  Form box(backend);
  box.SetBorderStyle(BorderStyle::ToolWindow);
  Edit field(&box);
  field.SetBounds(0, 0, 120, 20);
  int shown = 0;
  box.OnShow = [&] { ++shown; };
  // Return sets the modal result, which is what ends the first ShowModal run.
  field.OnKeyDown = [&](int& key, ShiftState) {
    if (key == vkReturn) box.SetModalResult(mrOk);
  };
  // Set before Realize, so the field has focus as soon as the window shows.
  box.SetActiveControl(&field);
  box.Realize();
  auto* edit = qobject_cast<QLineEdit*>(backend.WidgetOf(field));
  ASSERT_NE(edit, nullptr);

  // Runs inside ShowModal's loop. Settle lets the window map and take focus before the keys go in.
  backend.Post([&] {
    Settle();
    EXPECT_TRUE(backend.WindowOf(box)->isVisible());
    EXPECT_TRUE(edit->hasFocus());
    QTest::keyClicks(edit, "ab");
    QTest::keyClick(edit, Qt::Key_Return);
  });
  EXPECT_EQ(box.ShowModal(), mrOk);
  // OnShow fires once for each show.
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(field.Text(), "ab");  // typed text reached the model
  EXPECT_FALSE(backend.WindowOf(box)->isVisible());

  // Closing the window through its close box ends the second run of the same form with mrCancel.
  backend.Post([&] { backend.WindowOf(box)->close(); });
  EXPECT_EQ(box.ShowModal(), mrCancel);
  EXPECT_EQ(shown, 2);
  EXPECT_FALSE(backend.WindowOf(box)->isVisible());
}

TEST_F(FormsTest, ListCaptionAndStayOnTopFollowTheModel) {
  Form form(backend);
  form.SetBounds(10, 10, 140, 200);
  ListBox list(&form);
  list.SetAlign(Align::Client);
  int clicks = 0;
  list.OnClick = [&] { ++clicks; };
  form.Realize();
  form.SetCaption(kFolderInput);
  // Four lines separated by CRLF, the last with a trailing separator that adds no empty row, hence
  // four rows.
  list.SetText("<..>\r\n<\x83\x5c\x83\x74\x83\x67>\r\nb.txt\r\nc.txt\r\n");  // <ソフト>
  // Two selected rows and current row 3 are set before showing, and the view must reflect them.
  list.SetSelected(2, true);
  list.SetSelected(3, true);
  list.SetItemIndex(3);
  RunShown(form, [&] {
    QWidget* window = backend.WindowOf(form);
    auto* view = qobject_cast<QListView*>(backend.WidgetOf(list));
    ASSERT_NE(view, nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8("ﾌｫﾙﾀﾞ入力"));
    EXPECT_EQ(view->model()->rowCount(), 4);
    EXPECT_EQ(view->model()->index(1, 0).data().toString(), QString::fromUtf8("<ソフト>"));
    EXPECT_EQ(view->selectionModel()->selectedRows().size(), 2);
    EXPECT_EQ(view->currentIndex().row(), 3);
    // Rows must be at least as tall as a line of the view's font.
    EXPECT_GE(list.ItemHeight(), QFontMetrics(view->font()).height());

    // A click selects one line, in the model too, and tells the system once.
    const QRect row1 = view->visualRect(view->model()->index(1, 0));
    // A plain click replaces the two-row selection with row 1 alone.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, row1.center());
    EXPECT_EQ(list.ItemIndex(), 1);
    EXPECT_TRUE(list.Selected(1));
    EXPECT_FALSE(list.Selected(2));
    EXPECT_EQ(list.SelCount(), 1);
    EXPECT_EQ(clicks, 1);

    // Stay on top toggles on the living window: no new native window, still shown. It is asked
    // of the window manager once mapped, never put in the toolkit's flags, which would map the
    // window with the state already set (a layer some managers never give back).
    const WId id = window->winId();
    form.SetStayOnTop(true);
    EXPECT_FALSE(window->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    form.SetStayOnTop(false);
    // An unchanged window id shows that toggling stay-on-top recreated no native window.
    EXPECT_EQ(window->winId(), id);
    EXPECT_TRUE(window->isVisible());
  });
}

TEST_F(FormsTest, ARightPressRunsMouseDownThenOpensThePopupMenu) {
  Form form(backend);
  form.SetBounds(0, 0, 150, 200);
  ListBox list(&form);
  PopupMenu popup;
  popup.Items().Add(
      std::make_unique<MenuItem>("\xb1\xcc\xdf\xd8\xb9\xb0\xbc\xae\xdd"));  // ｱﾌﾟﾘｹｰｼｮﾝ
  list.SetAlign(Align::Client);
  list.SetPopupMenu(&popup);
  list.SetText("a\nb\nc\n");
  list.SetSelected(0, true);
  std::vector<int> lines;
  bool menuOpenAtMouseDown = true;
  // Records whether a popup was already open when OnMouseDown ran, which shows the handler runs
  // before the menu opens.
  list.OnMouseDown = [&](MouseButton button, ShiftState, int x, int y) {
    menuOpenAtMouseDown = QApplication::activePopupWidget() != nullptr;
    // ItemAtPos maps the press position to a row, so the press at the centre of row 2 records 2.
    if (button == MouseButton::Right) lines.push_back(list.ItemAtPos(x, y));
  };
  form.Realize();
  RunShown(form, [&] {
    auto* view = qobject_cast<QListView*>(backend.WidgetOf(list));
    ASSERT_NE(view, nullptr);
    const QRect row2 = view->visualRect(view->model()->index(2, 0));
    // A press without a release, so the menu must open on the press itself.
    QTest::mousePress(view->viewport(), Qt::RightButton, Qt::NoModifier, row2.center());
    EXPECT_EQ(lines, std::vector<int>{2});
    EXPECT_FALSE(menuOpenAtMouseDown);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->actions().at(0)->text(), QString::fromUtf8("ｱﾌﾟﾘｹｰｼｮﾝ"));
    EXPECT_TRUE(list.Selected(0));  // the press itself selects nothing
    EXPECT_FALSE(list.Selected(2));
    menu->close();
    // Let go of the button, so that no later test finds it held.
    QTest::mouseRelease(view->viewport(), Qt::RightButton, Qt::NoModifier, row2.center());
  });
}

TEST_F(FormsTest, ManyLinesAndScrolling) {
  Form form(backend);
  form.SetBounds(0, 0, 200, 300);
  ListBox list(&form);
  list.SetAlign(Align::Client);
  form.Realize();
  std::string text;
  // A hundred thousand lines, to check row count and scrolling at size.
  for (int i = 0; i < 100000; ++i) text += "file" + std::to_string(i) + ".txt\r\n";
  list.SetText(text);
  list.SetItemIndex(50000);
  auto* view = qobject_cast<QListView*>(backend.WidgetOf(list));
  EXPECT_EQ(view->model()->rowCount(), 100000);
  // The scroll bar counts rows, so its value equals TopIndex.
  EXPECT_EQ(view->verticalScrollBar()->value(), list.TopIndex());
  // Making row 50000 current scrolls to it. A 300-pixel-high list shows far fewer than 1000 rows,
  // so the top row must be past 49000.
  EXPECT_GT(list.TopIndex(), 49000);
  // Moving the widget's scroll bar updates the model's TopIndex.
  view->verticalScrollBar()->setValue(10);  // the user scrolls
  EXPECT_EQ(list.TopIndex(), 10);
}

TEST_F(FormsTest, EditSelectionIsInBytesInTheModel) {
  Form form(backend);
  Edit field(&form);
  form.Realize();
  auto* edit = qobject_cast<QLineEdit*>(backend.WidgetOf(field));
  // Each of the three characters takes two bytes in the model, so the text is six bytes long.
  field.SetText("\x82\xa0\x82\xa2\x82\xa4");  // あいう
  // Bytes 2 to 3 are the second character.
  field.SetSelection(2, 2);
  EXPECT_EQ(edit->text(), QString::fromUtf8("あいう"));
  EXPECT_EQ(edit->selectedText(), QString::fromUtf8("い"));
  // Character 2, the third one, becomes byte 4 in the model with length 2.
  edit->setSelection(2, 1);
  EXPECT_EQ(field.SelStart(), 4);
  EXPECT_EQ(field.SelLength(), 2);
  field.SelectAll();
  field.SetSelText("x");
  EXPECT_EQ(edit->text(), QStringLiteral("x"));
  // Replacing the whole selection with one character leaves the cursor after it, at 1.
  EXPECT_EQ(edit->cursorPosition(), 1);
}

TEST_F(FormsTest, OuterBoundsRoundTripAndDialogsKeepTheirClientArea) {
  // The offscreen platform has a frame of its own, so the frame is learnt on mapping.
  MainMenu menu;
  menu.Items().Add(std::make_unique<MenuItem>("&F"));
  Form main(backend);
  main.SetMenu(&menu);
  main.SetCloseBox(false);
  // Outer bounds, frame included. After the window is shown, they must read back unchanged.
  main.SetBounds(179, 104, 137, 241);
  main.Realize();
  RunShown(main, [] {});
  EXPECT_EQ(main.Left(), 179);
  EXPECT_EQ(main.Top(), 104);
  EXPECT_EQ(main.Width(), 137);
  EXPECT_EQ(main.Height(), 241);
  QWidget* window = backend.WindowOf(main);
  const FrameSize f = backend.Frame(main);
  // Client width is the outer width minus the left and right frame.
  EXPECT_EQ(window->width(), 137 - f.left - f.right);
  // The backend's top frame also covers the menu bar, so it exceeds the platform's own top margin
  // by the bar's height.
  EXPECT_EQ(f.top - window->windowHandle()->frameMargins().top(),
            window->findChild<QMenuBar*>()->height());
  EXPECT_FALSE(window->windowFlags().testFlag(Qt::Tool));
  // SetCloseBox(false) drops the close button hint.
  EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowCloseButtonHint));

  Form box(backend);
  box.SetBorderStyle(BorderStyle::ToolWindow);
  // The client size is set before the dialog shows, and the dialog must keep it.
  box.SetClientWidth(100);
  box.SetClientHeight(20);
  backend.Post([&] {
    Settle();
    box.SetModalResult(mrOk);
  });
  box.ShowModal();
  EXPECT_EQ(box.ClientWidth(), 100);
  EXPECT_EQ(box.ClientHeight(), 20);
  EXPECT_EQ(backend.WindowOf(box)->size(), QSize(100, 20));
}

TEST_F(FormsTest, AWindowWithoutCloseBoxAsksForMinimiseOnly) {
  Form main(backend);
  main.SetBorderStyle(BorderStyle::SizeToolWin);
  main.SetCloseBox(false);
  main.SetBounds(0, 0, 100, 100);
  Form box(backend);
  box.SetBorderStyle(BorderStyle::ToolWindow);
  main.Realize();
  box.Realize();
  RunShown(main, [&] {
    // The flags are read from the window handle, which holds what is asked of the window system.
    const Qt::WindowFlags flags = backend.WindowOf(main)->windowHandle()->flags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    for (const Qt::WindowType hint :
         {Qt::WindowSystemMenuHint, Qt::WindowCloseButtonHint, Qt::WindowMaximizeButtonHint}) {
      EXPECT_FALSE(flags.testFlag(hint)) << hint;
    }
    // Stay on top is switched on the living window and asks for nothing more.
    main.SetStayOnTop(true);
    // Switching stay-on-top must not bring back the system menu that the missing close box
    // removed.
    EXPECT_FALSE(
        backend.WindowOf(main)->windowHandle()->flags().testFlag(Qt::WindowSystemMenuHint));
  });
  // A dialog keeps its close box.
  EXPECT_TRUE(backend.WindowOf(box)->windowFlags().testFlag(Qt::WindowCloseButtonHint));
}

TEST_F(FormsTest, LabelsShowTheirCaptionAsPlainText) {
  Form form(backend);
  Label label(&form);
  label.SetCaption("<b>C:\\x</b> && <i>y</i>");
  form.Realize();
  auto* shown = qobject_cast<QLabel*>(backend.WidgetOf(label));
  ASSERT_NE(shown, nullptr);
  // "&&" becomes a single '&', while the tags stay as written.
  EXPECT_EQ(shown->text(), QStringLiteral("<b>C:\\x</b> & <i>y</i>"));
  EXPECT_EQ(shown->textFormat(), Qt::PlainText);
}

TEST_F(FormsTest, AFailedCloseKeepsTheMainWindowOpen) {
  Form main(backend);
  main.SetBounds(0, 0, 100, 100);
  bool fail = true;
  main.OnClose = [&] {
    // Throwing from OnClose must cancel the close and go to error reporting.
    if (fail) throw Error("cannot write");
  };
  main.Realize();
  QWidget* window = backend.WindowOf(main);
  backend.Post([&] {
    window->close();
    // After the failed close, the window is still shown.
    EXPECT_TRUE(window->isVisible());
    fail = false;
    // The second close succeeds and lets Run return.
    window->close();
  });
  backend.Run(main);
  // The error is reported once, with a full stop appended to its message.
  EXPECT_EQ(backend.errors, std::vector<std::string>{"cannot write."});
  EXPECT_FALSE(window->isVisible());
}

}  // namespace
}  // namespace ui::qt
