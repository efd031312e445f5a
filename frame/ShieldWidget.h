#ifndef SHIELDWIDGET_H
#define SHIELDWIDGET_H

#include <QWidget>

// A full-screen black layer at half opacity that a message box shows behind
// itself, so that the screen beneath is dimmed and cannot be touched.
class ShieldWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ShieldWidget(QWidget *parent = nullptr);
    ~ShieldWidget() override;
};

#endif
