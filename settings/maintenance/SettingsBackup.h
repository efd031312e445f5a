#ifndef SETTINGSBACKUP_H
#define SETTINGSBACKUP_H

// Copies the settings file over its backup, the file from which the settings
// are restored at start-up, so that what the service screens changed
// survives a damaged settings file.
class SettingsBackup
{
public:
    // False when the settings file could not be read or the backup not written;
    // the old backup then stays as it was.
    static bool copyOverBackup();
};

#endif
