/*
 * Runs the instrument's client for the data server: each request is a record holding its request,
 * JSON body, reply and a timer, kept in m_HttpRequestList and found again through the reply or
 * timer that signals. POST replies go from slot_requestFinished, through the directly connected
 * signal_sendRequestResult, to slot_RequestResultDeal and then to a per-type handler, which checks
 * the reply against its ReplyRule and then pages on, stores or ends. The package download streams
 * its GET reply into m_downloadFile instead. Every failure goes through retryRequest, and every
 * end goes through sendResultInfo, which deletes the record and emits signal_sendHttpEvent with a
 * code and a prompt text.
 */
#include "server/HttpFun.h"

#include "platform/Clock.h"
#include "platform/CommandRunner.h"
#include "platform/SysRoot.h"
#include "server/ServerJson.h"
#include "server/UpgradeInfo.h"
#include "server/VersionNumber.h"
#include "services/Common.h"
#include "storage/SampleInfoAccess.h"
#include "storage/SampleInfoModel.h"

#include <QCoreApplication>
#include <QDebug>
#include <QNetworkAccessManager>
#include <QThread>
#include <QTimer>

#include <exception>
#include <vector>

namespace {

// Each request's timer runs this long and is restarted for every download chunk, so for a download
// it measures silence rather than total time.
const int kRequestTimeoutMs = 60000;
// retryRequest resends a record until its m_retryCount reaches this value; the next failure after
// that ends the request with its code.
const int kMaxResends = 4;
// nextUploadPage advances m_uploadPos by this many samples for each acknowledged page.
const int kUploadPageSize = 16;
// storeDownloadedPage advances m_downloadPos by this many samples for each stored page.
const int kDownloadPageSize = 20;
const int kPercent = 100;
// The downloaded package is written here, resolved through SysRoot::path, and removed whenever the
// download fails or does not verify.
const char kPackageFile[] = "/app/update.tar";
// Receives the raw sha1sum output each time getFileMd5 runs.
const char kDigestScratch[] = "/app/temp.txt";
// Sent in the package-info and device-version bodies; an offered package's project text must
// contain it.
const char kProject[] = "TQ48_KT";
// Logged by sendResultInfo when no record matches the signalling reply or timer.
const char kNoResource[] = "没有获取到http请求资源";
const char kContext[] = "HttpFun";
// Prefixed to every Append text, and returned on its own for a code with no entry.
const char kMessagePrefix[] = QT_TRANSLATE_NOOP("HttpFun", "网络错误:");
// Dropped with mid(1) before a version is valued, so "V1.2" is valued from "1.2".
const int kVersionLead = 1;  // the "V" before a version number

// ---------------------------------------------------------------- result texts

enum TextMode { Append, Alone };

// Maps an inclusive range of result codes to a prompt; Append puts the network-error prefix in
// front, and Alone shows the text by itself.
struct ResultText
{
    int first;
    int last;
    TextMode mode;
    const char *text;
    const char *logText;  // null: the text itself
};

// The numeric ranges follow the groups of QNetworkReply::NetworkError (1–99 connection, 101–199
// proxy, 201–299 content, 301–399 protocol), so a Qt error code passed straight through gets a
// prompt. resultTextOf takes the first entry whose range holds a code, so an earlier range wins
// over a later named code.
const ResultText kResultTexts[] = {
    {1, 7, Append, QT_TRANSLATE_NOOP("HttpFun", "服务器异常"), nullptr},
    {99, 99, Append, QT_TRANSLATE_NOOP("HttpFun", "未知错误"), nullptr},
    {101, 105, Append, QT_TRANSLATE_NOOP("HttpFun", "代理错误"), nullptr},
    {199, 199, Append, QT_TRANSLATE_NOOP("HttpFun", "代理错误"), nullptr},
    {201, 205, Append, QT_TRANSLATE_NOOP("HttpFun", "报文数据错误"), "内容错误"},
    {299, 299, Append, QT_TRANSLATE_NOOP("HttpFun", "报文数据错误"), "内容错误"},
    {301, 302, Append, QT_TRANSLATE_NOOP("HttpFun", "协议错误"), nullptr},
    {399, 399, Append, QT_TRANSLATE_NOOP("HttpFun", "协议错误"), nullptr},
    {serverParseCmdErr, serverParseCmdErr, Append, QT_TRANSLATE_NOOP("HttpFun", "服务器无法识别请求命令"), nullptr},
    {serverRecvDataLenErr, serverRecvDataLenErr, Append, QT_TRANSLATE_NOOP("HttpFun", "服务器校验数据长度失败"), nullptr},
    {serverClearDataErr, serverClearDataErr, Append, QT_TRANSLATE_NOOP("HttpFun", "清除服务器数据失败"), nullptr},
    {clientParseDataErr, clientParseDataErr, Append, QT_TRANSLATE_NOOP("HttpFun", "仪器解压jason数据失败"), nullptr},
    {clientRecvDataErr, clientRecvDataErr, Append, QT_TRANSLATE_NOOP("HttpFun", "仪器接受到错误的返回结果"), nullptr},
    {clientRecvDataLenErr, clientRecvDataLenErr, Append, QT_TRANSLATE_NOOP("HttpFun", "仪器校验数据长度失败"), nullptr},
    {clientRequestTimeout, clientRequestTimeout, Append, QT_TRANSLATE_NOOP("HttpFun", "仪器请求服务器超时"), nullptr},
    {clientDownloadRetry, clientDownloadRetry, Append, QT_TRANSLATE_NOOP("HttpFun", "下载出错，正在重试..."), nullptr},
    {clientDownloadFileLenErr, clientDownloadFileLenErr, Append, QT_TRANSLATE_NOOP("HttpFun", "校验下载文件长度错误"), nullptr},
    {clientDownloadFileMd5Err, clientDownloadFileMd5Err, Append, QT_TRANSLATE_NOOP("HttpFun", "下载文件校验Md5错误"), nullptr},
    {serverNoVersionUpdate, serverNoVersionUpdate, Append, QT_TRANSLATE_NOOP("HttpFun", "不存在版本更新"), nullptr},
    {serverNoMatchData, serverNoMatchData, Alone, QT_TRANSLATE_NOOP("HttpFun", "服务器没有匹配到数据"), nullptr},
    {dbNoMatchData, dbNoMatchData, Alone, QT_TRANSLATE_NOOP("HttpFun", "数据库没有匹配到数据"), nullptr},
    {softwareIsNewest, softwareIsNewest, Alone, QT_TRANSLATE_NOOP("HttpFun", "软件是最新版本！"), nullptr},
    {uplaodDeviceVerErr, uplaodDeviceVerErr, Append, QT_TRANSLATE_NOOP("HttpFun", "上传仪器软件版本失败！"), nullptr},
};

// Linear search in table order; returns null for a code in no range, such as 0 or 150, and
// getPrompString then returns the prefix alone.
const ResultText *resultTextOf(int code)
{
    for (const ResultText &entry : kResultTexts) {
        if (code >= entry.first && code <= entry.last)
            return &entry;
    }
    return nullptr;
}

// Names under which reply failures are logged; other codes log nothing.
struct FailureName
{
    int code;
    const char *name;
};

// Only failReply consults this table, and only to choose a log line.
const FailureName kFailureNames[] = {
    {serverParseCmdErr, "serverParseCmdErr"},       {serverRecvDataLenErr, "serverRecvDataLenErr"},
    {serverClearDataErr, "serverClearDataErr"},     {clientParseDataErr, "clientParseDataErr"},
    {clientRecvDataErr, "clientRecvDataErr"},       {uplaodDeviceVerErr, "uplaodDeviceVerErr"},
};

// Returns null for any code not listed, and failReply then retries without logging.
const char *failureNameOf(int code)
{
    for (const FailureName &entry : kFailureNames) {
        if (entry.code == code)
            return entry.name;
    }
    return nullptr;
}

// ---------------------------------------------------------------- reply rules

// A contents test: the member's text must contain `word`; a null word stands
// for the serial the client holds.
struct Containment
{
    const char *member;
    const char *word;
};

using Handler = int (HttpFun::*)(QString, HttpFunRes *);

// Describes what handleReply and confirmedEnvelope demand of one request type's reply, and which
// code each kind of rejection carries.
struct ReplyRule
{
    int type;
    const char *requestName;  // logged when the reply is handed over
    const char *handlerName;
    // slot_RequestResultDeal calls this member on the record; each such handler passes its own
    // type back into handleReply.
    Handler handler;
    std::vector<const char *> strings;  // present and JSON strings
    std::vector<const char *> present;  // present, of any type
    // Tested in order after the presence checks; the first test that fails ends the check with
    // notConfirmed.
    std::vector<Containment> confirmation;
    // Code handed to failReply when a confirmation test fails, for example serverRecvDataLenErr
    // for a ping whose device_serial lacks this device's serial.
    int notConfirmed;
    int unreadable;  // outcome of a reply the JSON reader rejects; 0 reports success
};

const std::vector<ReplyRule> &replyRules()
{
    // Function-local static, built once on first use and shared by every later lookup.
    static const std::vector<ReplyRule> rules = {
        {Http_sampleUpload, "Http_sampleUpload", "uploadSampleDataParseDeal", &HttpFun::uploadSampleDataParseDeal,
         {"ack", "data_type", "result", "device_serial", "count"}, {},
         {{"ack", "upload_data"}, {"data_type", "sample"}, {"result", "success"}, {"device_serial", nullptr}},
         serverRecvDataLenErr, clientParseDataErr},
        {Cmd_singleSampleUpload, "Cmd_singleSampleUpload", "uploadSingleSampleDataParseDeal",
         &HttpFun::uploadSingleSampleDataParseDeal, {"ack", "data_type", "result", "device_serial", "count"}, {},
         {{"ack", "upload_data"}, {"data_type", "sample"}, {"result", "success"}, {"device_serial", nullptr}},
         serverRecvDataLenErr, clientParseDataErr},
        {Cmd_partSampleUpload, "Cmd_partSampleUpload", "uploadPartSampleDataParseDeal",
         &HttpFun::uploadPartSampleDataParseDeal, {"ack", "data_type", "result", "device_serial", "count"}, {},
         {{"ack", "upload_data"}, {"data_type", "sample"}, {"result", "success"}, {"device_serial", nullptr}},
         serverRecvDataLenErr, clientParseDataErr},
        {Cmd_sampleInfoDownload, "Cmd_sampleInfoDownload", "downloadSampleInfoDataParseDeal",
         &HttpFun::downloadSampleInfoDataParseDeal, {"ack", "device_serial", "data_type"}, {"sample_info"},
         {{"ack", "download_data"}, {"device_serial", nullptr}, {"data_type", "sample_info"}}, serverRecvDataLenErr,
         clientParseDataErr},
        {Http_sampleDownload, "Http_sampleDownload", "downloadSampleDataParseDeal",
         &HttpFun::downloadSampleDataParseDeal, {"ack", "data_type", "device_serial"}, {"sample"},
         {{"ack", "download_data"}, {"data_type", "sample"}, {"device_serial", nullptr}}, clientRecvDataErr,
         clientParseDataErr},
        {Http_pingServer, "Http_pingServer", "pingDataParseDeal", &HttpFun::pingDataParseDeal,
         {"ack", "device_serial"}, {}, {{"ack", "ping"}, {"device_serial", nullptr}}, serverRecvDataLenErr,
         HTTP_SUCCESS},
        {Cmd_getUpgradePackageInfo, "Cmd_getUpgradePackageInfo", "UpgradePackageInfoDownloadDataParseDeal",
         &HttpFun::UpgradePackageInfoDownloadDataParseDeal, {"ack", "data_type", "device_serial"},
         {"upgrade_package_info"},
         {{"ack", "download_data"}, {"data_type", "upgrade_package_info"}, {"device_serial", nullptr}},
         clientRecvDataErr, serverNoVersionUpdate},
        {Cmd_clearServerSample, "Cmd_clearServerSample", "clearServerSampleDataParseDeal",
         &HttpFun::clearServerSampleDataParseDeal, {"ack", "device_serial", "data_type", "result"}, {},
         {{"ack", "clear_data"}, {"device_serial", nullptr}, {"data_type", "sample"}, {"result", "success"}},
         serverClearDataErr, clientParseDataErr},
        {Cmd_deviceVersion, "Cmd_deviceVersion", "uploadDeviceVersionParseDeal",
         &HttpFun::uploadDeviceVersionParseDeal, {"ack", "data_type", "device_serial", "result"}, {},
         {{"ack", "upload_data"}, {"device_serial", nullptr}, {"data_type", "device_info"}, {"result", "success"}},
         uplaodDeviceVerErr, HTTP_SUCCESS},
    };
    return rules;
}

// Returns null for a type with no rule; slot_RequestResultDeal then drops the reply, and the
// record stays listed.
const ReplyRule *replyRuleOf(int type)
{
    for (const ReplyRule &rule : replyRules()) {
        if (rule.type == type)
            return &rule;
    }
    return nullptr;
}

// The members of an offered package, in the order they are stored.
const char *const kPackageMembers[] = {"version",   "md5",         "project",     "property",
                                       "file_path", "file_size",   "upload_time", "create_user_id"};

// The database connection belongs to the GUI thread: work on it runs there,
// with this thread waiting for it.
template <class Work>
void onDatabaseThread(Work work)
{
    // With no application object, or when already on its thread, the work runs inline. Otherwise
    // BlockingQueuedConnection holds this thread until the GUI event loop has run it, so the
    // captured references stay valid for the whole call.
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread())
        work();
    else
        QMetaObject::invokeMethod(app, work, Qt::BlockingQueuedConnection);
}

