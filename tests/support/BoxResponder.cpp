/*
 * Answers modal boxes from a timer started in the constructor, so it acts only while an event loop
 * runs, such as the box's own exec(). Each tick takes the active modal widget once and records its
 * class, labels and visible buttons as a Box. It then clicks the button named next in the queue,
 * or the default. Answers must be enqueued before their box opens, and boxes(), count() and
 * texts() read the record afterwards.
 */
#include "BoxResponder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>

#include <algorithm>

namespace {
const char kSeenProperty[] = "_boxResponderSeen";
constexpr int kPollMs = 5;
}

BoxResponder::BoxResponder(const QString &defaultButton)
    : m_default(defaultButton)
{
    connect(&m_timer, &QTimer::timeout, this, &BoxResponder::poll);
    m_timer.start(kPollMs);
}

BoxResponder::~BoxResponder() = default;

void BoxResponder::enqueue(const QString &buttonName)
{
    m_answers.enqueue(buttonName);
}

QStringList BoxResponder::texts() const
{
    QStringList list;
    for (const Box &box : m_boxes)
        list << box.text;
    return list;
}

void BoxResponder::poll()
{
    QWidget *w = QApplication::activeModalWidget();
    if (!w || !w->isVisible() || w->property(kSeenProperty).toBool())
        return;
    // Marked before answering, so a box that stays open after the click is not answered again on
    // the next tick.
    w->setProperty(kSeenProperty, true);

    Box box;
    box.className = QString::fromLatin1(w->metaObject()->className());
    // The first of the two labels found gives the title.
    for (const char *name : {"titleLabel", "promptLabel"}) {
        if (auto *label = w->findChild<QLabel *>(QLatin1String(name))) {
            box.title = label->text();
            break;
        }
    }
    if (auto *label = w->findChild<QLabel *>(QStringLiteral("msgLabel")))
        box.text = label->text();

    QList<QAbstractButton *> buttons = w->findChildren<QAbstractButton *>();
    buttons.erase(std::remove_if(buttons.begin(), buttons.end(),
                                 [](QAbstractButton *b) { return !b->isVisible(); }),
                  buttons.end());
    // Ordered by screen x so the recorded names run left to right as shown.
    std::sort(buttons.begin(), buttons.end(), [](QAbstractButton *a, QAbstractButton *b) {
        return a->mapToGlobal(QPoint()).x() < b->mapToGlobal(QPoint()).x();
    });
    for (QAbstractButton *b : buttons)
        box.buttons << b->objectName();

    if (m_beforeAnswer)
        m_beforeAnswer(w);
    // Each queued name is used once, in order.
    box.answeredWith = m_answers.isEmpty() ? m_default : m_answers.dequeue();
    m_boxes << box;

    for (QAbstractButton *b : buttons) {
        if (b->objectName() == box.answeredWith) {
            b->click();
            return;
        }
    }
    if (auto *dialog = qobject_cast<QDialog *>(w))
        dialog->reject();
    else
        w->close();
}
