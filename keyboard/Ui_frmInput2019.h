/*
 * Declares the holder of every widget and layout pointer the input panel uses, grouped by where
 * setupUi() places them: top bar, letter page, number page, candidate grid. Each pointer is
 * nullptr until setupUi() runs. The objects it points to belong to the Qt parent tree, so deleting
 * the holder does not delete them.
 */
#ifndef UI_FRMINPUT2019_H
#define UI_FRMINPUT2019_H

#include <QList>

// Only pointers are held, so forward declarations keep Qt widget headers out of every includer.
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class QWidget;

// The input panel's widget tree, written by hand in the shape of a generated
// form: pointers to every widget, setupUi() builds them, retranslateUi()
// gives them their texts.
class Ui_frmInput2019
{
public:
    // The form's own layout, holding the top bar and the three pages in order.
    QVBoxLayout *verticalLayout_2 = nullptr;
    QWidget *widgetTop = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QLabel *labPY = nullptr;
    QScrollArea *scrollAreaCn = nullptr;
    QWidget *widgetCn = nullptr;
    QHBoxLayout *horizontalLayout0 = nullptr;
    // Receives the candidate labels; horizontalLayout0 exists only to wrap it inside widgetCn.
    QHBoxLayout *layout = nullptr;
    QLabel *labMore = nullptr;

    QWidget *widgetLetter = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QWidget *widgetLetter1 = nullptr;
    QHBoxLayout *horizontalLayout1 = nullptr;
    // Letter keys by caption; setupUi() and retranslateUi() both list them q to p, a to l, z to m.
    QPushButton *btnq = nullptr, *btnw = nullptr, *btne = nullptr, *btnr = nullptr, *btnt = nullptr;
    QPushButton *btny = nullptr, *btnu = nullptr, *btni = nullptr, *btno = nullptr, *btnp = nullptr;
    QWidget *widgetLetter2 = nullptr;
    QGridLayout *gridLayout1 = nullptr;
    QLabel *lab1 = nullptr;
    QPushButton *btna = nullptr, *btns = nullptr, *btnd = nullptr, *btnf = nullptr, *btng = nullptr;
    QPushButton *btnh = nullptr, *btnj = nullptr, *btnk = nullptr, *btnl = nullptr;
    QLabel *lab2 = nullptr;
    QPushButton *btnUpper = nullptr;
    QPushButton *btnz = nullptr, *btnx = nullptr, *btnc = nullptr, *btnv = nullptr;
    QPushButton *btnb = nullptr, *btnn = nullptr, *btnm = nullptr;
    QPushButton *btnDelete = nullptr;
    QWidget *widgetLetter3 = nullptr;
    QHBoxLayout *horizontalLayout2 = nullptr;
    QPushButton *btnNumber = nullptr;
    QLabel *labType = nullptr;
    QPushButton *btnSpace = nullptr;
    QPushButton *btnEnter = nullptr;
    QPushButton *btnClose = nullptr;

    QWidget *widgetNumber = nullptr;
    QVBoxLayout *verticalLayout2 = nullptr;
    QWidget *widgetNumber1 = nullptr;
    QGridLayout *gridLayout2 = nullptr;
    // btn1 to btn9, btn0 and btn10 to btn19 form the number page's 2 x 10 grid.
    QPushButton *btn1 = nullptr, *btn2 = nullptr, *btn3 = nullptr, *btn4 = nullptr, *btn5 = nullptr;
    QPushButton *btn6 = nullptr, *btn7 = nullptr, *btn8 = nullptr, *btn9 = nullptr, *btn0 = nullptr;
    QPushButton *btn10 = nullptr, *btn11 = nullptr, *btn12 = nullptr, *btn13 = nullptr, *btn14 = nullptr;
    QPushButton *btn15 = nullptr, *btn16 = nullptr, *btn17 = nullptr, *btn18 = nullptr, *btn19 = nullptr;
    QWidget *widgetNumber2 = nullptr;
    QHBoxLayout *horizontalLayout3 = nullptr;
    QPushButton *btnNumber2 = nullptr;
    // These six sit between btnNumber2 and btnDelete2 in widgetNumber2.
    QPushButton *btn20 = nullptr, *btn21 = nullptr, *btn22 = nullptr, *btn23 = nullptr, *btn24 = nullptr, *btn25 = nullptr;
    QPushButton *btnDelete2 = nullptr;
    QWidget *widgetNumber3 = nullptr;
    QHBoxLayout *horizontalLayout4 = nullptr;
    QLabel *labType2 = nullptr;
    QPushButton *btnSpace2 = nullptr;
    QPushButton *btnEnter2 = nullptr;
    QPushButton *btnClose2 = nullptr;

    QWidget *widgetChinese = nullptr;
    QVBoxLayout *verticalLayout_3 = nullptr;
    QScrollArea *scrollAreaMore = nullptr;
    QWidget *widgetMore = nullptr;
    QVBoxLayout *verticalLayout_4 = nullptr;
    // Grid that receives the candidate labels inside widgetMore.
    QGridLayout *gridLayout = nullptr;

    // setupUi() must run first: retranslateUi() dereferences the key pointers without checks.
    void setupUi(QWidget *frmInput2019);
    void retranslateUi(QWidget *frmInput2019);

    // The 26 keys of the number page in caption order: the digit row, the
    // punctuation row, the six keys of the third row.
    QList<QPushButton *> numberKeys() const;
};

#endif
