#pragma once

// Qt's own texts (a text box's Copy and Select All, the file dialog's buttons)
// in Simplified Chinese, as the window's own texts are. The translation is
// carried inside the program, so every build speaks it, the Windows build
// included. Call once the application object exists; safe to call again.
void InstallQtTranslations();
