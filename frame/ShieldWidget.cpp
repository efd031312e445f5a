#include "frame/ShieldWidget.h"

#include <QPalette>

namespace {
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 600;
constexpr qreal kOpacity = 0.5;
}

ShieldWidget::ShieldWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ShieldWidget"));
    setWindowTitle(QStringLiteral("Form"));
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DeleteOnClose);
    resize(kScreenWidth, kScreenHeight);
    setWindowOpacity(kOpacity);

    QPalette pal = palette();
    const QBrush black(QColor(0, 0, 0, 255), Qt::SolidPattern);
    pal.setBrush(QPalette::Active, QPalette::Window, black);
    pal.setBrush(QPalette::Inactive, QPalette::Window, black);
    pal.setBrush(QPalette::Disabled, QPalette::Window, black);
    setPalette(pal);
    setAutoFillBackground(true);
}

ShieldWidget::~ShieldWidget() = default;
