/*
 * Connects a list manager's virtual hooks to the shared downloader, so that a subclass supplies
 * just the address, the line reader and the handling of the outcome.
 */
#include "Classes/transfer/TextListManager.h"

#include "Classes/foundation/GameHosts.h"

using namespace zorvi;

TextListManager::TextListManager(const char* logName) : m_download(logName) {}

std::string TextListManager::contentAddress(const char* path) {
    return std::string("https://") + game_hosts::kContentStorage + game_hosts::kContentRoot + path;
}

void TextListManager::download(const std::string& url) {
    m_download.send(this, url, [this](HttpClient* client, HttpResponse* response) {
        onDownloadCallBack(client, response);
    });
}

void TextListManager::onDownloadCallBack(HttpClient* /*client*/, HttpResponse* response) {
    const bool answer = m_download.read(
        response, [this](const std::string& line) { return readLine(line); }, [this] { dropRecords(); });
    // Skipped after a failed request or a refused line, whereas answered() below runs in either
    // case.
    if (answer) listRead();
    m_download.finish(answer, [this](bool value) { answered(value); });
}
