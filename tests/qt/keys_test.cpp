// The one keyboard route: menu shortcuts, key-down handlers, the list's own keys, typed bytes.
#include <QAction>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "qt_fixture.h"

namespace ui::qt {
namespace {

// One OnKeyDown call as the handler saw it. The defaulted == lets whole vectors of them be
// compared and searched with std::find.
struct KeyDown {
  int key;
  ShiftState shift;
  bool operator==(const KeyDown&) const = default;
};

// Builds a form with a two-entry menu bar, where the first menu holds one item that counts its
// clicks in copies, and a client-aligned list of three lines. OnKeyDown logs every key and zeroes
// it when swallow is set, so the list's own handling of that key is skipped. OnKeyPress appends
// each char to typed and zeroes it.
class KeysTest : public QtTest {
 protected:
  KeysTest() {
    MenuItem& file = menu.Items().Add(std::make_unique<MenuItem>("&F"));
    // ｺﾋﾟｰ (copy), F7
    MenuItem& copy = file.Add(std::make_unique<MenuItem>("\xba\xcb\xdf\xb0", 118));
    copy.OnClick = [this](MenuItem&) { ++copies; };
    menu.Items().Add(std::make_unique<MenuItem>("&go"));
    form.SetMenu(&menu);
    form.SetBounds(0, 0, 150, 200);
    list.SetAlign(Align::Client);
    list.SetText("abc\nbcd\ncde\n");
    list.OnKeyDown = [this](int& key, ShiftState shift) {
      downs.push_back({key, shift});
      if (swallow) key = 0;
    };
    list.OnKeyPress = [this](char& c) {
      typed += c;
      c = 0;
    };
    list.SetFocus();
    form.Realize();
    // The realized list is a QListView, and the tests send keys straight to it rather than to the
    // window.
    view = qobject_cast<QListView*>(backend.WidgetOf(list));
  }

  MainMenu menu;
  Form form{backend};
  ListBox list{&form};
  QListView* view = nullptr;
  int copies = 0;
  bool swallow = false;
  std::vector<KeyDown> downs;
  std::string typed;
};

// The QAction carries no QKeySequence, yet F7 still fires the item. Firing therefore comes from
// the program's own key path, not from a Qt shortcut, and the key text is only shown after a tab
// in the label.
TEST_F(KeysTest, AShortcutFiresItsItemOnceAndShowsItsText) {
  RunShown(form, [&] {
    QTest::keyClick(view, Qt::Key_F7);
    EXPECT_EQ(copies, 1);
    EXPECT_TRUE(downs.empty());  // a shortcut goes no further
    // The menu bar is found as a child of the form's window; its first action's menu holds the
    // items of the first top-level entry.
    auto* bar = backend.WindowOf(form)->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    const QList<QAction*> items = bar->actions().at(0)->menu()->actions();
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0]->text(), QString::fromUtf8("ｺﾋﾟｰ\tF7"));
    EXPECT_TRUE(items[0]->shortcut().isEmpty());
  });
}

