/*
 * Fetches the pack list, compares it with the local one and works through the resulting queue one
 * pack at a time. downloadData() sends the request, dlCallBackResponse() fills m_queue and starts
 * the first pack, and each SImageDownload reports back through the on... methods. onUnziped()
 * counts a pack and starts the next, until packFinished() stores the finished key. A failure opens
 * the error popup, whose retry button enters downloadData() again. Pack objects stay in
 * m_downloads until update() drops them.
 */
#include "Classes/transfer/SImageDLManager.h"

#include <cstdio>

#include "Classes/foundation/CommonBridge.h"
#include "Classes/foundation/GameHosts.h"
#include "Classes/foundation/LanguageManager.h"
#include "Classes/foundation/TextHelpers.h"
#include "Classes/transfer/DownloadErrorPopup.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "engine/scene/TransitionScene.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"

using namespace zorvi;

SImageDLManager* SImageDLManager::m_instance = nullptr;

SImageDLManager* SImageDLManager::getInstance() {
    if (!m_instance) {
        m_instance = new SImageDLManager();
        m_instance->init();
    }
    return m_instance;
}

bool SImageDLManager::init() {
    if (!Node::init()) return false;
    m_statusString.clear();
    m_allDownloadNum = m_downloadCount = 0;
    m_remaining = 0;
    m_status = E_DL_STATUS_NONE;
    isForceDownload = false;
    // Loaded at creation, so the first run already has the local records to compare with.
    m_list.loadLocal();
    // In no scene: marked running by hand so that its per-frame update fires.
    setRunning(true);
    scheduleUpdate();
    return true;
}

std::string SImageDLManager::getListUrl() {
    char path[96];
    std::snprintf(path, sizeof path, "app/zorviforeign/%s/dlfiles/resourcedata.plist",
                  LanguageManager::getLocalizePath(LanguageManager::getSelectedLanguage()));
    return std::string("https://") + game_hosts::kContentStorage + game_hosts::kContentRoot + path;
}

void SImageDLManager::downloadData() {
    // Packs of an earlier run still in flight must not count into this one.
    for (const RefPtr<SImageDownload>& download : m_downloads) download->detachDelegate();
    // The status leaves E_DL_STATUS_CHECK when the list answers: the run fails, ends with an empty
    // queue or starts its packs.
    m_status = E_DL_STATUS_CHECK;
    m_allDownloadNum = m_downloadCount = 0;
    // Zero also lets update() drop the detached packs of the earlier run, if a frame passes before
    // the new queue is set.
    m_remaining = 0;
    m_statusString = LanguageManager::LocalizedString("チェック中...", "none");

    HttpRequest* request = HttpRequest::create();
    request->setRequestType(HttpRequest::Type::GET);
    request->setUrl(getListUrl());
    request->setResponseCallback(this, [this](HttpClient* client, HttpResponse* response) {
        dlCallBackResponse(client, response);
    });
    log("SImageDLManager::downloadData %s", request->getUrl().c_str());
    HttpClient* client = HttpClient::getInstance();
    client->setTimeoutForRead(kReadTimeout);
    client->send(request);
}

void SImageDLManager::forceDownload() {
    // The flag is read only when the list answers, so it has to stay set until then.
    isForceDownload = true;
    m_status = E_DL_STATUS_NONE;
    // Stored before the request, so a forced run that breaks off does not leave the old packs
    // marked as finished.
    SettingsStore::getInstance()->setBoolForKey(kFinishedKey, false);
    downloadData();
}

void SImageDLManager::dlCallBackResponse(HttpClient*, HttpResponse* response) {
    // A missing response is treated like code 0, the case without an answer.
    const long code = response ? response->getResponseCode() : 0;
    log("SImageDLManager::dlCallBackResponse %ld", code);
    char text[512];
    if (code == 0) {
        const std::string message = LanguageManager::LocalizedString(
            "ダウンロードに失敗しました\nインターネット接続環境を確認して\n再度実行してください", "none");
        std::snprintf(text, sizeof text, "%s(1)", message.c_str());
        failRun(text);
        return;
    }
    if (code != 200) {
        const std::string message = LanguageManager::LocalizedString("通信エラーが発生しました", "none");
        std::snprintf(text, sizeof text, "%s\n(ErrorCode:1-%ld)", message.c_str(), code);
        failRun(text);
        return;
    }
    // Old packs are discarded only after a 200 answer, so a failed list request leaves them in
    // place.
    if (isForceDownload) resetOldData();
    const SImageDownloadList::ServerList server = SImageDownloadList::storeServerCopy(response->getResponseData());
    // The reset has to come before compareAll(), which must see the emptied local list to queue
    // against it.
    if (server.exists && server.reset) resetOldData();
    m_serverEntries = server.data;
    m_list.compareAll(m_serverEntries, CommonBridge::getVersionCode());
    m_queue = m_list.takeQueue();
    // The counters are set before the first pack starts, because its callbacks build their
    // progress text from them. An empty queue ends the run here.
    queuePacks(static_cast<unsigned int>(m_queue.size()));
    if (!m_queue.empty()) startDownloadWithInfo(m_queue.front());
}