// Stores the samples of a page in order, skipping keys already stored;
// 0, or the failure code of the first unusable element.
int storeSamples(const Json::Value &samples)
{
    // Each element is checked with hasSampleMembers, then its key is read, and only an unseen key
    // is read fully and inserted. One model object is reused for every element.
    SampleInfoAccess access;
    SampleInfoModel model;
    for (Json::ArrayIndex i = 0; i < samples.size(); ++i) {
        const Json::Value &element = samples[i];
        // Elements stored before a bad one remain stored: with three elements and a bad second
        // one, the first is kept, the third is never looked at, and clientParseDataErr comes back.
        if (!ServerJson::hasSampleMembers(element))
            return clientParseDataErr;
        model.m_key = ServerJson::latin1(element, "data_key");
        // Skipping known keys lets a retried page be stored again without duplicating samples
        // saved on the earlier attempt.
        if (access.exist(model.m_key))
            continue;
        if (!ServerJson::readSample(element, model))
            return clientParseDataErr;
        access.insertModel(&model);
    }
    return HTTP_SUCCESS;
}

QString nowText()
{
    // Used both for an upload's data_time and for every sample object in the same body.
    return ServerJson::timeText(Clock::now());
}

} // namespace

HttpFun *HttpFun::m_pInstance = nullptr;

