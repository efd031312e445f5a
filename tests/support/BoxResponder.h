#ifndef BOXRESPONDER_H
#define BOXRESPONDER_H

#include <QList>
#include <QObject>
#include <QQueue>
#include <QStringList>
#include <QTimer>

#include <functional>

// Answers the modal boxes that code under test opens, so that no test waits
// for a person. Every box that becomes the active modal widget is recorded
// and answered by clicking the child button named next in the queue (the
// default when the queue is empty); a box without that button is rejected.
class BoxResponder : public QObject
{
    Q_OBJECT

public:
    struct Box
    {
        QString className;
        QString title;           // "titleLabel" or "promptLabel"
        QString text;            // "msgLabel"
        QStringList buttons;     // object names of the visible buttons, left to right
        QString answeredWith;
    };

    explicit BoxResponder(const QString &defaultButton = QStringLiteral("yesBtn"));
    ~BoxResponder() override;

    void enqueue(const QString &buttonName);
    // Runs with each box before it is answered (to act while it is open).
    void setBeforeAnswer(std::function<void(QWidget *box)> hook) { m_beforeAnswer = std::move(hook); }
    QList<Box> boxes() const { return m_boxes; }
    int count() const { return m_boxes.size(); }
    QStringList texts() const;

private:
    void poll();

    QTimer m_timer;
    QQueue<QString> m_answers;
    QString m_default;
    QList<Box> m_boxes;
    std::function<void(QWidget *)> m_beforeAnswer;
};

#endif
