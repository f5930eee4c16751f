// Twips (1/1440 inch) and screen pixels. Window sizes are stored in twips:
// 15 twips make a pixel at 96 dots per inch; other screens scale with their
// logical resolution.
#pragma once

class QWidget;

namespace roamlet {

inline constexpr double StandardDpi = 96.0;
inline constexpr double TwipsPerInch = 1440.0;

double TwipsToPixels(double twips, double dpi = StandardDpi);
double PixelsToTwips(double pixels, double dpi = StandardDpi);
int TwipsToPixelsRounded(double twips, double dpi = StandardDpi);

// The logical resolution of the screen that shows the widget (the primary
// screen when the widget is null or not placed yet); 96 when there is none.
double LogicalDpi(const QWidget* widget = nullptr);

}  // namespace roamlet