void SImageDLManager::startDownloadWithInfo(const PlistValue& entry) {
    // Stores the key as false for each pack, so an application closed halfway finds the run
    // unfinished at its next start.
    setDLFinished(false);
    SImageDownload* download = SImageDownload::create(entry, this);
    if (!download) return;
    // This reference keeps the pack object alive while it works.
    m_downloads.push_back(download);
    download->startDowload();
}

void SImageDLManager::setProgressText(const char* key) {
    // Plain substitution: a translation is never a format.
    m_statusString = fillInOrder(LanguageManager::LocalizedString(key, "none"), "%d",
                                 {std::to_string(m_downloadCount + 1), std::to_string(m_allDownloadNum)});
}

void SImageDLManager::onStartDowload() { log("SImageDLManager::onStartDowload"); }

void SImageDLManager::onDownloading() { setProgressText("ダウンロード中...(%d/%d)"); }

void SImageDLManager::onDownloadFinishedSuccess() { setProgressText("ダウンロード完了(%d/%d)"); }

void SImageDLManager::onDownloadFinishedError(const std::string& text) {
    setProgressText("ダウンロードエラー(%d/%d)");
    // The chain stops here: no further pack is started and m_remaining keeps its value until a new
    // run resets it.
    displayDlPopup(text);
}

void SImageDLManager::onDownloadProgress(const std::string& tag, int value) {
    log("SImageDLManager::onDownloadProgress %s %d", tag.c_str(), value);
}

void SImageDLManager::onUnzipping() { setProgressText("保存中...(%d/%d)"); }

void SImageDLManager::onUnziped(const std::string& id) {
    // Must precede packFinished(): for the last of three packs the count is still 2 and the text
    // reads 3/3, where afterwards it would read 4/3.
    setProgressText("保存完了(%d/%d)");
    m_list.markDownloaded(id);
    packFinished();
    // packFinished() has already raised the count, which makes it the index of the next pack:
    // after the first of three it is 1 with two remaining, so m_queue[1] starts.
    if (m_remaining > 0 && m_downloadCount < m_queue.size()) startDownloadWithInfo(m_queue[m_downloadCount]);
}

void SImageDLManager::onUnzipError(const std::string& text) {
    setProgressText("保存失敗(%d/%d)");
    displayDlPopup(text);
}

void SImageDLManager::update(float /*dt*/) {
    // Packs are dropped here and not in onUnziped(), because that call comes from a pack object
    // that would otherwise be released while its own code is still running.
    if (m_remaining != 0 || m_downloads.empty()) return;
    for (std::size_t i = 0; i < m_downloads.size(); ++i) log("ダウンロードプロセス解放");
    m_downloads.clear();
}

void SImageDLManager::failRun(const std::string& text) {
    displayDlPopup(text);
    // E_DL_STATUS_NONE lasts only until the popup has built its content and sets
    // E_DL_STATUS_ERROR.
    m_status = E_DL_STATUS_NONE;
    SettingsStore::getInstance()->setBoolForKey(kFinishedKey, false);
}

void SImageDLManager::displayDlPopup(const std::string& text) {
    DownloadErrorPopup* popup = DownloadErrorPopup::create();
    if (!popup) {
        log("SImageDLManager::displayDlPopup: the popup could not be made");
        return;
    }
    // Set before show(), since an empty message would be replaced by the network text when the
    // content is built.
    popup->setTextMessage(text);
    // During a scene change the running scene is the transition, which goes with it: the popup
    // belongs on the scene that comes in.
    if (auto* transition = dynamic_cast<TransitionScene*>(Director::getInstance()->getRunningScene())) {
        popup->parentNode = transition->getInScene();
    }
    popup->show();
}

void SImageDLManager::resetOldData() { m_list.discardAll(); }

bool SImageDLManager::getDLFinished() const {
    return SettingsStore::getInstance()->getBoolForKey(kFinishedKey, false);
}

void SImageDLManager::setDLFinished(bool finished) {
    // False gives E_DL_STATUS_NONE even while packs are loading; isDownloading() tells the two
    // apart.
    m_status = finished ? E_DL_STATUS_FINISHED : E_DL_STATUS_NONE;
    SettingsStore::getInstance()->setBoolForKey(kFinishedKey, finished);
}

void SImageDLManager::queuePacks(unsigned int count) {
    m_allDownloadNum = count;
    m_downloadCount = 0;
    m_remaining = static_cast<int>(count);
    // With no pack queued, packFinished() would never be called to end the run, so it is finished
    // at once.
    if (count == 0) {
        setDLFinished(true);
        return;
    }
    setDLFinished(false);
}

void SImageDLManager::packFinished() {
    // Keeps a surplus call from taking the remainder below zero or the count above the total. For
    // two packs the remainder goes 2, 1, 0 while the count goes 0, 1, 2.
    if (m_remaining <= 0) return;
    --m_remaining;
    ++m_downloadCount;
    if (m_remaining == 0) setDLFinished(true);
}
