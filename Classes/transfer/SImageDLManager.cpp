#include "Classes/transfer/SImageDLManager.h"

#include <cstdio>

#include "Classes/foundation/GameHosts.h"
#include "Classes/foundation/LanguageManager.h"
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
    loadLocalList();
    return true;
}

void SImageDLManager::loadLocalList() {
    PlistValue list;
    FileUtils* files = FileUtils::getInstance();
    const std::string path = files->getWritablePath() + kLocalListFile;
    if (!files->isFileExist(path) || !files->readPlist(path, list) || !list.isDictionary()) {
        log("have not local data");
        m_localList = PlistValue::makeDictionary();
        return;
    }
    m_localList = std::move(list);
}

std::string SImageDLManager::getListUrl() {
    char path[96];
    std::snprintf(path, sizeof path, "app/zorviforeign/%s/dlfiles/resourcedata.plist",
                  LanguageManager::getLocalizePath(LanguageManager::getSelectedLanguage()));
    return std::string("https://") + game_hosts::kContentStorage + game_hosts::kContentRoot + path;
}

void SImageDLManager::downloadData() {
    m_status = E_DL_STATUS_CHECK;
    m_allDownloadNum = m_downloadCount = 0;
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
    isForceDownload = true;
    m_status = E_DL_STATUS_NONE;
    SettingsStore::getInstance()->setBoolForKey(kFinishedKey, false);
    downloadData();
}

void SImageDLManager::dlCallBackResponse(HttpClient*, HttpResponse* response) {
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
    if (isForceDownload) resetOldData();
    // The packs themselves are not fetched yet: an answered list queues none.
    queuePacks(0);
}

void SImageDLManager::failRun(const std::string& text) {
    displayDlPopup(text);
    m_status = E_DL_STATUS_NONE;
    SettingsStore::getInstance()->setBoolForKey(kFinishedKey, false);
}

void SImageDLManager::displayDlPopup(const std::string& text) {
    DownloadErrorPopup* popup = DownloadErrorPopup::create();
    if (!popup) {
        log("SImageDLManager::displayDlPopup: the popup could not be made");
        return;
    }
    popup->setTextMessage(text);
    // During a scene change the running scene is the transition, which goes with it: the popup
    // belongs on the scene that comes in.
    if (auto* transition = dynamic_cast<TransitionScene*>(Director::getInstance()->getRunningScene())) {
        popup->parentNode = transition->getInScene();
    }
    popup->show();
}

void SImageDLManager::resetOldData() {
    FileUtils* files = FileUtils::getInstance();
    files->removeFile(kLocalListFile);
    log("全部素材のzipファイルを削除");
    for (const PlistValue::Entry& entry : m_localList.entries()) {
        const std::string& folder = entry.second.get("folder").asString();
        // FileUtils refuses an empty, absolute or ".." name, so nothing outside the writable
        // folder is touched.
        if (folder.empty()) continue;
        files->removeDirectory(folder + "/");
    }
    m_localList = PlistValue::makeDictionary();
}

bool SImageDLManager::getDLFinished() const {
    return SettingsStore::getInstance()->getBoolForKey(kFinishedKey, false);
}

void SImageDLManager::setDLFinished(bool finished) {
    m_status = finished ? E_DL_STATUS_FINISHED : E_DL_STATUS_NONE;
    SettingsStore::getInstance()->setBoolForKey(kFinishedKey, finished);
}

void SImageDLManager::queuePacks(unsigned int count) {
    m_allDownloadNum = count;
    m_downloadCount = 0;
    m_remaining = static_cast<int>(count);
    if (count == 0) {
        setDLFinished(true);
        return;
    }
    setDLFinished(false);
}

void SImageDLManager::packFinished() {
    if (m_remaining <= 0) return;
    --m_remaining;
    ++m_downloadCount;
    if (m_remaining == 0) setDLFinished(true);
}
