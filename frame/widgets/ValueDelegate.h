#ifndef VALUEDELEGATE_H
#define VALUEDELEGATE_H

#include <QItemDelegate>

// Edits the numbers of a table cell in a line edit limited by a pattern and
// writes them back with a fixed number of decimals.
class ValueDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    ValueDelegate(QString pattern, signed char decimals, QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

private:
    QString m_pattern;
    signed char m_decimals;
};

#endif
