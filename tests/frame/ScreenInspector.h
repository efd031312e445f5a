#ifndef SCREENINSPECTOR_H
#define SCREENINSPECTOR_H

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class QLineEdit;
class QRectF;
class QWidget;

// Looks at a shown widget tree as a user would read it: texts wider than
// their label, button, group box or combo box (any entry of it), or than the
// text area of their editor; texts shortened with an ellipsis past reading;
// visible widgets drawn over one another; texts drawn over other texts, over
// a shape in their own widget's picture or over a check box's indicator;
// texts running past the edge of what shows them or out of the shape drawn
// under them; checkable buttons whose text does not stand out; table
// headings smaller than their rows; rows half shown at the foot of a list;
// texts painted smaller than a readable size; and, in a translated
// interface, Chinese characters left on the screen. Every text the tree
// paints is caught on its way to the screen, so texts drawn by charts and
// item views are seen as well.
class ScreenInspector
{
public:
    static constexpr int kMinTextPixels = 8;

    struct Misfit
    {
        QString context;  // the widget's class (its translation context)
        QString text;
        int width;
        int needed;
    };

    explicit ScreenInspector(bool chineseAllowed);
    ~ScreenInspector();
    ScreenInspector(const ScreenInspector &) = delete;
    ScreenInspector &operator=(const ScreenInspector &) = delete;

    // Puts the widest value each shown editor accepts into it (a spin box's
    // limit, a full mask, the longest text its validator takes, the widest
    // date), without telling the screen; restoreEditors() puts the values back.
    void fillEditors(QWidget *top);
    void restoreEditors();

    // Texts under these widgets may be Chinese (the pinyin candidate page).
    void allowChineseUnder(QWidget *widget) { m_chineseAllowed << widget; }
    // Texts under these widgets may be shortened with an ellipsis (columns
    // meant to show only the start and end of an identifier), as long as a
    // number stays whole, a few characters stay and two cells of a column
    // that differ still look different.
    void allowElisionUnder(QWidget *widget) { m_elisionAllowed << widget; }

    // One line per problem; empty when the screen reads well.
    QStringList inspect(QWidget *top);
    // The texts that did not fit, for the translators' list.
    const QList<Misfit> &misfits() const { return m_misfits; }

    static bool hasChinese(const QString &text);

private:
    void checkFit(QWidget *w, QStringList &problems);
    void checkEditorFit(QLineEdit *edit, QStringList &problems);
    void checkElided(QWidget *top, const QString &text, const QRectF &box, QStringList &problems);
    void checkOverlaps(QWidget *parent, QStringList &problems);
    void checkPaintedTexts(QWidget *top, QStringList &problems);
    void misfit(QWidget *w, const QString &text, int width, int needed, QStringList &problems);

    QWidget *m_top = nullptr;
    bool m_chineseForbidden;
    QList<QPointer<QWidget>> m_chineseAllowed;
    QList<QPointer<QWidget>> m_elisionAllowed;
    QList<Misfit> m_misfits;
    QList<std::function<void()>> m_restore;
    // Elided texts seen so far in a view column, with the text each stands for.
    QHash<QString, QString> m_elidedFrom;
};

// "ClassName#objectName" of a widget, for the reports.
QString describe(const QWidget *w);

#endif
