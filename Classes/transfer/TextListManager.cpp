#include "Classes/transfer/TextListManager.h"

#include "Classes/foundation/GameHosts.h"
#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

using namespace zorvi;

std::string TextListManager::contentAddress(const char* path) {
    return std::string("https://") + game_hosts::kContentStorage + game_hosts::kContentRoot + path;
}

void TextListManager::download(const std::string& url, const char* logName) {
    m_logName = logName;
    m_requestNow = true;
    HttpRequest* request = HttpRequest::create();
    request->setRequestType(HttpRequest::Type::GET);
    request->setUrl(url);
    request->setResponseCallback(this, [this](HttpClient* client, HttpResponse* response) {
        onDownloadCallBack(client, response);
    });
    log("%s::request %s", m_logName, url.c_str());
    HttpClient::getInstance()->send(request);
}

void TextListManager::onDownloadCallBack(HttpClient* /*client*/, HttpResponse* response) {
    const bool succeeded = response && response->isSucceed();
    log("%s::onDownloadCallBack %ld", m_logName, response ? response->getResponseCode() : 0L);
    if (succeeded) m_existData = true;
    answered(succeeded);
    m_requestNow = false;
}
