#include "ModalBoxes.h"
#include "WindowFixture.h"

#include <QGuiApplication>
#include <QMessageBox>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

using WindowClipboardOwner = WindowTest;

// A program that takes the X clipboard and never answers a request for it,
// as a hung one does: a connection of the test's own that nobody reads.
class SilentClipboardOwner {
public:
    SilentClipboardOwner()
        : connection_(xcb_connect(nullptr, nullptr))
    {
        const char name[] = "CLIPBOARD";
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, sizeof name - 1, name), nullptr);
        if (atom == nullptr)
            return;
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        const xcb_window_t window = xcb_generate_id(connection_);
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
            XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_set_selection_owner(connection_, window, atom->atom, XCB_CURRENT_TIME);
        xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(
            connection_, xcb_get_selection_owner(connection_, atom->atom), nullptr);
        owns_ = owner != nullptr && owner->owner == window;
        std::free(owner);
        std::free(atom);
    }
    ~SilentClipboardOwner() { xcb_disconnect(connection_); }
    SilentClipboardOwner(const SilentClipboardOwner&) = delete;
    SilentClipboardOwner& operator=(const SilentClipboardOwner&) = delete;

    bool Owns() const { return owns_; }

private:
    xcb_connection_t* connection_;
    bool owns_ = false;
};

// Ctrl+V while the clipboard's owner never answers: the table takes a click
// during the wait, then the window names the silent owner and the paste
// changes nothing. Qt's own read would hold the key press until three
// five-second waits were over and then call the clipboard empty.
TEST_F(WindowClipboardOwner, AClipboardOwnerThatNeverAnswersIsNamedAndTheWindowGoesOn)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X server (QT_QPA_PLATFORM=xcb)";
    ShowTable();
    PressRow(2);
    QApplication::setActiveWindow(&form);
    const SilentClipboardOwner owner;
    ASSERT_TRUE(owner.Owns());
    QString message;
    AnswerModal(
        [&] {
            Press(Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr)
                << "the paste did not wait in the background";
            PressRow(20);
            EXPECT_EQ(ui().Edit2->text(), QStringLiteral("clSkyBlue $F0CAA6"));
            // A bound for a stuck run only.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !message.isEmpty(); }, 30000)) << "no message came";
        },
        [&](QWidget* box) {
            if (const auto* shown = qobject_cast<QMessageBox*>(box))
                message = shown->text();
            QTest::keyClick(box, Qt::Key_Return);
        });
    EXPECT_EQ(message, QStringLiteral("持有剪贴板的程序没有应答，没有读取颜色。"));
    EXPECT_EQ(ui().Edit2->text(), QStringLiteral("clSkyBlue $F0CAA6"));
    EXPECT_EQ(ui().Edit4->text(), QStringLiteral("#A6CAF0"));
}

} // namespace
