#pragma once

#include <QChar>
#include <QObject>

#include <functional>

class QComboBox;

// A combo box's OnKeyPress: every character typed into its field, from the
// keyboard or an input method, first goes to `onKeyPress`, which drops it by
// making it null. A middle-click paste, which X11 would type into the field,
// is dropped too. A child of the box.
class TKeyPressFilter : public QObject {
public:
    TKeyPressFilter(QComboBox& box, std::function<void(QChar&)> onKeyPress);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // True when the input is to be dropped.
    bool DropInput(QEvent& event);

    // The box and its field, compared with, never called: the filter also
    // sees the events of the box's own destruction.
    const QObject* box_;
    const QObject* field_;
    std::function<void(QChar&)> onKeyPress_;
};
