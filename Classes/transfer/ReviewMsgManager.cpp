#include "Classes/transfer/ReviewMsgManager.h"

#include "Classes/foundation/LanguageManager.h"

ReviewMsgManager* ReviewMsgManager::m_instance = nullptr;

ReviewMsgManager* ReviewMsgManager::getInstance() {
    if (!m_instance) {
        m_instance = new ReviewMsgManager();
        m_instance->init();  // a plain node: nothing in it can fail
    }
    return m_instance;
}

std::string ReviewMsgManager::defaultAddress() {
    return contentAddress("app/zorviforeign/conf/review_msg.txt");
}

void ReviewMsgManager::request() { request(nullptr); }

void ReviewMsgManager::request(ReviewMsgResponseCallback* receiver) {
    const std::string url = LanguageManager::LocalizedString(defaultAddress(), "none");
    request(url.c_str(), receiver);
}

void ReviewMsgManager::request(const char* url, ReviewMsgResponseCallback* receiver) {
    m_receiver = receiver;
    download(url ? url : "", "ReviewMsgManager");
}

void ReviewMsgManager::removeReceiver(const ReviewMsgResponseCallback* receiver) {
    if (m_receiver == receiver) m_receiver = nullptr;
}

void ReviewMsgManager::answered(bool succeeded) {
    if (m_receiver) m_receiver->onReviewMsgGetResult(succeeded);
}

void ReviewMsgManager::addText(int chara, const std::string& text) { m_texts.push_back(Text{chara, text}); }

std::string ReviewMsgManager::getReviewSampleText(_e_chara_id chara) {
    if (chara < 0 || chara > 3) return "";
    std::vector<const std::string*> own;
    for (const Text& entry : m_texts) {
        if (entry.chara == 0 || entry.chara == chara + 1) own.push_back(&entry.text);
    }
    if (own.empty()) return "";
    if (m_counter >= own.size()) m_counter = 0;
    return *own[m_counter++];
}
