#pragma once

#include <QtMath>

// Places and sizes in the designs are in twips: 15 to a logical pixel.
namespace twips {
inline constexpr int PerPixel = 15;
inline int toPixels(double twips) { return qRound(twips / PerPixel); }
inline int fromPixels(int pixels) { return pixels * PerPixel; }
} // namespace twips
