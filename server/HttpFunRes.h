#ifndef HTTPFUNRES_H
#define HTTPFUNRES_H

#include <QByteArray>
#include <QMetaType>

class QNetworkReply;
class QNetworkRequest;
class QTimer;

// One server request in flight. Owned by the client's request list and
// touched only in the client's thread.
struct HttpFunRes
{
    int m_isPost = 0;      // 1: sent by POST, 0: by GET; decides how a retry re-sends it
    int m_type = 0;        // HttpRequestType, also the id of its result event
    int m_retryCount = 0;  // re-sends made so far, 0 to 4
    QTimer *m_pTimer = nullptr;
    QNetworkReply *m_pReply = nullptr;  // the attempt in flight, null between attempts
    QNetworkRequest *m_pRequest = nullptr;
    QByteArray m_body;
};

Q_DECLARE_METATYPE(HttpFunRes *)

#endif
