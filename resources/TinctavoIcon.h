#pragma once

#include <QIcon>

// The application icon, built from the pixels of the pre-rendered sizes
// embedded under ":/icons" (16, 32, 48, 64, 72 and 128 px; the same images as
// the PNGs there, stored undecoded so that start-up does not decode them).
// Using the rasterised sizes rather than the SVG keeps the small sizes crisp
// and avoids depending on the SVG icon engine plugin at run time. Needs a
// QGuiApplication.
QIcon TinctavoIcon();
