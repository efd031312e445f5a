#ifndef WINDOWPLACEMENT_H
#define WINDOWPLACEMENT_H

class QWidget;

// Where the frame's own top-level boxes go on the screen.
namespace WindowPlacement {
// Top-left corner at (screen width / 2 - width / 2, screen height / 2 - height / 2).
void moveFormToCenter(QWidget *widget);
}

#endif
