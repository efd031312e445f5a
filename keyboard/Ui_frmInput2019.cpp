/*
 * Builds the input panel's widget tree into a given form. It stacks a top bar (typed-pinyin label,
 * horizontally scrolling candidate strip, arrow label) and three pages in one spacing-free
 * vertical layout: letter keys, number and symbol keys, and a vertically scrolling candidate grid.
 * setupUi() creates, parents and names each widget and stores it in the matching Ui_frmInput2019
 * pointer, then calls retranslateUi(), which sets the title and every caption. Which page is
 * visible is left to the caller. numberKeys() gives the number page's 26 keys in the order their
 * captions are assigned.
 */
#include "keyboard/Ui_frmInput2019.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

namespace {

const QSize kFormSize(593, 504);
const QRect kWidgetCnGeometry(0, 0, 461, 81);
const QRect kWidgetMoreGeometry(0, 0, 572, 81);
const int kLabPYMinWidth = 90;
const int kLanguageLabelMinWidth = 95;

// QSizePolicy's constructor takes no stretch factors, so they are set afterwards; for example
// policy(Ignored, Expanding, 2) gives a key twice the width share of a stretch-1 neighbour.
QSizePolicy policy(QSizePolicy::Policy h, QSizePolicy::Policy v, int hStretch = 0, int vStretch = 0)
{
    QSizePolicy p(h, v);
    p.setHorizontalStretch(hStretch);
    p.setVerticalStretch(vStretch);
    return p;
}

// A named page or row; vertStretch is its share of the parent's height, as the letter rows' 1, 2,
// 1 values show.
QWidget *makeRow(QWidget *parent, const char *name, QSizePolicy::Policy v, int vStretch)
{
    auto *w = new QWidget(parent);
    w->setObjectName(QLatin1String(name));
    w->setSizePolicy(policy(QSizePolicy::Preferred, v, 0, vStretch));
    return w;
}

// Keys ignore their size hint horizontally and expand vertically, so widths come only from stretch
// factors and a long caption never widens a key.
QPushButton *makeKey(QWidget *parent, const char *name, int hStretch = 0)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setSizePolicy(policy(QSizePolicy::Ignored, QSizePolicy::Expanding, hStretch));
    return b;
}

QLabel *makeLabel(QWidget *parent, const char *name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

// Constructing a layout on a parent widget installs it as that widget's layout. noMargins zeroes
// the content margins so keys reach the row's edges, while false keeps the style's default
// margins.
template <typename Layout>
Layout *makeLayout(QWidget *parent, const char *name, bool noMargins)
{
    auto *l = new Layout(parent);
    l->setObjectName(QLatin1String(name));
    if (noMargins)
        l->setContentsMargins(0, 0, 0, 0);
    return l;
}

// Both scroll bars are always off and the area never takes focus, so the content moves only when
// its scroll bars are driven from code. setWidgetResizable lets the inner widget follow the area's
// size.
QScrollArea *makeScrollArea(QWidget *parent, const char *name)
{
    auto *s = new QScrollArea(parent);
    s->setObjectName(QLatin1String(name));
    s->setFocusPolicy(Qt::NoFocus);
    s->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    s->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    s->setWidgetResizable(true);
    return s;
}

// Ui_frmInput2019 is not a QObject and has no tr() of its own, so this looks texts up under the
// form's context.
QString tr(const char *text)
{
    return QCoreApplication::translate("frmInput2019", text);
}

} // namespace

