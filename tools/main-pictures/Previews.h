#pragma once

#include <QDir>

#include "LayoutPictures.h"

namespace pictures {

// A plain render of the layout's background, background-<layout>.png, as the README shows it.
void saveBackgroundRender(const LayoutPictures& pictures, const QDir& dir);

// Mock-ups of the whole window for checking the fit by eye: both views with and without the
// controls' outlines, and close-ups of the small text.
void savePreviews(const LayoutPictures& pictures, const QDir& dir);

} // namespace pictures
