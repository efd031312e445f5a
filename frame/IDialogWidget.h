#ifndef IDIALOGWIDGET_H
#define IDIALOGWIDGET_H

#include <QVariant>
#include <QWidget>

// Base of every page opened over a screen and closed again. A dialog reports
// its end with sendEvent (a DialogEventId) and may send control commands.
class IDialogWidget : public QWidget
{
    Q_OBJECT

public:
    // Dialog ids; the enumerator text is what the dialog factory logs.
    enum DialogType {
        DLG_SAMPLE_EDIT = 0,
        DLG_SAMPLE_QUERY = 1,
        DLG_SAMPLE_REPORT = 2,
        DLG_SAMPLE_EXPORT = 3,
        DLG_SAMPLE_SPLINE = 4,
        DLG_SAMPLE_QCQA_QUERY = 5,
        DLG_DATETIME_CHOOSE = 6,
        DLG_REAGENT_INPUT = 7
    };
    Q_ENUM(DialogType)

    // A dialog's answer, carried by sendEvent.
    enum DialogEventId {
        DLG_EVENT_CLOSE = 0,          // close
        DLG_EVENT_CLOSE_REFRESH = 1,  // close, then refresh the screen (updateWidget)
        DLG_EVENT_TASK_DONE = 2,      // close, then isDoneTask(true)
        DLG_EVENT_TASK_UNDONE = 3     // close, then isDoneTask(false)
    };

    explicit IDialogWidget(QWidget *parent = nullptr);
    ~IDialogWidget() override;

    // Set by the main window before updateDialog.
    bool m_isPrintIdle;
    bool m_isLpIn;
    bool m_isUdiskIn;

public slots:
    // Once, right after the dialog is made, with the data of the request.
    virtual void updateDialog(QVariant data) = 0;
    // A line written here asks LinkLog::eventLine() first: a board can send
    // the frames behind these events without end.
    virtual void serialEventHandle(int id, QVariant data);
    // The answer taken when the back button is pressed while the dialog is open.
    virtual int getBackType();

signals:
    void sendEvent(int type);
    void sendCmd(int cmd, QVariant data = QVariant(-1));
};

#endif
