#pragma once

// Assistive tools read a QLineEdit through an editable text of our own. Qt's
// own gives every offset a text-attribute run of length zero; Orca joins
// such runs into one that ends before the last character and reads a
// pre-filled field one character short when the focus lands on it. Ours
// answers one run that covers the whole text; everything else is read from
// the field as Qt's does.

// Makes every QLineEdit answer to Qt's accessibility with the text above.
// The program (and each test main) installs this once. Safe to call more
// than once.
void InstallLineEditAccessibility();
