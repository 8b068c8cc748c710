#pragma once
// What one pack download reports to its owner, step by step. The download calls every
// operation but onDownloadProgress and onUnzipping; the texts it hands over are ready to show.
//
// Rendering thread.
#include <string>

class SImageDownloadDelegate {
public:
    virtual ~SImageDownloadDelegate() = default;

    virtual void onStartDowload() = 0;
    virtual void onDownloading() = 0;
    virtual void onDownloadFinishedSuccess() = 0;
    virtual void onDownloadFinishedError(const std::string& text) = 0;
    virtual void onDownloadProgress(const std::string& tag, int value) = 0;
    virtual void onUnzipping() = 0;
    // The pack with this id is extracted.
    virtual void onUnziped(const std::string& id) = 0;
    virtual void onUnzipError(const std::string& text) = 0;
};