void Ui_frmInput2019::setupUi(QWidget *form)
{
    // A name the caller already gave the form is kept; only an unnamed form gets the default.
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("frmInput2019"));
    // Only the starting size; the panel's own geometry calls may change it later.
    form->resize(kFormSize);

    verticalLayout_2 = makeLayout<QVBoxLayout>(form, "verticalLayout_2", true);
    // Zero spacing lets the top bar sit directly on the visible page.
    verticalLayout_2->setSpacing(0);

    // Top bar: typed pinyin, candidate bar, expand arrow.
    widgetTop = makeRow(form, "widgetTop", QSizePolicy::Preferred, 0);
    horizontalLayout = makeLayout<QHBoxLayout>(widgetTop, "horizontalLayout", false);
    labPY = makeLabel(widgetTop, "labPY");
    labPY->setMinimumWidth(kLabPYMinWidth);
    horizontalLayout->addWidget(labPY);
    scrollAreaCn = makeScrollArea(widgetTop, "scrollAreaCn");
    // Created without a parent: setWidget() below hands it to the scroll area, and because the
    // area is resizable the 461 x 81 starting geometry is replaced.
    widgetCn = new QWidget();
    widgetCn->setObjectName(QStringLiteral("widgetCn"));
    widgetCn->setGeometry(kWidgetCnGeometry);
    horizontalLayout0 = makeLayout<QHBoxLayout>(widgetCn, "horizontalLayout0", true);
    // The candidate labels are added to this inner row later, and it has no spacing between them;
    // horizontalLayout0 only wraps it.
    layout = new QHBoxLayout();
    layout->setObjectName(QStringLiteral("layout"));
    layout->setSpacing(0);
    horizontalLayout0->addLayout(layout);
    scrollAreaCn->setWidget(widgetCn);
    horizontalLayout->addWidget(scrollAreaCn);
    labMore = makeLabel(widgetTop, "labMore");
    labMore->setAlignment(Qt::AlignCenter);
    horizontalLayout->addWidget(labMore);
    verticalLayout_2->addWidget(widgetTop);

    // Letter page: rows share the height 1 : 2 : 1.
    widgetLetter = makeRow(form, "widgetLetter", QSizePolicy::Expanding, 0);
    verticalLayout = makeLayout<QVBoxLayout>(widgetLetter, "verticalLayout", false);

    widgetLetter1 = makeRow(widgetLetter, "widgetLetter1", QSizePolicy::Preferred, 1);
    horizontalLayout1 = makeLayout<QHBoxLayout>(widgetLetter1, "horizontalLayout1", true);
    // Pointers to the fields let the loop store each new key in its member; the pointer array, the
    // name array and the bound of 10 must stay the same length and order.
    QPushButton **row1[] = {&btnq, &btnw, &btne, &btnr, &btnt, &btny, &btnu, &btni, &btno, &btnp};
    const char *row1Names[] = {"btnq", "btnw", "btne", "btnr", "btnt", "btny", "btnu", "btni", "btno", "btnp"};
    for (int i = 0; i < 10; ++i) {
        *row1[i] = makeKey(widgetLetter1, row1Names[i]);
        horizontalLayout1->addWidget(*row1[i]);
    }
    verticalLayout->addWidget(widgetLetter1);

    // Columns of 1, 2 x 9, 1 units: the middle row sits half a key in.
    widgetLetter2 = makeRow(widgetLetter, "widgetLetter2", QSizePolicy::Preferred, 2);
    gridLayout1 = makeLayout<QGridLayout>(widgetLetter2, "gridLayout1", true);
    lab1 = makeLabel(widgetLetter2, "lab1");
    // lab1 and lab2 are stretch-1 blanks at columns 0 and 10 around nine stretch-2 keys: 1 + 18 +
    // 1 = 20 units.
    lab1->setSizePolicy(policy(QSizePolicy::Ignored, QSizePolicy::Preferred, 1));
    gridLayout1->addWidget(lab1, 0, 0);
    QPushButton **row2[] = {&btna, &btns, &btnd, &btnf, &btng, &btnh, &btnj, &btnk, &btnl};
    const char *row2Names[] = {"btna", "btns", "btnd", "btnf", "btng", "btnh", "btnj", "btnk", "btnl"};
    for (int i = 0; i < 9; ++i) {
        *row2[i] = makeKey(widgetLetter2, row2Names[i], 2);
        gridLayout1->addWidget(*row2[i], 0, i + 1);
    }
    lab2 = makeLabel(widgetLetter2, "lab2");
    lab2->setSizePolicy(policy(QSizePolicy::Ignored, QSizePolicy::Preferred, 1));
    gridLayout1->addWidget(lab2, 0, 10);
    btnUpper = makeKey(widgetLetter2, "btnUpper");
    // Shift spans columns 0 and 1 and Delete spans 9 and 10, so z to m take columns 2 to 8 of the
    // same grid as the row above.
    gridLayout1->addWidget(btnUpper, 1, 0, 1, 2);
    QPushButton **row3[] = {&btnz, &btnx, &btnc, &btnv, &btnb, &btnn, &btnm};
    const char *row3Names[] = {"btnz", "btnx", "btnc", "btnv", "btnb", "btnn", "btnm"};
    for (int i = 0; i < 7; ++i) {
        *row3[i] = makeKey(widgetLetter2, row3Names[i]);
        // The offset of 2 starts z right after Shift's two columns.
        gridLayout1->addWidget(*row3[i], 1, i + 2);
    }
    btnDelete = makeKey(widgetLetter2, "btnDelete");
    gridLayout1->addWidget(btnDelete, 1, 9, 1, 2);
    verticalLayout->addWidget(widgetLetter2);

    widgetLetter3 = makeRow(widgetLetter, "widgetLetter3", QSizePolicy::Preferred, 1);
    horizontalLayout2 = makeLayout<QHBoxLayout>(widgetLetter3, "horizontalLayout2", true);
    // Bottom-row stretches 3, 3, 8, 3, 3 (123, language label, Space, Enter, Close) total 20, so
    // Space takes 8/20 of the width.
    btnNumber = makeKey(widgetLetter3, "btnNumber", 3);
    horizontalLayout2->addWidget(btnNumber);
    labType = makeLabel(widgetLetter3, "labType");
    labType->setSizePolicy(policy(QSizePolicy::Ignored, QSizePolicy::Expanding, 3));
    labType->setMinimumWidth(kLanguageLabelMinWidth);
    labType->setAlignment(Qt::AlignCenter);
    horizontalLayout2->addWidget(labType);
    btnSpace = makeKey(widgetLetter3, "btnSpace", 8);
    horizontalLayout2->addWidget(btnSpace);
    btnEnter = makeKey(widgetLetter3, "btnEnter", 3);
    horizontalLayout2->addWidget(btnEnter);
    btnClose = makeKey(widgetLetter3, "btnClose", 3);
    horizontalLayout2->addWidget(btnClose);
    verticalLayout->addWidget(widgetLetter3);
    verticalLayout_2->addWidget(widgetLetter);

    // Number page: digit grid half the height, two rows of a quarter each.
    widgetNumber = makeRow(form, "widgetNumber", QSizePolicy::Expanding, 0);
    verticalLayout2 = makeLayout<QVBoxLayout>(widgetNumber, "verticalLayout2", false);
    widgetNumber1 = makeRow(widgetNumber, "widgetNumber1", QSizePolicy::Preferred, 2);
    gridLayout2 = makeLayout<QGridLayout>(widgetNumber1, "gridLayout2", true);
    // Twenty keys fill a 2 x 10 grid by row i / 10 and column i % 10; for example btn12, at index
    // 12, lands in row 1, column 2.
    QPushButton **digits[] = {&btn1, &btn2, &btn3, &btn4, &btn5, &btn6, &btn7, &btn8, &btn9, &btn0,
                              &btn10, &btn11, &btn12, &btn13, &btn14, &btn15, &btn16, &btn17, &btn18, &btn19};
    const char *digitNames[] = {"btn1", "btn2", "btn3", "btn4", "btn5", "btn6", "btn7", "btn8", "btn9", "btn0",
                                "btn10", "btn11", "btn12", "btn13", "btn14", "btn15", "btn16", "btn17", "btn18", "btn19"};
    for (int i = 0; i < 20; ++i) {
        *digits[i] = makeKey(widgetNumber1, digitNames[i]);
        gridLayout2->addWidget(*digits[i], i / 10, i % 10);
    }
    verticalLayout2->addWidget(widgetNumber1);

    widgetNumber2 = makeRow(widgetNumber, "widgetNumber2", QSizePolicy::Preferred, 1);
    horizontalLayout3 = makeLayout<QHBoxLayout>(widgetNumber2, "horizontalLayout3", true);
    // 7 + 6 x 5 + 7 = 44 units: the toggle and Delete get 7 each, and each of the six keys gets 5.
    btnNumber2 = makeKey(widgetNumber2, "btnNumber2", 7);
    horizontalLayout3->addWidget(btnNumber2);
    QPushButton **punct[] = {&btn20, &btn21, &btn22, &btn23, &btn24, &btn25};
    const char *punctNames[] = {"btn20", "btn21", "btn22", "btn23", "btn24", "btn25"};
    for (int i = 0; i < 6; ++i) {
        *punct[i] = makeKey(widgetNumber2, punctNames[i], 5);
        horizontalLayout3->addWidget(*punct[i]);
    }
    btnDelete2 = makeKey(widgetNumber2, "btnDelete2", 7);
    horizontalLayout3->addWidget(btnDelete2);
    verticalLayout2->addWidget(widgetNumber2);

    widgetNumber3 = makeRow(widgetNumber, "widgetNumber3", QSizePolicy::Preferred, 1);
    horizontalLayout4 = makeLayout<QHBoxLayout>(widgetNumber3, "horizontalLayout4", true);
    labType2 = makeLabel(widgetNumber3, "labType2");
    labType2->setSizePolicy(policy(QSizePolicy::Ignored, QSizePolicy::Expanding, 3));
    labType2->setMinimumWidth(kLanguageLabelMinWidth);
    labType2->setAlignment(Qt::AlignCenter);
    horizontalLayout4->addWidget(labType2);
    // 3 + 11 + 3 + 3 = 20 units, the same total as the letter page's bottom row; Space grows by 3
    // to cover the missing 123 key.
    btnSpace2 = makeKey(widgetNumber3, "btnSpace2", 11);
    horizontalLayout4->addWidget(btnSpace2);
    btnEnter2 = makeKey(widgetNumber3, "btnEnter2", 3);
    horizontalLayout4->addWidget(btnEnter2);
    btnClose2 = makeKey(widgetNumber3, "btnClose2", 3);
    horizontalLayout4->addWidget(btnClose2);
    verticalLayout2->addWidget(widgetNumber3);
    verticalLayout_2->addWidget(widgetNumber);

    // Candidate grid page.
    widgetChinese = makeRow(form, "widgetChinese", QSizePolicy::Expanding, 0);
    verticalLayout_3 = makeLayout<QVBoxLayout>(widgetChinese, "verticalLayout_3", false);
    scrollAreaMore = makeScrollArea(widgetChinese, "scrollAreaMore");
    // Parentless for the same reason as widgetCn: setWidget() below takes it.
    widgetMore = new QWidget();
    widgetMore->setObjectName(QStringLiteral("widgetMore"));
    widgetMore->setGeometry(kWidgetMoreGeometry);
    verticalLayout_4 = makeLayout<QVBoxLayout>(widgetMore, "verticalLayout_4", true);
    verticalLayout_4->setSpacing(0);
    gridLayout = new QGridLayout();
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    verticalLayout_4->addLayout(gridLayout);
    scrollAreaMore->setWidget(widgetMore);
    verticalLayout_3->addWidget(scrollAreaMore);
    verticalLayout_2->addWidget(widgetChinese);

    // setupUi() sets no caption itself, so every key shows text only after this call.
    retranslateUi(form);
}

