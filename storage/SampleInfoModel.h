#ifndef SAMPLEINFOMODEL_H
#define SAMPLEINFOMODEL_H

#include "services/PanelType.h"

#include <QDate>
#include <QObject>
#include <QTime>

// One stored test result: one channel (hole) of one tube in one run, a row
// of SampleInfoTable.
class SampleInfoModel : public QObject
{
    Q_OBJECT

public:
    // Readings per curve: one per cycle.
    static constexpr int CurvePoints = 40;
    // The longest sample ID the sample entry takes; the query fields take no
    // longer a text, so a search never outgrows what a record can hold.
    static constexpr int IdMaxLength = 20;

    explicit SampleInfoModel(QObject *parent = nullptr);

    void initModel();
    // Copies every field, curves and Ct included.
    SampleInfoModel &operator=(const SampleInfoModel &other);
    // Compares the descriptive fields; curves and Ct are not compared.
    bool operator==(const SampleInfoModel &other) const;

    QString m_key;
    PanelType m_panelType;
    QString m_sampleId;
    QString m_sbtId;
    QString m_pieId;
    QString m_patientId;
    QString m_noteInfo;
    qint8 m_isDone;
    qint8 m_result;
    QDate m_date;
    QTime m_time;
    double m_data[CurvePoints];
    double m_ctValue;
    double m_proData[CurvePoints];
};

#endif
