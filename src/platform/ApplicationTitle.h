#pragma once

#include <QString>

// The title message boxes carry, derived from the executable's file name:
// the folder part removed up to the last "\" or "/", everything from the first
// "." on removed, every character after the first in lower case.
// "SAMPLE.EXE" gives "Sample", "My.Tool.exe" gives "My".
QString ApplicationTitleFromPath(const QString& executablePath);

// The title of this process, from its own executable.
QString ApplicationTitle();