void Ui_frmInput2019::retranslateUi(QWidget *form)
{
    form->setWindowTitle(QCoreApplication::translate("frmInput2019", "Form"));

// K() only marks literals for the translation extractor and yields the literal unchanged; the
// lookup happens in tr() at each setText.
#define K(text) QT_TRANSLATE_NOOP("frmInput2019", text)
    // The order must match letterKeys below, q to p, a to l, z to m, 26 in all, because the loop
    // pairs them by index.
    static const char *const letters[] = {
        K("q"), K("w"), K("e"), K("r"), K("t"), K("y"), K("u"), K("i"), K("o"), K("p"),
        K("a"), K("s"), K("d"), K("f"), K("g"), K("h"), K("j"), K("k"), K("l"),
        K("z"), K("x"), K("c"), K("v"), K("b"), K("n"), K("m")};
    QPushButton *letterKeys[] = {btnq, btnw, btne, btnr, btnt, btny, btnu, btni, btno, btnp,
                                 btna, btns, btnd, btnf, btng, btnh, btnj, btnk, btnl,
                                 btnz, btnx, btnc, btnv, btnb, btnn, btnm};
    for (int i = 0; i < 26; ++i)
        letterKeys[i]->setText(tr(letters[i]));
    btnNumber->setText(tr(K("123")));
    // Spelled out: lupdate does not expand K(), nor a marker nested in tr().
    static const char *const space = QT_TRANSLATE_NOOP("frmInput2019", "空格");
    btnSpace->setText(tr(space));
    btnSpace2->setText(tr(space));
    btnNumber2->setText(tr(K("#+=")));
    // These keys carry icons, so their captions are blanked.
    for (QPushButton *b : {btnUpper, btnDelete, btnEnter, btnClose, btnDelete2, btnEnter2, btnClose2})
        b->setText(QString());

    // Digits as they are; everything else through the translation.
    const QList<QPushButton *> keys = numberKeys();
    // (i + 1) % 10 gives 1 to 9 and then 0 at i = 9, matching btn0's place in numberKeys().
    for (int i = 0; i < 10; ++i)
        keys[i]->setText(QString::number((i + 1) % 10));
    // In a button caption a single & marks a mnemonic, so "&&" is what shows one ampersand.
    static const char *const others[] = {K("-"), K("/"), K(":"), K(";"), K("("), K(")"), K("$"), K("&&"),
                                         K("@"), K("\""), K("."), K(","), K("?"), K("!"), K("'"), K("_")};
#undef K
    // Slots 10 to 25 of numberKeys(): the 16 captions cover btn10 to btn19 and then btn20 to
    // btn25.
    for (int i = 0; i < 16; ++i)
        keys[10 + i]->setText(tr(others[i]));

    // These labels start empty; the panel fills them at run time.
    for (QLabel *l : {labPY, labMore, lab1, lab2, labType, labType2})
        l->setText(QString());
}

// Builds a new list on each call. By setupUi()'s placement, entries 0 to 19 are the 2 x 10 grid
// and 20 to 25 sit between btnNumber2 and btnDelete2 in widgetNumber2.
QList<QPushButton *> Ui_frmInput2019::numberKeys() const
{
    return {btn1, btn2, btn3, btn4, btn5, btn6, btn7, btn8, btn9, btn0,
            btn10, btn11, btn12, btn13, btn14, btn15, btn16, btn17, btn18, btn19,
            btn20, btn21, btn22, btn23, btn24, btn25};
}