HttpFun::HttpFun(QObject *parent)
    : QObject(parent)
    , m_pNetManager(nullptr)
    , m_pSampleAccess(nullptr)
{
    // The constructor registers itself, which is how GetInstance's bare new becomes the instance.
    m_pInstance = this;
    // Lets a record pointer travel inside a QVariant, as signal_sendRequestResult carries it.
    qRegisterMetaType<HttpFunRes *>("HttpFunRes *");
    // Made here, on the GUI thread, before the client is moved to its own.
    Common::GetInstance();
    m_pSampleAccess = new SampleInfoAccess(this);
    m_pNetManager = new QNetworkAccessManager(this);
    // Direct connection: the reply handler runs inside slot_requestFinished, before that slot
    // returns.
    connect(this, &HttpFun::signal_sendRequestResult, this, &HttpFun::slot_RequestResultDeal, Qt::DirectConnection);
}

HttpFun::~HttpFun()
{
    // deleteHttpRequestRes removes the record it is given, so the list shrinks on every pass and
    // the loop ends.
    while (!m_HttpRequestList.isEmpty())
        deleteHttpRequestRes(m_HttpRequestList.first());
    // Clears the static only when this object is the registered one, so deleting another instance
    // leaves the singleton pointer alone.
    if (m_pInstance == this)
        m_pInstance = nullptr;
}

HttpFun *HttpFun::GetInstance()
{
    // Created without a parent, the instance lives until resetForTest deletes it.
    if (!m_pInstance)
        new HttpFun(nullptr);
    return m_pInstance;
}

void HttpFun::resetForTest()
{
    // The destructor already clears m_pInstance; the assignment repeats that.
    delete m_pInstance;
    m_pInstance = nullptr;
}

// ---------------------------------------------------------------- entry

void HttpFun::slot_sendHttpRequest(int RequestType, QVariant data)
{
    // No server address is part of the system, so no request is started.
    // The copy of a result that comes with a single-sample upload is ours.
    if (RequestType == Cmd_singleSampleUpload) {
        // The model carried by a single-sample upload is released later through the event loop,
        // whichever of the two forms sampleOf accepts it came in.
        if (SampleInfoModel *sample = sampleOf(data))
            sample->deleteLater();
    }
}

// Accepts a SampleInfoModel pointer or its address stored as quintptr; any other content yields
// null.
SampleInfoModel *HttpFun::sampleOf(const QVariant &data)
{
    if (data.userType() == qMetaTypeId<SampleInfoModel *>())
        return data.value<SampleInfoModel *>();
    if (data.userType() == qMetaTypeId<quintptr>())
        return reinterpret_cast<SampleInfoModel *>(data.value<quintptr>());
    return nullptr;
}

// ---------------------------------------------------------------- request records

HttpFunRes *HttpFun::newHttpRequestRes()
{
    // The new record has an idle timer, a request with an empty URL and no reply; once listed, the
    // find functions can match its timer and reply.
    auto *res = new HttpFunRes;
    res->m_pTimer = new QTimer;
    connect(res->m_pTimer, &QTimer::timeout, this, &HttpFun::slot_requestTimeout);
    res->m_pRequest = new QNetworkRequest(QUrl());
    m_HttpRequestList.append(res);
    qDebug() << "add m_HttpRequestList size " << m_HttpRequestList.size();
    return res;
}

void HttpFun::setUrl(QString url, HttpFunRes *res)
{
    res->m_pRequest->setUrl(QUrl(url));
}

