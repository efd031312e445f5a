#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

// Lays out the folders of the instrument under a root so the program can run on it.
static bool layOut(const QString &root)
{
    static const char *const kDirs[] = {
        "app/config", "app/debugLog", "app/Rawdata", "app/Records", "app/lan", "app/update",
        "dev", "bin", "etc/network", "run/media", "mnt",
    };
    QDir dir(root);
    for (const char *d : kDirs) {
        if (!dir.mkpath(QLatin1String(d)))
            return false;
    }
    return true;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Instrument simulator"));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("root"), QStringLiteral("Folder to lay out as the instrument's file system."),
                      QStringLiteral("DIR")});
    parser.process(app);
    const QString root = parser.value(QStringLiteral("root"));
    if (root.isEmpty()) {
        QTextStream(stderr) << "instrument-sim: --root DIR is required\n";
        return 2;
    }
    if (!layOut(root)) {
        QTextStream(stderr) << "instrument-sim: cannot lay out " << root << "\n";
        return 1;
    }
    return 0;
}
