#include "ClipboardText.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>

#include <chrono>

// Qt must have been built for X11 too, or it offers no connection to ask on.
// Nested, so that a build without XCB never evaluates Qt's feature test.
#ifdef TINCTAVO_HAVE_XCB
#if QT_CONFIG(xcb)
#define TINCTAVO_ASK_X_SERVER
#endif
#endif

#ifdef TINCTAVO_ASK_X_SERVER
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#endif

namespace {

// How long the clipboard's owner has to answer (and, for a text in parts,
// to send each part): a program that takes longer is taken to be hung.
constexpr std::chrono::milliseconds AnswerTime(750);

} // namespace

TClipboardText::TClipboardText(QObject* parent)
    : QObject(parent)
{
    deadline_.setSingleShot(true);
    deadline_.setInterval(AnswerTime);
    connect(&deadline_, &QTimer::timeout, this, [this] {
        EndRequest();
        emit Unanswered();
    });
}

TClipboardText::~TClipboardText()
{
    EndRequest();
}

void TClipboardText::Read()
{
    if (requestor_ != 0)
        return;
    QClipboard& clipboard = *QGuiApplication::clipboard();
    if (clipboard.ownsClipboard() || !StartRequest())
        emit Received(clipboard.text());
}

#ifdef TINCTAVO_ASK_X_SERVER

namespace {

template <typename Reply> using XcbReply = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply> XcbReply<Reply> Owned(Reply* reply)
{
    return XcbReply<Reply>(reply, &std::free);
}

// What the clipboard's owner put in `property` of `window`, taken out of it:
// deleting it tells the owner of a text in parts to send the next part.
// Empty when the server sends no reply.
XcbReply<xcb_get_property_reply_t> TakeProperty(
    xcb_connection_t* connection, std::uint32_t window, std::uint32_t property)
{
    return Owned(xcb_get_property_reply(connection,
        xcb_get_property(connection, 1, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, UINT32_MAX / 4),
        nullptr));
}

} // namespace

// Sends the first request of a read on Qt's own connection; false where
// there is no X server to ask or nobody owns the clipboard.
bool TClipboardText::StartRequest()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return false;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr)
        return false;
    xcb_connection_t* connection = x11->connection();
    if (connection_ == nullptr) {
        const char* names[] = { "CLIPBOARD", "UTF8_STRING", "STRING", "INCR", "_TINCTAVO_CLIPBOARD" };
        std::uint32_t* atoms[]
            = { &clipboardAtom_, &utf8Atom_, &latin1Atom_, &incrementalAtom_, &propertyAtom_ };
        xcb_intern_atom_cookie_t cookies[std::size(names)];
        for (std::size_t i = 0; i < std::size(names); ++i)
            cookies[i]
                = xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(names[i])), names[i]);
        for (std::size_t i = 0; i < std::size(names); ++i) {
            const auto reply = Owned(xcb_intern_atom_reply(connection, cookies[i], nullptr));
            if (!reply)
                return false;
            *atoms[i] = reply->atom;
        }
        connection_ = connection;
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    const auto owner = Owned(xcb_get_selection_owner_reply(
        connection_, xcb_get_selection_owner(connection_, clipboardAtom_), nullptr));
    if (!owner || owner->owner == XCB_NONE)
        return false;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    if (screen == nullptr)
        return false;
    requestor_ = xcb_generate_id(connection_);
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, requestor_, screen->root, 0, 0, 1, 1, 0,
        XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    incremental_ = false;
    received_.clear();
    Ask(utf8Atom_);
    deadline_.start();
    return true;
}

void TClipboardText::Ask(std::uint32_t target)
{
    xcb_convert_selection(connection_, requestor_, clipboardAtom_, target, propertyAtom_, XCB_CURRENT_TIME);
    xcb_flush(connection_);
}

bool TClipboardText::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (requestor_ == 0 || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    switch (event->response_type & 0x7f) {
    case XCB_SELECTION_NOTIFY: {
        const auto* notify = reinterpret_cast<const xcb_selection_notify_event_t*>(event);
        if (notify->requestor != requestor_)
            return false;
        if (notify->property != XCB_NONE)
            ReadAnswer();
        // A program that has no UTF-8 text may still have Latin-1 text.
        else if (notify->target == utf8Atom_)
            Ask(latin1Atom_);
        else
            Finish(QString());
        return true;
    }
    case XCB_PROPERTY_NOTIFY: {
        const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if (notify->window != requestor_)
            return false;
        if (incremental_ && notify->atom == propertyAtom_ && notify->state == XCB_PROPERTY_NEW_VALUE)
            ReadIncrement();
        return true;
    }
    default:
        return false;
    }
}

// The answer in the requestor's property: the text, or the start of a text
// in parts.
void TClipboardText::ReadAnswer()
{
    const auto reply = TakeProperty(connection_, requestor_, propertyAtom_);
    if (!reply) {
        Finish(QString());
        return;
    }
    if (reply->type == incrementalAtom_) {
        incremental_ = true;
        xcb_flush(connection_);
        deadline_.start();
        return;
    }
    textType_ = reply->type;
    Finish(Decoded(QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
        xcb_get_property_value_length(reply.get()))));
}

// One part of a text in parts; an empty part ends it.
void TClipboardText::ReadIncrement()
{
    const auto reply = TakeProperty(connection_, requestor_, propertyAtom_);
    if (!reply) {
        Finish(QString());
        return;
    }
    const int length = xcb_get_property_value_length(reply.get());
    if (length == 0) {
        Finish(Decoded(received_));
        return;
    }
    textType_ = reply->type;
    received_.append(static_cast<const char*>(xcb_get_property_value(reply.get())), length);
    xcb_flush(connection_);
    deadline_.start();
}

void TClipboardText::EndRequest()
{
    deadline_.stop();
    if (requestor_ == 0)
        return;
    xcb_destroy_window(connection_, requestor_);
    xcb_flush(connection_);
    requestor_ = 0;
    received_.clear();
}

#else

bool TClipboardText::StartRequest()
{
    return false;
}

bool TClipboardText::nativeEventFilter(const QByteArray&, void*, qintptr*)
{
    return false;
}

void TClipboardText::EndRequest()
{
    deadline_.stop();
}

#endif

void TClipboardText::Finish(const QString& text)
{
    EndRequest();
    emit Received(text);
}

QString TClipboardText::Decoded(const QByteArray& bytes) const
{
    // STRING is Latin-1; UTF8_STRING, and what else an owner sends, UTF-8.
    if (textType_ != 0 && textType_ == latin1Atom_)
        return QString::fromLatin1(bytes);
    return QString::fromUtf8(bytes);
}