void HttpFun::setHeader(QNetworkRequest::KnownHeaders header, QString value, HttpFunRes *res)
{
    res->m_pRequest->setHeader(header, value.toUtf8());
}

void HttpFun::setRawHeader(QByteArray name, QString value, HttpFunRes *res)
{
    res->m_pRequest->setRawHeader(name, value.toUtf8());
}

// The body is kept on the record, so every resend or next page posts exactly what was last set,
// with a Content-Length that matches it.
void HttpFun::setBody(const QByteArray &body, HttpFunRes *res)
{
    res->m_pRequest->setHeader(QNetworkRequest::ContentLengthHeader, int(body.size()));
    res->m_body = body;
}

void HttpFun::startTimer(HttpFunRes *res)
{
    // Restarting also stops any earlier count, so each call gives a full interval from now.
    res->m_pTimer->start(Clock::interval(kRequestTimeoutMs));
}

void HttpFun::postRequest(HttpFunRes *res)
{
    // resend checks this flag to decide that a failed record is posted again.
    res->m_isPost = 1;
    res->m_pRequest->setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json"));
    res->m_pRequest->setRawHeader("Accept", "*/*");
    res->m_pRequest->setRawHeader("Connection", "keep-alive");
    qDebug() << res->m_pRequest->url();
    qDebug() << res->m_body;

    // The timer starts after the post is issued. Only finished and errorOccurred are connected, so
    // a POST reply is read whole in slot_requestFinished.
    res->m_pReply = m_pNetManager->post(*res->m_pRequest, res->m_body);
    startTimer(res);
    connect(res->m_pReply, &QNetworkReply::finished, this, &HttpFun::slot_requestFinished);
    connect(res->m_pReply, &QNetworkReply::errorOccurred, this, &HttpFun::slot_getSeverErr);
}

// Used for the package download: readyRead streams chunks into m_downloadFile, and finished goes
// to slot_getFileFinished rather than to the JSON path.
void HttpFun::getRequest(HttpFunRes *res)
{
    res->m_isPost = 0;
    qDebug() << res->m_pRequest->url();

    res->m_pReply = m_pNetManager->get(*res->m_pRequest);
    startTimer(res);
    connect(res->m_pReply, &QNetworkReply::finished, this, &HttpFun::slot_getFileFinished);
    connect(res->m_pReply, &QNetworkReply::readyRead, this, &HttpFun::slot_getFileReadyRead);
    connect(res->m_pReply, &QNetworkReply::errorOccurred, this, &HttpFun::slot_getSeverErr);
}

// Records the expected size and recreates the package file; false when the file could not be
// opened for writing.
bool HttpFun::prepareDownload(qint64 totalBytes)
{
    m_totalBytes = totalBytes;
    restartDownloadFile();
    return m_downloadFile.isOpen();
}

// Removing and truncating before each attempt means a resent download restarts from byte zero,
// with m_recvBytes reset to match.
void HttpFun::restartDownloadFile()
{
    m_downloadFile.close();
    m_downloadFile.remove();
    m_downloadFile.setFileName(SysRoot::path(QString::fromLatin1(kPackageFile)));
    m_downloadFile.open(QIODevice::WriteOnly | QIODevice::Truncate);
    m_recvBytes = 0;
}

void HttpFun::deleteLaterNetReply(HttpFunRes *res)
{
    if (!res->m_pReply)
        return;
    // Every signal of a dropped reply is cut, the download's too: aborting an
    // unfinished reply emits finished() at once.
    res->m_pReply->disconnect(this);
    // close() aborts an unfinished reply; because the connections were cut first, the finished()
    // it emits reaches no slot here.
    res->m_pReply->close();
    res->m_pReply->deleteLater();
    res->m_pReply = nullptr;
}

// A record no longer in the list is left untouched, so a second call for the same pointer does
// nothing.
void HttpFun::deleteHttpRequestRes(HttpFunRes *res)
{
    qDebug() << "deleteHttpRequestRes";
    if (!m_HttpRequestList.contains(res))
        return;

    if (res->m_pTimer) {
        // Disconnecting before deleteLater keeps a timeout already queued from reaching
        // slot_requestTimeout for a record that is gone.
        res->m_pTimer->disconnect(this);
        res->m_pTimer->stop();
        res->m_pTimer->deleteLater();
        res->m_pTimer = nullptr;
    }
    delete res->m_pRequest;
    res->m_pRequest = nullptr;
    deleteLaterNetReply(res);

    m_HttpRequestList.removeOne(res);
    qDebug() << "delete m_HttpRequestList size " << m_HttpRequestList.size();
    delete res;
}

// Works on a copy because deleteHttpRequestRes edits the list; single-sample upload records are
// the only ones kept.
void HttpFun::deleteAllTimelinessHttpRequestRes()
{
    const QList<HttpFunRes *> listed = m_HttpRequestList;
    for (HttpFunRes *res : listed) {
        if (res->m_type == Cmd_singleSampleUpload)
            continue;
        qDebug() << "delete type " << res->m_type;
        deleteHttpRequestRes(res);
        qDebug() << m_HttpRequestList.size();
    }
}

// A null reply never matches, even against a record whose reply has already been dropped.
HttpFunRes *HttpFun::findHttpRequestResByReply(QNetworkReply *reply)
{
    for (HttpFunRes *res : qAsConst(m_HttpRequestList)) {
        if (reply && res->m_pReply == reply)
            return res;
    }
    return nullptr;
}

HttpFunRes *HttpFun::findHttpRequestResByTimer(QTimer *timer)
{
    for (HttpFunRes *res : qAsConst(m_HttpRequestList)) {
        if (timer && res->m_pTimer == timer)
            return res;
    }
    return nullptr;
}

// ---------------------------------------------------------------- failures and retries

void HttpFun::retryRequest(int code, HttpFunRes *res)
{
    // Stopping first keeps a timeout from firing while the record is being resent or ended.
    res->m_pTimer->stop();
    // Once the resends are used up, the failure's code ends the request. Four resends mean five
    // attempts in all, and the fifth failure goes to sendResultInfo.
    if (res->m_retryCount >= kMaxResends) {
        sendResultInfo(code, res);
        return;
    }
    ++res->m_retryCount;
    // Dropping the old reply cuts its signals, so the finished() that follows an errorOccurred
    // never reaches the reply slots.
    deleteLaterNetReply(res);
    resend(res);
}

