// Whether the workbench paints its pictures smooth (anti-aliased lines and
// letters) in its graphics windows, printing and print preview: the key
// View/SmoothPictures of its settings, on unless it says false. The View
// menu's Smooth Pictures item changes it for the session and the settings.
#pragma once

#include <QSettings>

#include "platform/canvas.h"

namespace varnel {

inline constexpr const char* SMOOTH_PICTURES_KEY = "View/SmoothPictures";

// The choice in force.
bool SmoothPictures();
void SetSmoothPictures(bool smooth);

// Takes the choice from settings at start-up; a missing key or one that
// is no truth value leaves pictures smooth.
void ApplySmoothPicturesSetting(const QSettings& settings);
void SaveSmoothPicturesSetting(QSettings& settings);

// How the windows and the printer render: smoothed as chosen, at that
// many device pixels per pixel of the picture.
Rendering WorkbenchRendering(double scale);

}  // namespace varnel
