#ifndef SAMPLEEDITDLG_H
#define SAMPLEEDITDLG_H

#include "frame/IDialogWidget.h"

class QButtonGroup;
class QWidget;
class SampleInfoModel;

namespace Ui {
class SampleEditDlg;
}

// Gives one tube its sample ID and test panel. Edits the tube's record in
// place, keeps the multi-tube panels off the tubes they cannot spread from,
// checks the reagent stock against the reservations of the loaded samples
// and books, moves or drops the tube's reservation.
class SampleEditDlg : public IDialogWidget
{
    Q_OBJECT

public:
    static constexpr int kPages = 7;

    explicit SampleEditDlg(QWidget *parent = nullptr);
    ~SampleEditDlg() override;

    void updateDialog(QVariant data) override;

    // The panel the form has selected (for tests and callers).
    int selectedPanel() const;

protected:
    bool eventFilter(QObject *obj, QEvent *event) override;

private slots:
    void on_btnSave_clicked();
    void on_btnCancel_clicked();
    void on_btnClear_clicked();
    void on_item_page1_clicked();
    void on_item_page2_clicked();
    void on_item_page3_clicked();
    void on_item_page4_clicked();
    void on_item_page5_clicked();
    void on_item_page6_clicked();
    void on_item_page7_clicked();

private:
    void buildItemPages();
    void showPage(int page);
    void selectItem(int panel);
    void getModelData(SampleInfoModel *record);
    int notice(const char *text);
    int question(const char *text);
    QWidget *pageButton(int page) const;
    QWidget *contentWidget(int page) const;
    static QString panelCode(int panel);

    QButtonGroup *m_itemGroup;
    Ui::SampleEditDlg *ui;
    SampleInfoModel *m_pSampleInfo = nullptr;
    char m_location = 0;
    // Drag scrolling of a page's content.
    qint64 m_lastY = 0;
    qint64 m_curY = 0;
    qint64 m_deltaY = 0;
    bool m_moveDown = false;
};

#endif
