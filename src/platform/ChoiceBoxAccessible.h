#pragma once

// Tells assistive tools what the main window and its choice box are. A plain
// QWidget tells them it is a "filler"; the window of class `windowClass`
// says it is a window, so a screen reader announces it as one. Its own combo
// box, whose field drops every typed character, is offered as a list to
// choose from. Installed once; later calls change nothing.
void InstallWindowAccessible(const char* windowClass);
