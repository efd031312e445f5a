#ifndef STICKFILEUPDATE_H
#define STICKFILEUPDATE_H

#include "platform/CommandRunner.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

// The older update from the USB stick: single files under fixed names, each
// installed by a fixed series of steps (copy, unpack, mount, ...). Every
// command is waited for and its exit status decides; the first failure ends
// the file's steps and undoes what they replaced. A file a step replaces is
// written by a verified copy, its previous version kept beside it under
// ".bak", so an interrupted step leaves the previous version in place. An
// archive of plain files (JQ_UPDATE.OTA) is unpacked into an empty folder
// and what tar made there is walked before its files are moved into place. A
// root file system, which needs its links, is unpacked in place: that step
// cannot be undone.
// The files carry no digest: this checks that every step succeeded and that
// archives keep to their folder, not who made the files.
class StickFileUpdate : public QObject
{
    Q_OBJECT

public:
    enum Step {
        StepCopyOta = 0,
        StepUnpackOta = 1,
        StepKernel = 2,
        StepOtaRootfs = 3,
        StepApp = 4,
        StepRestart = 8,
        StepDeviceTree = 9,
        StepRootfs = 10,
        StepTimingFile = 11,
    };

    // One file of the stick: its question and its steps. A step with
    // `onlyIf` runs only when that file exists once the steps before it ran.
    struct PlanStep
    {
        int step;
        const char *onlyIf;
    };
    struct FilePlan
    {
        const char *stickFile;  // instrument path
        const char *question;   // untranslated, context DeviceInfoWidget
        QVector<PlanStep> steps;
    };
    // The files in the order their questions are asked.
    static const QVector<FilePlan> &plans();
    // The bar text of a step, untranslated (context DeviceInfoWidget); null for none.
    static const char *stepText(int step);

    explicit StickFileUpdate(QObject *parent = nullptr);

    // Runs a file's steps; on a failure undoes them and gives false.
    bool install(const FilePlan &plan);
    // Starts a new series of steps: what they replace is undone together.
    void begin();
    bool runStep(int step);
    // Puts back what the steps since begin() replaced and unmounts what they mounted.
    void rollBack();
    // Unmounts what is still mounted, clears the shutdown flag and reboots.
    bool restart();
    // Runs an update command to its end, the event loop alive; a failure is logged.
    static CommandResult runToEnd(const QString &program, const QStringList &args);

    // Why the last step failed, translated.
    QString failure() const { return m_failure; }

    // One command or file operation of a step (defined with the steps).
    struct Action;

signals:
    void stepStarted(int step);
    // Commands and file operations of the running step: `done` of `total`.
    void progress(int done, int total);

private:
    struct Undo
    {
        QString target;  // mapped path
        QString backup;  // the previous version; empty: the target is new
    };

    bool perform(const Action &action);
    bool command(const QString &program, const QStringList &args);
    bool mount(const Action &action);
    bool unmount(const QString &point);
    bool replace(const QString &from, const QString &to, bool keepPrevious, bool executable);
    bool move(const QString &from, const QString &to);
    bool keepPrevious(const QString &target, Undo *undo);
    bool checkArchive(const QString &archive, bool linksAllowed);
    bool extract(const QString &archive, const QString &folder);
    bool extractChecked(const QString &archive, const QString &folder);
    bool moveInto(const QString &from, const QString &to);
    bool failed(const QString &text);

    QVector<Undo> m_undo;
    QStringList m_mounted;      // mapped mount points, in mounting order
    QStringList m_listing;      // members of the archive checked last
    QString m_failure;
};

#endif
