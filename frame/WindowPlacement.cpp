/*
 * Centres a widget on the primary screen using the widget's current size; it does nothing when
 * there is no widget or no screen.
 */
#include "frame/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void WindowPlacement::moveFormToCenter(QWidget *widget)
{
    if (!widget)
        return;
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    widget->move(area.width() / 2 - widget->width() / 2, area.height() / 2 - widget->height() / 2);
}
