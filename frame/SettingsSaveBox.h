#ifndef SETTINGSSAVEBOX_H
#define SETTINGSSAVEBOX_H

#include <QCoreApplication>

// What a screen shows when a setting it saved could not be written (a full
// disk): the shared message box, in place of any word of success. The
// settings store has logged which file and key.
class SettingsSaveBox
{
    Q_DECLARE_TR_FUNCTIONS(SettingsSaveBox)

public:
    // Shows the box when `saved` is false; returns `saved`.
    static bool check(bool saved);
};

#endif
