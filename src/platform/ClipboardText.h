#pragma once

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>

struct xcb_connection_t;

// Reads the clipboard's text while the program goes on taking input. On X11
// another program owns the clipboard and is asked for its text; Qt's own
// read waits for that answer up to five seconds, several times over, with
// the window frozen. Here the text is asked for once, its answer comes in
// among the other events, and an owner that has not answered within a short
// time is given up on. Elsewhere, and when this program owns the clipboard,
// the text is at hand and Qt's read is used.
class TClipboardText : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    explicit TClipboardText(QObject* parent = nullptr);
    ~TClipboardText() override;

    // Starts a read; one already under way is left to finish instead. Where
    // the text is at hand, it is handed over before this returns.
    void Read();

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

signals:
    // The clipboard's text; empty when it holds none.
    void Received(const QString& text);
    // The clipboard's owner did not answer in time; nothing was read.
    void Unanswered();

private:
    // The X11 request under way, if any.
    bool StartRequest();
    void Ask(std::uint32_t target);
    void ReadAnswer();
    void ReadIncrement();
    void Finish(const QString& text);
    void EndRequest();
    QString Decoded(const QByteArray& bytes) const;

    xcb_connection_t* connection_ = nullptr;
    std::uint32_t clipboardAtom_ = 0;
    std::uint32_t utf8Atom_ = 0;
    std::uint32_t latin1Atom_ = 0;
    std::uint32_t incrementalAtom_ = 0;
    std::uint32_t propertyAtom_ = 0;
    // The window the answer is delivered to, made for each read, so that a
    // late answer to an earlier one finds nobody; none between reads.
    std::uint32_t requestor_ = 0;
    // A text too large for one answer comes in parts.
    bool incremental_ = false;
    std::uint32_t textType_ = 0;
    QByteArray received_;
    QTimer deadline_;
};
