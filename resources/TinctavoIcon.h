#pragma once

#include <QIcon>

// The application icon, built from the pre-rendered PNGs embedded under
// ":/icons" (16, 32, 48, 64, 72 and 128 px). Using the rasterised sizes rather
// than the SVG keeps the small sizes crisp and avoids depending on the SVG
// icon engine plugin at run time. Needs a QGuiApplication.
QIcon TinctavoIcon();
