#ifndef FAMHEXCROSSSET_H
#define FAMHEXCROSSSET_H

#include "frame/IFunWidget.h"

namespace Ui {
class FamHexCrossSet;
}
class QComboBox;
class SampleInfoAccess;

// Crosstalk and gain coefficients of the 16 holes, the analysis mode, and
// the gain calibration from a stored run. Every value lives in the settings;
// the screen shows and stores them.
class FamHexCrossSet : public IFunWidget
{
    Q_OBJECT

public:
    static FamHexCrossSet *GetInstance();
    static void resetForTest();
    ~FamHexCrossSet() override;

    void initWidget() override;
    void updateWidget(QVariant data) override;
    bool isQuit(bool back) override;
    QString getNameStr() override;

private slots:
    void on_toolButton_2_clicked();
    void LedCrossUpdate();
    void LedAmplificationUpdate();
    void on_comboBox_2_currentIndexChanged(int index);
    void on_comboBox_3_activated(int index);
    void on_toolButton_3_clicked();
    void on_toolButton_4_clicked();
    void on_toolButton_5_clicked();
    void on_comboBox_4_activated(int index);
    void on_comboBox_5_activated(int index);
    void on_toolButton_6_clicked();
    void on_calculationBtn_clicked();
    void on_saveModeBtn_clicked();
    void on_toolButton_7_clicked();

private:
    explicit FamHexCrossSet(QWidget *parent = nullptr);
    static int holeOf(const QComboBox *list);
    void fillHoles(QComboBox *list, const char *dye, int firstHole);
    void fillRuns();

    Ui::FamHexCrossSet *ui;
    SampleInfoAccess *m_sampleInfoAccess;

    static FamHexCrossSet *m_pInstance;
};

#endif
