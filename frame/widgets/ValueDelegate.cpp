/*
 * Item delegate whose editor is a line edit limited by a regular expression; it stores the edited
 * number back into the model as text with a set number of decimals.
 */
#include "frame/widgets/ValueDelegate.h"

#include <QLineEdit>
#include <QRegExpValidator>

namespace {
// Up to six digits when no pattern is given.
const char kDefaultPattern[] = "[0-9]{0,6}";
}

ValueDelegate::ValueDelegate(QString pattern, signed char decimals, QObject *parent)
    : QItemDelegate(parent)
    , m_pattern(pattern.isEmpty() ? QString::fromLatin1(kDefaultPattern) : pattern)
    , m_decimals(decimals)
{
}

QWidget *ValueDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const
{
    Q_UNUSED(option)
    Q_UNUSED(index)
    auto *editor = new QLineEdit(parent);
    editor->setValidator(new QRegExpValidator(QRegExp(m_pattern), parent));
    return editor;
}

void ValueDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        line->setText(index.model()->data(index, Qt::EditRole).toString());
}

void ValueDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *line = qobject_cast<QLineEdit *>(editor);
    // An empty edit leaves the model value as it was.
    if (!line || line->text().isEmpty())
        return;
    const float value = line->text().toFloat();
    // The text goes through float and back, so with two decimals an entry of 7 is stored as
    // "7.00"; text that does not parse as a number becomes 0.
    model->setData(index, QString::number(value, 'f', m_decimals), Qt::EditRole);
}

void ValueDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                         const QModelIndex &index) const
{
    Q_UNUSED(index)
    editor->setGeometry(option.rect);
}
