#include "frame/AppStartup.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    AppStartup startup;
    return startup.run();
}
