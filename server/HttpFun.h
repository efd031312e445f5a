#ifndef HTTPFUN_H
#define HTTPFUN_H

#include "server/HttpFunRes.h"
#include "server/HttpRequestType.h"

#include <QFile>
#include <QList>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QString>
#include <QVariant>

class QNetworkAccessManager;
class QTimer;
class SampleInfoAccess;
class SampleInfoModel;

namespace Json {
class Value;
}

// The instrument's client to a data server: JSON bodies by POST, the update
// package by GET, a 60 s time-out per attempt, at most four re-sends, reply
// checks and one result event per request. It lives in a thread of its own
// and is touched only there; requests come in through slot_sendHttpRequest
// and results leave through signal_sendHttpEvent, both queued.
//
// The request entry accepts every request and sends none: the system holds
// no server address. The machinery below is what a request starter uses:
// newHttpRequestRes, m_type, setUrl, setBody, then postRequest (or, for the
// package, prepareDownload and getRequest).
class HttpFun : public QObject
{
    Q_OBJECT

public:
    explicit HttpFun(QObject *parent = nullptr);
    ~HttpFun() override;

    static HttpFun *GetInstance();
    // Test hook: deletes the registered client.
    static void resetForTest();

    // Request records
    HttpFunRes *newHttpRequestRes();
    void setUrl(QString url, HttpFunRes *res);
    void setHeader(QNetworkRequest::KnownHeaders header, QString value, HttpFunRes *res);
    void setRawHeader(QByteArray name, QString value, HttpFunRes *res);
    void setBody(const QByteArray &body, HttpFunRes *res);
    void postRequest(HttpFunRes *res);
    void getRequest(HttpFunRes *res);
    // Opens "/app/update.tar" empty for a package of `totalBytes` bytes.
    bool prepareDownload(qint64 totalBytes);
    void deleteLaterNetReply(HttpFunRes *res);
    void deleteHttpRequestRes(HttpFunRes *res);
    void deleteAllTimelinessHttpRequestRes();
    HttpFunRes *findHttpRequestResByReply(QNetworkReply *reply);
    HttpFunRes *findHttpRequestResByTimer(QTimer *timer);
    const QList<HttpFunRes *> &requests() const { return m_HttpRequestList; }

    // Results and helpers
    void sendResultInfo(int code, HttpFunRes *res);
    QString getPrompString(int code);
    bool compareVer(QString bigVer, QString smallVer);
    QString getFileMd5(QString path);
    int MatchDownloadFileType(int type);

    // Request bodies
    QByteArray getSampleUploadBody(int start, int count);
    QByteArray getSingleSampleUploadBody(QVariant data);
    QByteArray getSampleDownloadBody(int start, int count, QString date);
    QByteArray getSampleInfoDownloadBody(QString date);
    QByteArray getPingBody();
    QByteArray getUpgradePackageInfoDownloadBody();
    QByteArray getClearServerSampleBody();
    QByteArray getUploadDeviceVersionBody();

    // Reply handlers; each returns 1.
    int uploadSampleDataParseDeal(QString text, HttpFunRes *res);
    int uploadSingleSampleDataParseDeal(QString text, HttpFunRes *res);
    int downloadSampleInfoDataParseDeal(QString text, HttpFunRes *res);
    int downloadSampleDataParseDeal(QString text, HttpFunRes *res);
    int pingDataParseDeal(QString text, HttpFunRes *res);
    int UpgradePackageInfoDownloadDataParseDeal(QString text, HttpFunRes *res);
    int clearServerSampleDataParseDeal(QString text, HttpFunRes *res);
    int uploadPartSampleDataParseDeal(QString text, HttpFunRes *res);
    int uploadDeviceVersionParseDeal(QString text, HttpFunRes *res);

    // The record a single-sample request carries: a pointer stored with
    // QVariant::fromValue, or its address as quintptr; null otherwise.
    static SampleInfoModel *sampleOf(const QVariant &data);

    // State of the paged requests, set by their starter before the first page.
    QNetworkAccessManager *m_pNetManager;
    SampleInfoAccess *m_pSampleAccess;
    int m_uploadPos = 0;
    int m_uploadTotal = 0;
    int m_downloadPos = 0;
    int m_downloadTotal = 0;
    QString m_downloadDate;
    QFile m_downloadFile;
    qint64 m_recvBytes = 0;
    qint64 m_totalBytes = 0;
    QString m_deviceSerial;

signals:
    void signal_sendHttpEvent(int type, QVariant data);
    void signal_sendRequestResult(int RequestType, QVariant data, QVariant res);

public slots:
    void slot_sendHttpRequest(int RequestType, QVariant data);
    void slot_RequestResultDeal(int RequestType, QVariant data, QVariant res);
    void slot_requestFinished();
    void slot_requestTimeout();
    void slot_getSeverErr(QNetworkReply::NetworkError err);
    void slot_getFileFinished();
    void slot_getFileReadyRead();

private:
    // A failed attempt: re-sent while re-sends remain, else reported with `code`.
    void retryRequest(int code, HttpFunRes *res);
    void restartDownloadFile();
    void startTimer(HttpFunRes *res);
    int handleReply(int type, const QString &text, HttpFunRes *res);
    bool confirmedEnvelope(int type, const Json::Value &top, HttpFunRes *res);
    void failReply(int code, const QString &result, HttpFunRes *res);
    void nextUploadPage(HttpFunRes *res);
    void storeDownloadedPage(const Json::Value &top, HttpFunRes *res);
    void offeredPackage(const Json::Value &top, HttpFunRes *res);
    void sampleCount(const Json::Value &top, HttpFunRes *res);
    void resend(HttpFunRes *res);

    QList<HttpFunRes *> m_HttpRequestList;

    static HttpFun *m_pInstance;
};

#endif
