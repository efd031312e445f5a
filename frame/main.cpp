/*
 * The panel font resolution is set before the QApplication is constructed, and then control passes
 * to AppStartup.
 */
#include "frame/AppStartup.h"

#include <QApplication>

int main(int argc, char **argv)
{
    AppStartup::setPanelFontResolution();
    QApplication app(argc, argv);
    AppStartup startup;
    return startup.run();
}
