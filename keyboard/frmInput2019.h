#ifndef FRMINPUT2019_H
#define FRMINPUT2019_H

#include "keyboard/GooglePinYin.h"

#include <QIcon>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <atomic>

class QLabel;
class QPropertyAnimation;
class Ui_frmInput2019;

// The on-screen keyboard: one panel for the whole program that follows the
// keyboard focus, shows itself beside the focused text editor and types into
// it with synthetic key presses. Screens steer it only through dynamic
// properties of their editors ("noinput", "flag", "upper", "enterhide").
class frmInput2019 : public QWidget
{
    Q_OBJECT

public:
    static frmInput2019 *Instance();
    // Deletes the panel so that the next Instance() builds a fresh one.
    static void resetForTest();

    ~frmInput2019() override;

    // Re-applies the form's texts after a language change.
    void reTranslateUI();

    QString getInputType() const { return inputType; }
    QString getStyleName() const { return styleName; }
    QString getIconColor() const { return iconColor; }
    QWidget *getCurrentEditor() const { return currentEditor; }

    void setVisible(bool visible) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

signals:
    void receiveValue(QString value);

public slots:
    void initForm();
    void init();
    void btnClicked();
    void focusChanged(QWidget *oldWidget, QWidget *nowWidget);
    void movePosition();
    void selectChinese();
    void showChinese();
    void clearChinese();
    void readChinese();
    void saveChinese(QString value);
    void insertValue(QString value);
    void clearValue();
    void deleteValue();
    void showPanel();
    void hidePanel();
    void setFontInfo(QString fontName, int btnFontSize, int labFontSize);
    void setIconSize(int iconWidth, int iconHeight);
    void setSpacing(int spacing);
    void setTopHeight(int topHeight);
    void setOnlyControl(bool onlyControl);
    void setAutoHide(bool autoHide);
    void setColumnCount(int columnCount);
    void setMaxCount(int maxCount);
    void setDbPath(QString dbPath);
    void setPosition(QString position);
    void setInputType(QString inputType);
    void setUpper(bool isUpper);
    void setNumber(bool isNumber);
    void setStyleName(QString styleName);
    void setColor(QString mainBackgroundColor, QString mainTextColor, QString btnBackgroundColor,
                  QString btnHoveColor, QString btnHoveTextColor, QString labHoveColor,
                  QString labHoveTextColor);

private:
    explicit frmInput2019(QWidget *parent = nullptr);

    QIcon icon(const QString &name) const;
    QString languageLabelText() const;
    bool gridPageOpen() const;
    void showLetterPage();
    void scrollCandidatesHome();
    void enterKey();
    void giveActivationBack();
    bool filterCandidateArea(QObject *watched, QEvent *event);
    bool filterCandidateLabel(QLabel *label, QEvent *event);
    int candidateLabelCount() const;

    Ui_frmInput2019 *form;
    bool upperCase = false;
    bool symbolPage = false;
    bool onlyControl = false;
    bool autoHide = false;
    int columnCount = 0;
    int maxCount = 0;
    QString dbPath;
    QString position;
    QString inputType;
    QString styleName;
    QString iconColor;
    // Tracks the focus widget; guarded because a screen may delete its editors.
    QPointer<QWidget> currentEditor;
    QList<QLabel *> labCnList;
    QList<QLabel *> labMoreList;
    QStringList candidates;
    GooglePinYin pinyinAdapter;
    QString mainTextColor;
    QString btnHoveColor;
    QString pressedText;
    QPropertyAnimation *animationCn = nullptr;
    QPropertyAnimation *animationMore = nullptr;
    QStringList selectPinyins;
    QStringList selectPhrases;
    QStringList userPinyins;
    QStringList userPhrases;
    bool initialised = false;
    // The built-in colours wait for the first show: the program picks its own
    // right after building the panel, and styling every key twice costs most
    // of the start-up.
    bool defaultColours = false;
    QString pendingSheet;

    static std::atomic<frmInput2019 *> self;
};

#endif
