/*
 * Sets a result record to its empty state, copies one record onto another field by field, and
 * compares two records. The constructor runs initModel, and it can be called again to blank a
 * record that is being reused. Assignment carries the curves and Ct along, while equality looks
 * only at the key, panel, identifiers, note, state, result, date and time, so two records with
 * different readings can still compare equal.
 */
#include "SampleInfoModel.h"

#include <algorithm>

SampleInfoModel::SampleInfoModel(QObject *parent) : QObject(parent)
{
    initModel();
}

void SampleInfoModel::initModel()
{
    m_key = QStringLiteral("");
    m_panelType = PanelNone;
    m_sampleId = QStringLiteral("");
    m_sbtId = QStringLiteral("");
    m_pieId = QStringLiteral("");
    m_patientId = QStringLiteral("");
    m_noteInfo = QStringLiteral("");
    m_isDone = 0;
    m_result = 0;
    m_date = QDate();
    m_time = QTime();
    // Both curve arrays are zeroed across all CurvePoints entries, so a blank record reads as flat
    // curves rather than leftover numbers.
    std::fill(std::begin(m_data), std::end(m_data), 0.0);
    m_ctValue = 0.0;
    std::fill(std::begin(m_proData), std::end(m_proData), 0.0);
}

SampleInfoModel &SampleInfoModel::operator=(const SampleInfoModel &other)
{
    m_key = other.m_key;
    m_panelType = other.m_panelType;
    m_sampleId = other.m_sampleId;
    m_sbtId = other.m_sbtId;
    m_pieId = other.m_pieId;
    m_patientId = other.m_patientId;
    m_noteInfo = other.m_noteInfo;
    m_isDone = other.m_isDone;
    m_result = other.m_result;
    m_date = other.m_date;
    m_time = other.m_time;
    // The fixed-size arrays are copied element by element; the QObject base is not assigned, so
    // the target keeps its own parent and object name.
    std::copy(std::begin(other.m_data), std::end(other.m_data), std::begin(m_data));
    m_ctValue = other.m_ctValue;
    std::copy(std::begin(other.m_proData), std::end(other.m_proData), std::begin(m_proData));
    return *this;
}

bool SampleInfoModel::operator==(const SampleInfoModel &other) const
{
    return m_key == other.m_key && m_panelType == other.m_panelType && m_sampleId == other.m_sampleId
           && m_sbtId == other.m_sbtId && m_pieId == other.m_pieId && m_patientId == other.m_patientId
           && m_noteInfo == other.m_noteInfo && m_isDone == other.m_isDone && m_result == other.m_result
           && m_date == other.m_date && m_time == other.m_time;
}
