/*
 * Replaces the text and data lookups with exact, case-sensitive matching and a guard for the case
 * where no item is current, and installs a styled delegate and a limit of five visible items.
 */
#include "frame/widgets/MyComboBox.h"

#include <QStyledItemDelegate>

namespace {
const int kMaxVisibleItems = 5;
}

MyComboBox::MyComboBox(QWidget *parent)
    : QComboBox(parent)
{
    // The style sheet reaches the list items only through a styled delegate.
    setItemDelegate(new QStyledItemDelegate(this));
    setMaxVisibleItems(kMaxVisibleItems);
}

void MyComboBox::setCurrentText(const QString &text)
{
    const int index = findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // An unknown text keeps the current index instead of clearing it.
    if (index >= 0)
        setCurrentIndex(index);
}

QVariant MyComboBox::currentData(int role) const
{
    const int index = currentIndex();
    if (index < 0)
        return QVariant();
    return itemData(index, role);
}
