#ifndef HTTPREQUESTTYPE_H
#define HTTPREQUESTTYPE_H

// Server requests. The same number is the control command a screen sends,
// the request's type in the client and the id of its result event.
enum HttpRequestType : int {
    Http_sampleUpload = 37,
    Cmd_singleSampleUpload = 38,
    Cmd_sampleInfoDownload = 39,
    Http_sampleDownload = 40,
    Http_pingServer = 41,
    Cmd_getUpgradePackageInfo = 42,
    Http_sampleUploadProgress = 43,   // event only: percent, QVariant(int)
    Http_sampleDownloadProgress = 44, // event only: percent, QVariant(int)
    Cmd_upgradePackageDownload = 45,
    Cmd_upgradePackageDownloadProgress = 46, // event only: percent, QVariant(qulonglong)
    Cmd_leaveServerScreen = 47,
    Cmd_clearServerSample = 48,
    Cmd_partSampleUpload = 52,
    Cmd_deviceVersion = 54
};

// First element of a result event; the second is getPrompString(code).
// 1 to 399 are QNetworkReply::NetworkError values.
enum HttpResultCode : int {
    HTTP_SUCCESS = 0,
    serverParseCmdErr = 1000,
    serverRecvDataLenErr = 1001,
    serverClearDataErr = 1002,
    clientParseDataErr = 1003,
    clientRecvDataErr = 1004,
    clientRecvDataLenErr = 1005,
    clientRequestTimeout = 1006,
    clientDownloadRetry = 1007,
    clientDownloadFileLenErr = 1008,
    clientDownloadFileMd5Err = 1009,
    serverNoVersionUpdate = 1010,
    serverNoMatchData = 1011,
    dbNoMatchData = 1012,
    softwareIsNewest = 1014,
    uplaodDeviceVerErr = 1016
};

#endif
