#ifndef MYCOMBOBOX_H
#define MYCOMBOBOX_H

#include <QComboBox>

// The combo box of the settings and service forms: its list items follow
// the application style sheet and at most five show at a time.
class MyComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit MyComboBox(QWidget *parent = nullptr);

    // Selects the first item whose text equals `text`, letter case included;
    // leaves the selection alone when there is none.
    void setCurrentText(const QString &text);
    // The current item's data for `role`; invalid when no item is current.
    QVariant currentData(int role = Qt::UserRole) const;
};

#endif