// Alt+Left, Alt+Shift+Down and Alt+B each reach OnKeyDown with their shift state, but none moves
// the index from 1 or calls OnKeyPress.
TEST_F(KeysTest, AltKeysReachTheListAndMoveNoLine) {
  list.SetItemIndex(1);
  RunShown(form, [&] {
    QTest::keyClick(view, Qt::Key_Left, Qt::AltModifier);
    QTest::keyClick(view, Qt::Key_Down, Qt::AltModifier | Qt::ShiftModifier);
    QTest::keyClick(view, Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(list.ItemIndex(), 1);
    EXPECT_EQ(typed, "");  // Alt types nothing
    const std::vector<KeyDown> expected = {{vkLeft, kAlt}, {vkDown, kAlt | kShift}, {'B', kAlt}};
    std::vector<KeyDown> seen;  // Shift and Alt go down as keys of their own too
    // The modifier keys' own downs are dropped, so only the three clicks are compared, in order.
    for (const KeyDown& d : downs) {
      if (d.key != vkShift && d.key != vkMenu) seen.push_back(d);
    }
    // The Alt key itself must go down at least once, with kAlt already in its state.
    EXPECT_NE(std::find(downs.begin(), downs.end(), KeyDown{vkMenu, kAlt}), downs.end());
    EXPECT_EQ(seen, expected);
  });
}

TEST_F(KeysTest, ArrowsMoveTheLineUnlessTheHandlerTakesThem) {
  int clicks = 0;
  list.OnClick = [&] { ++clicks; };
  RunShown(form, [&] {
    // One Down lands on row 1: the list's index, its selection, the view's current row and OnClick
    // all agree on it.
    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_EQ(list.ItemIndex(), 1);
    EXPECT_TRUE(list.Selected(1));
    EXPECT_EQ(view->currentIndex().row(), 1);
    EXPECT_EQ(clicks, 1);
    // With swallow set, OnKeyDown zeroes the key, so the second Down moves nothing and fires no
    // OnClick.
    swallow = true;
    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_EQ(list.ItemIndex(), 1);
    EXPECT_EQ(clicks, 1);
  });
}

TEST_F(KeysTest, TypedCharactersArriveByteByByteAndNeverSearch) {
  list.SetItemIndex(0);
  RunShown(form, [&] {
    // The lines are abc, bcd and cde, so a list with its own type-to-find would jump to row 2 on
    // 'c'; the index staying at 0 shows it does not.
    QTest::keyClicks(view, "c");
    EXPECT_EQ(list.ItemIndex(), 0);  // no type-to-find of the list's own
    // This is an input method commit, not a key event, and its text is still cut into bytes for
    // OnKeyPress.
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8("ア"));
    QApplication::sendEvent(view, &commit);
    // typed holds the 'c', then the committed character as two separate bytes.
    EXPECT_EQ(typed, "c\x83\x41");
  });
}

TEST_F(KeysTest, AltWithAnAcceleratorOpensItsMenu) {
  RunShown(form, [&] {
    auto* bar = backend.WindowOf(form)->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    // Alt+G matches the accelerator of the second top-level entry, "&go", which becomes the bar's
    // active action.
    QTest::keyClick(view, Qt::Key_G, Qt::AltModifier);
    EXPECT_EQ(bar->activeAction(), bar->actions().at(1));
    // The opened popup is closed so no popup outlives the test, and the copy item was never fired.
    if (QMenu* open = qobject_cast<QMenu*>(QApplication::activePopupWidget())) open->close();
    EXPECT_EQ(copies, 0);
  });
}

// Alt+F, then Esc: the menu closes and the keyboard goes back to the list, not to the menu bar
// (where typed letters would reach nothing).
TEST_F(KeysTest, EscFromAMenuGivesTheKeyboardBackToTheList) {
  RunShown(form, [&] {
    QWidget* window = backend.WindowOf(form);
    QTest::keyClick(view, Qt::Key_F, Qt::AltModifier);
    auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(open, nullptr);
    QTest::keyClick(open, Qt::Key_Escape);
    // Focus may come back only after the event loop runs, so the check polls. On failure, the
    // class name of whatever holds focus is printed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->focusWidget() == view; }))
        << window->focusWidget()->metaObject()->className();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    // 'b' is sent to whatever holds focus, and it reaches the list's OnKeyPress only if focus
    // really came back to the view.
    QTest::keyClick(window->focusWidget(), Qt::Key_B);
    EXPECT_EQ(typed, "b");
  });
}

// This runs without the fixture, using the shared recording backend and an edit field.
TEST(EditKeysTest, AltTypesNothingInAnEdit) {
  RecordingBackend& backend = TestBackend();
  Form form(backend);
  Edit field(&form);
  std::vector<KeyDown> downs;
  field.OnKeyDown = [&](int& key, ShiftState shift) { downs.push_back({key, shift}); };
  form.Realize();
  auto* edit = qobject_cast<QLineEdit*>(backend.WidgetOf(field));
  QTest::keyClick(edit, Qt::Key_D, Qt::AltModifier);
  QTest::keyClicks(edit, "d");
  EXPECT_EQ(field.Text(), "d");
  // There are at least two downs, Alt+D and the plain d, and modifier keys may add more. The last
  // one is the plain D with no shift.
  ASSERT_GE(downs.size(), 2u);
  EXPECT_TRUE(std::find(downs.begin(), downs.end(), KeyDown{'D', kAlt}) != downs.end());
  EXPECT_EQ(downs.back(), (KeyDown{'D', 0}));
}

}  // namespace
}  // namespace ui::qt
