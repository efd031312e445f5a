#include "frame/MessageHandler.h"

#include <QApplication>
#include <QDebug>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    installDebugMessageHandler();
    qDebug() << "TORVA started";
    return 0;
}