void HttpFun::resend(HttpFunRes *res)
{
    // A POST is replayed with its stored body. A GET is restarted only for the package download,
    // with a fresh file; any other record gets no new reply and no timer here.
    if (res->m_isPost == 1) {
        postRequest(res);
    } else if (res->m_type == Cmd_upgradePackageDownload) {
        restartDownloadFile();
        getRequest(res);
    }
}

// The Qt error value itself becomes the result code, and kResultTexts maps it to a prompt by its
// range.
void HttpFun::slot_getSeverErr(QNetworkReply::NetworkError err)
{
    HttpFunRes *res = findHttpRequestResByReply(qobject_cast<QNetworkReply *>(sender()));
    // An unknown sender has no record to retry or end, so sendResultInfo only logs.
    if (!res) {
        sendResultInfo(err, nullptr);
        return;
    }
    qDebug() << "slot_getSeverErr" << err;
    retryRequest(err, res);
}

void HttpFun::slot_requestTimeout()
{
    // The timer, not the reply, identifies the record, so a timeout is matched even while its
    // reply is still pending.
    HttpFunRes *res = findHttpRequestResByTimer(qobject_cast<QTimer *>(sender()));
    if (!res) {
        sendResultInfo(HTTP_SUCCESS, nullptr);
        return;
    }
    qDebug() << "slot_requestTimeout" << res->m_type;
    retryRequest(clientRequestTimeout, res);
}

// ---------------------------------------------------------------- POST replies

void HttpFun::slot_requestFinished()
{
    qDebug() << "slot_requestFinished";
    HttpFunRes *res = findHttpRequestResByReply(qobject_cast<QNetworkReply *>(sender()));
    if (!res) {
        sendResultInfo(HTTP_SUCCESS, nullptr);
        return;
    }
    // Stopping the timer here keeps a slow handler or a paging step from racing a timeout.
    res->m_pTimer->stop();

    const QByteArray body = res->m_pReply->readAll();
    // A missing header reads as 0, so only an empty body passes without it. A header of 120
    // against a 118-byte body is retried as clientRecvDataLenErr.
    const int headerLength = res->m_pReply->rawHeader("Content-Length").toInt();
    qDebug() << "head long" << headerLength << "recv long" << body.size();
    qDebug() << "resultContent" << body;

    const QString text = QString::fromUtf8(body);
    if (headerLength != body.size()) {
        retryRequest(clientRecvDataLenErr, res);
        return;
    }
    // Because of the direct connection, the handler has already run, and may have resent or
    // deleted this record, by the time emit returns.
    emit signal_sendRequestResult(res->m_type, QVariant(text.toUtf8()), QVariant::fromValue(res));
}

void HttpFun::slot_RequestResultDeal(int RequestType, QVariant data, QVariant res)
{
    qRegisterMetaType<HttpFunRes *>("HttpFunRes *");
    // A record lost from the QVariant, or a type with no rule, leaves the reply unhandled.
    HttpFunRes *record = res.value<HttpFunRes *>();
    qDebug() << "slot_RequestResultDeal" << RequestType;
    const ReplyRule *rule = replyRuleOf(RequestType);
    if (!rule || !record)
        return;
    qDebug() << rule->requestName;
    (this->*(rule->handler))(QString::fromUtf8(data.toByteArray()), record);
}

// ---------------------------------------------------------------- package download

void HttpFun::slot_getFileReadyRead()
{
    HttpFunRes *res = findHttpRequestResByReply(qobject_cast<QNetworkReply *>(sender()));
    if (!res) {
        sendResultInfo(HTTP_SUCCESS, nullptr);
        return;
    }
    // Every chunk restarts the timeout, so a slow but steady download is not cut off.
    startTimer(res);
    const QByteArray chunk = res->m_pReply->readAll();
    m_downloadFile.write(chunk);
    m_recvBytes += chunk.size();

    // More bytes than announced is treated as a length error; the resend then truncates the file,
    // discarding the extra bytes already written.
    if (m_recvBytes > m_totalBytes) {
        res->m_pTimer->stop();
        retryRequest(clientRecvDataLenErr, res);
        return;
    }
    // With no known size, chunks are still saved but no progress is reported.
    if (m_totalBytes <= 0)
        return;
    // For example, 512 of 2048 bytes gives 25. A full 100 is never sent here; the end is reported
    // through sendResultInfo.
    const quint64 percent = quint64(m_recvBytes) * kPercent / quint64(m_totalBytes);
    if (percent != quint64(kPercent))
        emit signal_sendHttpEvent(Cmd_upgradePackageDownloadProgress, QVariant(qulonglong(percent)));
}

void HttpFun::slot_getFileFinished()
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    HttpFunRes *res = findHttpRequestResByReply(reply);
    if (!res) {
        sendResultInfo(HTTP_SUCCESS, nullptr);
        return;
    }
    // Bytes that came with the end of the reply are still part of the package.
    if (reply->bytesAvailable() > 0) {
        // Reading the tail can itself trigger a retry that gives the record a new reply; the
        // comparison below then stops this finish from ending that new attempt.
        slot_getFileReadyRead();
        if (res != findHttpRequestResByReply(reply))
            return;
    }
    res->m_pTimer->stop();
    // Success here is provisional: sendResultInfo still substitutes any reply error and checks
    // digest and size.
    sendResultInfo(HTTP_SUCCESS, res);
}

// ---------------------------------------------------------------- ending a request

