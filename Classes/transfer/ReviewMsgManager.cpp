/*
 * Keeps the downloaded sample texts, sorts them into one list per hero and hands them out in turn.
 * Records are the source and m_table is derived from them, so a change to the records shows only
 * after createReviewSampleTextMap() has run. One receiver at a time hears how the download ended.
 */
#include "Classes/transfer/ReviewMsgManager.h"

#include <utility>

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
    download(url ? url : "");
}

void ReviewMsgManager::removeReceiver(const ReviewMsgResponseCallback* receiver) {
    // The comparison keeps a receiver that was already replaced from cutting off the newer one.
    if (m_receiver == receiver) m_receiver = nullptr;
}

void ReviewMsgManager::answered(bool succeeded) {
    if (m_receiver) m_receiver->onReviewMsgGetResult(succeeded);
}

bool ReviewMsgManager::readLine(const std::string& line) {
    m_records.emplace_back(ReviewMsgData::parse(line));
    // No line is refused: a malformed one still adds an empty record.
    return true;
}

void ReviewMsgManager::addText(int chara, const std::string& text) {
    zorvi::RefPtr<ReviewMsgData> record(ReviewMsgData::create());
    record->chara = chara;
    record->text = text;
    m_records.push_back(record);
    createReviewSampleTextMap();
}

void ReviewMsgManager::clearRecords() {
    m_records.clear();
    for (std::vector<std::string>& texts : m_table) texts.clear();
    // The turn starts over together with the emptied lists.
    m_counter = 0;
}

void ReviewMsgManager::createReviewSampleTextMap() {
    if (m_records.empty()) return;
    for (int key = 1; key <= static_cast<int>(m_table.size()); ++key) {
        std::vector<std::string> texts;
        for (const zorvi::RefPtr<ReviewMsgData>& record : m_records) {
            // A record for hero 0 lands in all four lists; one with chara 3 lands only in the list
            // of key 3, at index 2.
            if (record->chara == 0 || record->chara == key) texts.push_back(record->text);
        }
        // Each list is replaced whole, so a rebuild does not double its texts.
        m_table[static_cast<std::size_t>(key - 1)] = std::move(texts);
    }
}

std::string ReviewMsgManager::getReviewSampleText(_e_chara_id chara) {
    if (chara < 0 || chara >= static_cast<int>(m_table.size())) return "";
    // The id is 0-based like the table, so hero 2 reads index 2, the list of key 3.
    const std::vector<std::string>& texts = m_table[static_cast<std::size_t>(chara)];
    if (texts.empty()) return "";
    // The counter is shared and survives a rebuild, so it can lie beyond this list: after three
    // texts from a list of five it is 3, and a hero with two texts starts again at 0.
    if (m_counter >= texts.size()) m_counter = 0;
    return texts[m_counter++];
}
