/*
 * Converts between twips and pixels by the ratio dpi/1440, and finds the logical dpi of a widget's
 * screen.
 */
#include "ui/main/platform/units.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace roamlet {

double TwipsToPixels(double twips, double dpi) { return twips * dpi / TwipsPerInch; }

// A zero or negative dpi gives 0 instead of a division by it; for example, 15 pixels at 96 dpi
// give 225 twips.
double PixelsToTwips(double pixels, double dpi) { return dpi > 0 ? pixels * TwipsPerInch / dpi : 0; }

int TwipsToPixelsRounded(double twips, double dpi) {
    return static_cast<int>(std::lround(TwipsToPixels(twips, dpi)));
}

double LogicalDpi(const QWidget* widget) {
    const QScreen* screen = widget ? widget->screen() : nullptr;
    // The primary screen can be asked for only under a QGuiApplication.
    if (!screen && qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        screen = QGuiApplication::primaryScreen();
    if (!screen) return StandardDpi;
    const double dpi = screen->logicalDotsPerInchX();
    return dpi > 0 ? dpi : StandardDpi;
}

}  // namespace roamlet