void HttpFun::sendResultInfo(int code, HttpFunRes *res)
{
    qDebug() << "sendResultInfo";
    // Without a record nothing is emitted, so listeners get no result for a sender that matched
    // nothing.
    if (!res) {
        qDebug() << "sendResultInfo" << kNoResource;
        return;
    }
    // A reply error replaces the given code, so a finished reply carrying an error still ends with
    // that error.
    if (res->m_pReply && res->m_pReply->error() != QNetworkReply::NoError)
        code = res->m_pReply->error();

    // The type is saved first because the record is freed next, before any listener hears the
    // result.
    const int type = res->m_type;
    deleteHttpRequestRes(res);

    if (type == Cmd_upgradePackageDownload) {
        m_downloadFile.flush();
        m_downloadFile.close();
        // Checks are ordered: a failed transfer removes the file; otherwise the sha1sum from
        // getFileMd5 must equal the stored digest, and then the byte count must equal the
        // announced size. Either mismatch removes the file and reports clientDownloadFileLenErr.
        if (code != HTTP_SUCCESS) {
            m_downloadFile.remove();
        } else {
            const QString expected = UpgradeInfo::GetInstance()->getUpdatePackageMd5Info(0);
            const QString actual = getFileMd5(QString::fromLatin1(kPackageFile));
            qDebug() << "info" << expected << "down" << actual;
            // An unknown digest never matches: a package is only kept once verified.
            if (actual.isEmpty() || expected != actual) {
                m_downloadFile.remove();
                code = clientDownloadFileLenErr;
            } else {
                qDebug() << m_totalBytes << m_recvBytes;
                if (m_totalBytes != m_recvBytes) {
                    m_downloadFile.remove();
                    code = clientDownloadFileLenErr;
                }
            }
        }
    }
    // Listeners receive a two-item list: the final code and its translated prompt.
    emit signal_sendHttpEvent(type, QVariantList{QVariant(code), QVariant(getPrompString(code))});
}

QString HttpFun::getPrompString(int code)
{
    // The untranslated log text, or logText where given, goes only to the debug line; the returned
    // prompt is always translated.
    QString message = QCoreApplication::translate(kContext, kMessagePrefix);
    const ResultText *entry = resultTextOf(code);
    qDebug() << code << (entry ? QString::fromUtf8(entry->logText ? entry->logText : entry->text) : QString());
    if (!entry)
        return message;
    const QString text = QCoreApplication::translate(kContext, entry->text);
    return entry->mode == Alone ? text : message + text;
}

// Either version empty gives false. Otherwise both drop their first character and are valued by
// VersionNumber; equal versions give true.
bool HttpFun::compareVer(QString bigVer, QString smallVer)
{
    if (bigVer.isEmpty() || smallVer.isEmpty())
        return false;
    const qint64 big = VersionNumber::value(bigVer.mid(kVersionLead));
    const qint64 small = VersionNumber::value(smallVer.mid(kVersionLead));
    qDebug() << "bigVerNum" << big << "smallVerNum" << small;
    return big >= small;
}

QString HttpFun::getFileMd5(QString path)
{
    // Despite the name, the digest comes from sha1sum; a failed run yields an empty string, which
    // never matches an expected digest.
    const CommandResult result = CommandRunner::run(QStringLiteral("sha1sum"), {SysRoot::path(path)});
    if (!result.ok())
        return QString();
    // If the scratch file cannot be opened, it is skipped and the digest is still returned.
    QFile scratch(SysRoot::path(QString::fromLatin1(kDigestScratch)));
    if (scratch.open(QIODevice::WriteOnly | QIODevice::Truncate))
        scratch.write(result.stdOut);
    // The output is cut at the first NUL and split on spaces; sha1sum prints the hex digest first,
    // so the first field is returned.
    const int nul = result.stdOut.indexOf('\0');
    const QString text = QString::fromLatin1(nul < 0 ? result.stdOut : result.stdOut.left(nul));
    if (text.isEmpty())
        return QString();
    return text.split(QLatin1Char(' ')).first();
}

int HttpFun::MatchDownloadFileType(int type)
{
    // Returns 0 for every type.
    Q_UNUSED(type)
    return 0;
}

// ---------------------------------------------------------------- request bodies

QByteArray HttpFun::getSampleUploadBody(int start, int count)
{
    qDebug() << "getSampleUploadBody";
    const QString now = nowText();
    // The page is clamped to m_uploadTotal: with start 32, count 16 and a total of 40, positions
    // 32 to 39 are sent and count says 8.
    const int end = qMin(start + count, m_uploadTotal);
    const QList<SampleInfoModel *> &records = m_pSampleAccess->m_modelList;

    Json::Value samples;
    for (int pos = start; pos < end; ++pos) {
        // Positions outside m_modelList are skipped, so the sample array can be shorter than the
        // count member states.
        if (pos >= 0 && pos < records.size())
            samples.append(ServerJson::sampleObject(*records.at(pos), now));
    }
    Json::Value root;
    root["cmd"] = "upload_data";
    root["data_type"] = "sample";
    root["count"] = ServerJson::decimal(end - start);
    root["device_serial"] = ServerJson::ascii(m_deviceSerial);
    root["device_mac"] = ServerJson::ascii(Common::GetInstance()->getWlan0Mac());
    root["data_time"] = ServerJson::ascii(now);
    root["sample"] = samples;
    return ServerJson::write(root);
}

QByteArray HttpFun::getSingleSampleUploadBody(QVariant data)
{
    const QString now = nowText();
    Json::Value samples;
    // Without a usable sample, "sample" is an untouched Json::Value, which jsoncpp writes as null.
    if (const SampleInfoModel *sample = sampleOf(data))
        samples.append(ServerJson::sampleObject(*sample, now));
    Json::Value root;
    root["cmd"] = "upload_data";
    root["data_type"] = "sample";
    root["device_serial"] = ServerJson::ascii(m_deviceSerial);
    root["device_mac"] = ServerJson::ascii(Common::GetInstance()->getWlan0Mac());
    root["data_time"] = ServerJson::ascii(now);
    root["sample"] = samples;
    return ServerJson::write(root);
}

QByteArray HttpFun::getSampleDownloadBody(int start, int count, QString date)
{
    Json::Value root;
    root["cmd"] = "download_data";
    root["data_type"] = "sample";
    root["data_time"] = ServerJson::ascii(date);
    root["device_serial"] = ServerJson::ascii(m_deviceSerial);
    // start_id and data_count come from the paging position, so each page asks for the next window
    // of kDownloadPageSize samples.
    root["start_id"] = ServerJson::decimal(start);
    root["data_count"] = ServerJson::decimal(count);
    return ServerJson::write(root);
}

