#ifndef UPDATEPACKAGE_H
#define UPDATEPACKAGE_H

#include <QString>
#include <QStringList>

// What the software update needs to know about an update package before any
// of it is unpacked, installed or run: which file on the stick is the
// package, whether its archive keeps to the package folder, and how its
// parts are named.
class UpdatePackage
{
public:
    // The package folder at the top of every package archive.
    static const char *const kFolder;

    // A part that the scan renames to a fixed name. versioned: the name
    // carries the part's version after a single "_v".
    struct PartRule
    {
        const char *word;  // the rule matches names that contain it
        const char *fixedName;
        bool versioned;
    };
    // The first rule whose word the name contains, or null.
    static const PartRule *ruleFor(const QString &name);

    // The package among the stick's top-level files: of the names ending in
    // ".ota" (any case), sorted by character code, the first that contains
    // "KT_SOC". Empty when there is none.
    static QString choosePackage(const QStringList &names);

    // A plain ustar archive whose every member is a regular file or folder
    // inside the package folder (no absolute names, no "..", no links or
    // devices, no extended or long-name headers, header numbers in plain
    // octal, no regular file whose name ends in "/"). `reason` says why not;
    // `memberNames` receives the members' names as stored.
    static bool isSafeArchive(const QString &path, QString *reason = nullptr, QStringList *memberNames = nullptr);
    // Member names of an archive listing that stay inside the folder they are
    // unpacked into.
    static bool isSafeListing(const QByteArray &listing, QString *reason = nullptr);
    // A verbose archive listing ("tar -tv") whose every member is a regular
    // file or folder: no links, devices or pipes.
    static bool isPlainListing(const QByteArray &verboseListing, QString *reason = nullptr);
    // A member name that unpacks inside the package folder.
    static bool isInsideFolder(const QString &name, bool isFolder);

    // A listing can never be sure what the tar program made of an archive, so
    // what it unpacked is looked at: a tree, walked without following links,
    // that holds only folders and regular files of one link each, every one
    // named in `listing` (member names as stored or as "tar -t" prints them; a
    // name ending in "/" is a folder, and so is every folder above a name).
    // `reason` names the first entry that is not.
    static bool isPlainTree(const QString &folder, const QStringList &listing, QString *reason = nullptr);
    // Removes a file or a folder with all it holds, links removed and never
    // followed. True when nothing is left at `path`.
    static bool removeTree(const QString &path);
};

#endif
