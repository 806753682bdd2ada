#pragma once

#include <QRadioButton>

// A radio button whose tab stop follows its checked state: of the buttons
// that exclude one another only the checked one is reached with Tab and
// Shift+Tab, whichever of them had the focus last. (Qt moves the tab stop to
// the button that last took the focus, checked or not.) The arrow keys still
// move between the buttons of the group.
class TRadioButton : public QRadioButton {
    Q_OBJECT

public:
    explicit TRadioButton(QWidget* parent = nullptr);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Gives the tab stop to the checked button among this one's siblings.
    void FixGroupTabStops();
};