QByteArray HttpFun::getSampleInfoDownloadBody(QString date)
{
    Json::Value root;
    root["cmd"] = "download_data";
    root["data_type"] = "sample_info";
    root["data_time"] = ServerJson::ascii(date);
    root["device_serial"] = ServerJson::ascii(m_deviceSerial);
    return ServerJson::write(root);
}

QByteArray HttpFun::getPingBody()
{
    Json::Value root;
    root["cmd"] = "ping";
    root["device_serial"] = ServerJson::ascii(m_deviceSerial);
    return ServerJson::write(root);
}

QByteArray HttpFun::getUpgradePackageInfoDownloadBody()
{
    Json::Value root;
    root["cmd"] = "download_data";
    root["data_type"] = "upgrade_package_info";
    root["device_serial"] = ServerJson::ascii(m_deviceSerial);
    root["project"] = kProject;
    return ServerJson::write(root);
}

QByteArray HttpFun::getClearServerSampleBody()
{
    Json::Value root;
    root["cmd"] = "clear_data";
    root["data_type"] = "sample";
    root["device_serial"] = ServerJson::ascii(m_deviceSerial);
    return ServerJson::write(root);
}

QByteArray HttpFun::getUploadDeviceVersionBody()
{
    Json::Value root;
    root["cmd"] = "upload_data";
    root["data_type"] = "device_info";
    root["project"] = kProject;
    root["device_serial"] = ServerJson::ascii(m_deviceSerial);
    root["version"] = ServerJson::ascii(Common::GetInstance()->getSoftwareVer());
    return ServerJson::write(root);
}

// ---------------------------------------------------------------- replies

int HttpFun::uploadSampleDataParseDeal(QString text, HttpFunRes *res)
{
    // Each of these wrappers gives handleReply its own type and returns its constant 1; the result
    // of a reply travels only through signals.
    return handleReply(Http_sampleUpload, text, res);
}

int HttpFun::uploadSingleSampleDataParseDeal(QString text, HttpFunRes *res)
{
    return handleReply(Cmd_singleSampleUpload, text, res);
}

int HttpFun::downloadSampleInfoDataParseDeal(QString text, HttpFunRes *res)
{
    return handleReply(Cmd_sampleInfoDownload, text, res);
}

int HttpFun::downloadSampleDataParseDeal(QString text, HttpFunRes *res)
{
    return handleReply(Http_sampleDownload, text, res);
}

int HttpFun::pingDataParseDeal(QString text, HttpFunRes *res)
{
    return handleReply(Http_pingServer, text, res);
}

int HttpFun::UpgradePackageInfoDownloadDataParseDeal(QString text, HttpFunRes *res)
{
    return handleReply(Cmd_getUpgradePackageInfo, text, res);
}

int HttpFun::clearServerSampleDataParseDeal(QString text, HttpFunRes *res)
{
    return handleReply(Cmd_clearServerSample, text, res);
}

int HttpFun::uploadPartSampleDataParseDeal(QString text, HttpFunRes *res)
{
    return handleReply(Cmd_partSampleUpload, text, res);
}

int HttpFun::uploadDeviceVersionParseDeal(QString text, HttpFunRes *res)
{
    return handleReply(Cmd_deviceVersion, text, res);
}

void HttpFun::failReply(int code, const QString &result, HttpFunRes *res)
{
    // Every rejection path retries, so a rejected reply ends the request only after the resends
    // are used up.
    if (const char *name = failureNameOf(code))
        qDebug() << name << result;
    retryRequest(code, res);
}

int HttpFun::handleReply(int type, const QString &text, HttpFunRes *res)
{
    const ReplyRule *rule = replyRuleOf(type);
    // Like every exit from this function, this returns 1; the caller ignores it.
    if (!rule || !res)
        return 1;
    qDebug() << rule->handlerName;

    Json::Value top;
    // An unreadable reply follows its rule: HTTP_SUCCESS ends the request as successful (ping and
    // device version), clientParseDataErr goes through failReply for logging, and any other code,
    // such as serverNoVersionUpdate for package info, is retried with that code.
    if (!ServerJson::read(text.toUtf8(), top)) {
        if (rule->unreadable == HTTP_SUCCESS)
            sendResultInfo(HTTP_SUCCESS, res);
        else if (rule->unreadable == clientParseDataErr)
            failReply(clientParseDataErr, QString(), res);
        else
            retryRequest(rule->unreadable, res);
        return 1;
    }

    try {
        const QString result = ServerJson::text(top, "result");
        // This check runs before the per-type checks: a string ack containing "cmd" together with
        // a string result is reported as serverParseCmdErr, whatever the request type was.
        if (ServerJson::isString(top, "ack") && ServerJson::isString(top, "result")
            && ServerJson::contains(top, "ack", "cmd")) {
            failReply(serverParseCmdErr, result, res);
            return 1;
        }
        if (!confirmedEnvelope(type, top, res))
            return 1;

        // Single requests end here on success. Paged uploads and downloads reuse the record for
        // the next page, and the info requests go on to their own readers.
        switch (type) {
        case Cmd_singleSampleUpload:
            sendResultInfo(HTTP_SUCCESS, res);
            break;
        case Http_pingServer:
        case Cmd_clearServerSample:
            qDebug() << "请求成功";
            sendResultInfo(HTTP_SUCCESS, res);
            break;
        case Cmd_deviceVersion:
            qDebug() << "上传仪器软件版本成功";
            sendResultInfo(HTTP_SUCCESS, res);
            break;
        case Http_sampleUpload:
        case Cmd_partSampleUpload:
            nextUploadPage(res);
            break;
        case Cmd_sampleInfoDownload:
            sampleCount(top, res);
            break;
        case Http_sampleDownload:
            storeDownloadedPage(top, res);
            break;
        case Cmd_getUpgradePackageInfo:
            offeredPackage(top, res);
            break;
        default:
            break;
        }
    } catch (const std::exception &e) {
        // A reply of a shape the reader accepted but the tests above did not foresee.
        qDebug() << rule->handlerName << "unreadable reply:" << e.what();
        failReply(clientRecvDataErr, QString(), res);
    }
    return 1;
}

