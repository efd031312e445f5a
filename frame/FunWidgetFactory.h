#ifndef FUNWIDGETFACTORY_H
#define FUNWIDGETFACTORY_H

#include "frame/IFunWidget.h"

#include <functional>

// Gives the screen of a screen id: the single instance of the id's class.
class FunWidgetFactory
{
public:
    FunWidgetFactory();

    // Null for an id outside the table.
    IFunWidget *getFunWidget(IFunWidget::WidgetType type);

    // Test hook: screens come from `provider` instead of the table (null for
    // an id it does not know); an empty provider restores the table.
    using Provider = std::function<IFunWidget *(int id)>;
    static void setProviderForTest(Provider provider);
};

#endif
