#ifndef DIALOGWIDGETFACTORY_H
#define DIALOGWIDGETFACTORY_H

#include "frame/IDialogWidget.h"

#include <QObject>

#include <functional>

// Makes a new dialog of a dialog id for each opening; the caller owns it.
class DialogWidgetFactory : public QObject
{
    Q_OBJECT

public:
    explicit DialogWidgetFactory(QObject *parent = nullptr);

    // Null for an id outside the table.
    IDialogWidget *getDialogWidget(IDialogWidget::DialogType type);

    // Test hook: dialogs come from `provider` instead of the table (null for
    // an id it does not know); an empty provider restores the table.
    using Provider = std::function<IDialogWidget *(int id)>;
    static void setProviderForTest(Provider provider);
};

#endif
