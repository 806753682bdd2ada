#pragma once

class QAccessibleEvent;

// Thins out what the window tells assistive tools, so that a screen reader
// keeps up with the keys and hears a control's name before anything else of
// it. A screen reader handles the events of an application one at a time,
// tens of milliseconds each: a row move used to send about nineteen, and
// twenty rows held in a burst kept Orca busy for ten seconds.
//   - A field's text and caret changes while another control has the
//     keyboard are left out: nobody is reading that field, and whoever comes
//     to it reads its text then. (A row move rewrites three fields.)
//   - A control's new description while it does not have the keyboard is
//     left out: a screen reader speaks a description change of the focused
//     control only, and reads the description when the focus comes. (A row
//     move redescribes the preview box.)
//   - A field's caret moves before its focus has been told are left out:
//     a screen reader that hears of the caret first speaks the field's text
//     without its name on the first Tab into an empty field.
//   - A window's activation while a popup (a menu) has the keyboard is left
//     out. The window system hands the window its activation back as a menu
//     opens from it; a screen reader hearing it says the window's name in
//     the middle of the menu, takes the window for its focus, and searches
//     the whole window (the table's 648 cells included) before it answers
//     each key in the menu. (As the menu closes, the activation told again
//     is handed on: the screen reader then speaks where the focus is back.)
// Everything else is handed on unchanged.
//
// Installs the filter in front of Qt's platform bridge (or of the update
// handler installed before it). The program installs it once; safe to call
// again.
void InstallAccessibleEventFilter();
// Takes the filter out again, giving the events back to what had them.
void RemoveAccessibleEventFilter();

// True while the filter hands an event on through Qt's own delivery, which
// tells a table of its model change once more: the table has applied that
// change already.
bool AccessibleEventHandedOnAgain();

// Whether the filter leaves the event out (see above). The focus it compares
// with is the last focus handed on.
bool AccessibleEventLeftOut(const QAccessibleEvent& event);
