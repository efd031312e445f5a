#ifndef DATABASEEXPORT_H
#define DATABASEEXPORT_H

#include <QString>

// The copy of the database file to the top folder of the USB stick.
class DatabaseExport
{
public:
    // "/app/AppDatabase.db" onto the stick under its own name. True only when
    // the copy on the stick has the database's size and has been synced; a
    // failed copy leaves an earlier file of that name as it was and no part
    // of the new one. A link standing under that name is refused, not
    // followed (StickPath).
    static bool toStick();
};

#endif
