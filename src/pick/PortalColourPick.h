#pragma once

#include "ScreenPicker.h"
#include "colour/legacy/TColor.h"

#include <QDBusObjectPath>
#include <QObject>
#include <QString>
#include <QVariantMap>

class QDBusPendingCallWatcher;
class QDBusServiceWatcher;

// Picking where a program may not read the screen (Wayland): the desktop
// portal's Screenshot.PickColor on the session bus. The portal runs the pick
// itself and answers with a Response signal on a request object. A portal
// that leaves the bus during a pick never answers, so its going ends the pick.
class TPortalColourPick : public QObject {
    Q_OBJECT

public:
    explicit TPortalColourPick(QObject* parent = nullptr);

    void Start();
    bool Running() const { return running_; }

signals:
    void Picked(TColor colour);
    void Cancelled();
    // No portal answered the call: none is running, or there is no session bus.
    void Unavailable();
    // The pick had started but the portal gave no colour and no cancel.
    void Lost(TPickLoss why);

private slots:
    void Response(uint response, const QVariantMap& results);

private:
    void Called(QDBusPendingCallWatcher* watcher);
    bool ListenOn(const QString& requestPath);
    void StopListening();
    void Fail(TPickLoss why);
    void Finish();
    void OwnerChanged(const QString& oldOwner);

    bool running_ = false;
    QDBusPendingCallWatcher* call_ = nullptr; // the PickColor call not yet answered
    QDBusServiceWatcher* owner_ = nullptr;
    QString requestPath_;
    int requests_ = 0;
};

// The colour a portal's "color" result ((ddd), each 0 to 1) stands for.
TColor ColourOfPortalResult(double red, double green, double blue);