bool HttpFun::confirmedEnvelope(int type, const Json::Value &top, HttpFunRes *res)
{
    // Called only after handleReply has found a rule for this type, so the rule is not
    // null-checked here.
    const ReplyRule *rule = replyRuleOf(type);
    const QString result = ServerJson::text(top, "result");
    // The envelope must be an object, the listed members must be strings, and the present members
    // must exist in any type; a miss is clientRecvDataErr, before any contents are tested.
    bool complete = top.isObject();
    for (const char *name : rule->strings)
        complete = complete && ServerJson::isString(top, name);
    for (const char *name : rule->present)
        complete = complete && top.isMember(name);
    if (!complete) {
        failReply(clientRecvDataErr, result, res);
        return false;
    }
    const QByteArray serial = m_deviceSerial.toLatin1();
    for (const Containment &test : rule->confirmation) {
        // Each test checks that the member's text contains the word, or contains this device's
        // serial in Latin-1 when the word is null.
        if (!ServerJson::contains(top, test.member, test.word ? QByteArray(test.word) : serial)) {
            failReply(rule->notConfirmed, result, res);
            return false;
        }
    }
    return true;
}

void HttpFun::nextUploadPage(HttpFunRes *res)
{
    // With 40 samples to upload: at position 0, 16 is below 40, so progress 0 is sent and position
    // 16 goes next. At 16, 32 is below 40, so progress 40 is sent and position 32 goes next. At
    // 32, 48 reaches 40, so the upload ends.
    if (m_uploadPos + kUploadPageSize >= m_uploadTotal) {
        sendResultInfo(HTTP_SUCCESS, res);
        return;
    }
    // Only the full upload reports progress; part uploads page silently.
    if (res->m_type == Http_sampleUpload)
        emit signal_sendHttpEvent(Http_sampleUploadProgress, QVariant(m_uploadPos * kPercent / m_uploadTotal));
    m_uploadPos += kUploadPageSize;
    // The same record carries every page, so its retry count is shared by the whole upload rather
    // than reset per page.
    setBody(getSampleUploadBody(m_uploadPos, kUploadPageSize), res);
    deleteLaterNetReply(res);
    postRequest(res);
}

void HttpFun::sampleCount(const Json::Value &top, HttpFunRes *res)
{
    const Json::Value &info = top["sample_info"];
    // count must be a JSON string; a number or a missing member is retried as clientRecvDataErr.
    if (!ServerJson::isString(info, "count")) {
        failReply(clientRecvDataErr, QString(), res);
        return;
    }
    bool ok = false;
    const int count = ServerJson::latin1(info, "count").toInt(&ok);
    // Text that is not an integer, such as "abc", or "0" ends the request with serverNoMatchData,
    // whose prompt is shown alone.
    if (!ok || count == 0) {
        sendResultInfo(serverNoMatchData, res);
        return;
    }
    qDebug() << "请求成功";
    // A nonzero count ends the record here without any signal_sendHttpEvent.
    deleteHttpRequestRes(res);
}

void HttpFun::storeDownloadedPage(const Json::Value &top, HttpFunRes *res)
{
    const Json::Value &samples = top["sample"];
    // An object in "sample" is rejected, while an empty array or a null member stores nothing and
    // paging continues.
    if (samples.isObject()) {
        failReply(clientRecvDataErr, QString(), res);
        return;
    }
    int failure = HTTP_SUCCESS;
    if (samples.isArray() && samples.size() > 0)
        onDatabaseThread([&samples, &failure] { failure = storeSamples(samples); });
    if (failure != HTTP_SUCCESS) {
        retryRequest(failure, res);
        return;
    }

    // With 45 samples: page 0 gives progress 0, then page 20 gives progress 44 (20×100/45), and
    // page 40 ends the download because 60 reaches 45.
    if (m_downloadPos + kDownloadPageSize >= m_downloadTotal) {
        sendResultInfo(HTTP_SUCCESS, res);
        return;
    }
    emit signal_sendHttpEvent(Http_sampleDownloadProgress, QVariant(m_downloadPos * kPercent / m_downloadTotal));
    m_downloadPos += kDownloadPageSize;
    setBody(getSampleDownloadBody(m_downloadPos, kDownloadPageSize, m_downloadDate), res);
    deleteLaterNetReply(res);
    postRequest(res);
}

void HttpFun::offeredPackage(const Json::Value &top, HttpFunRes *res)
{
    const Json::Value &info = top["upgrade_package_info"];
    QStringList package;
    // All eight members must be strings, or the request is retried as clientParseDataErr. They are
    // collected in kPackageMembers order, so index 0 holds the version.
    for (const char *name : kPackageMembers) {
        if (!ServerJson::isString(info, name)) {
            retryRequest(clientParseDataErr, res);
            return;
        }
        package << ServerJson::text(info, name);
    }

    const QString offeredText = package.at(0).mid(kVersionLead);
    const QStringList offeredParts = VersionNumber::parts(offeredText);
    // The last part of an offered version is not counted.
    const qint64 offered =
        offeredParts.size() < 2 ? 0 : VersionNumber::value(offeredParts.mid(0, offeredParts.size() - 1));
    const QString installedText = Common::GetInstance()->getSoftwareVer().mid(kVersionLead);
    const qint64 installed = VersionNumber::value(installedText);
    qDebug() << "old ver:" << installedText << "num:" << installed;
    qDebug() << "new ver:" << offeredText << "num:" << offered;

    // The project test comes after the values are logged. A package for another project is retried
    // as serverNoVersionUpdate and is not stored.
    if (!ServerJson::text(info, "project").contains(QLatin1String(kProject))) {
        retryRequest(serverNoVersionUpdate, res);
        return;
    }
    // Equal values count as up to date, so an offer differing only in its last part never replaces
    // the installed software.
    if (installed >= offered) {
        sendResultInfo(softwareIsNewest, res);
        return;
    }
    // The eight texts are stored in package slot 0 only when the offer is newer; sendResultInfo
    // later reads slot 0's digest to verify the download.
    UpgradeInfo::GetInstance()->setUpdatePackageInfo(0, package);
    sendResultInfo(HTTP_SUCCESS, res);
}
