#include "Classes/transfer/NewAppTitleManager.h"

#include "Classes/foundation/CommonBridge.h"
#include "Classes/foundation/GameHosts.h"
#include "Classes/foundation/LanguageManager.h"
#include "Classes/foundation/TimeManager.h"
#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

using namespace zorvi;

NewAppTitleManager* NewAppTitleManager::m_instance = nullptr;

NewAppTitleManager* NewAppTitleManager::getInstance() {
    if (!m_instance) {
        m_instance = new NewAppTitleManager();
        m_instance->init();  // a plain node: nothing in it can fail
        m_instance->request();
    }
    return m_instance;
}

std::string NewAppTitleManager::defaultAddress() {
    return std::string("https://") + game_hosts::kContentStorage + game_hosts::kContentRoot +
           "app/common/new_app_title.txt";
}

void NewAppTitleManager::request() { request(nullptr); }

void NewAppTitleManager::request(ResultFunction result) {
    const std::string url = LanguageManager::LocalizedString(defaultAddress(), "none");
    request(url.c_str(), result);
}

void NewAppTitleManager::request(const char* url, ResultFunction result) {
    m_result = result;
    HttpRequest* request = HttpRequest::create();
    request->setRequestType(HttpRequest::Type::GET);
    request->setUrl(url ? url : "");
    request->setResponseCallback(this, [this](HttpClient* client, HttpResponse* response) {
        onDownloadCallBack(client, response);
    });
    log("NewAppTitleManager::request %s", url ? url : "");
    HttpClient::getInstance()->send(request);
}

void NewAppTitleManager::onDownloadCallBack(HttpClient* /*client*/, HttpResponse* response) {
    const bool succeeded = response && response->isSucceed();
    log("NewAppTitleManager::onDownloadCallBack %ld", response ? response->getResponseCode() : 0L);
    if (m_result) m_result(succeeded);
}

void NewAppTitleManager::addEntry(const Entry& entry) { m_entries.push_back(entry); }

bool NewAppTitleManager::isExistNewAppTitle() const {
    if (m_entries.empty()) return false;
    const std::string package = CommonBridge::getPackageName();
    const __time_st today = fromTm(TimeManager::getInstance()->getTime());
    for (const Entry& entry : m_entries) {
        if (isNewAppTarget(entry, package, today)) return true;
    }
    return false;
}

bool NewAppTitleManager::isNewAppTarget(const Entry& entry, const std::string& package, const __time_st& now) {
    return entry.platform == "android" && entry.appId != package && parseTime(entry.end) >= parseTime(now);
}
