#ifndef PRINTDIRECTORY_H
#define PRINTDIRECTORY_H

#include <QString>

// The folder that holds the report pages and the printing scratch files.
class PrintDirectory
{
public:
    // "/app/print" mapped through SysRoot.
    static QString path();
    // `name` inside the folder, mapped.
    static QString filePath(const QString &name);
    // Removes the plain files left in the folder (pages of jobs that never
    // printed, scratch files); folders and hidden files stay.
    static void removeLeftoverFiles();
};

#endif
