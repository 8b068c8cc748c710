/*
 * Owns one web view and destroys it at most once; m_view keeps its reference after destroy(), so
 * isOpen() also asks the view whether it is destroyed.
 */
#include "Classes/home/PageWebView.h"

using namespace zorvi;

void PageWebView::open(float left, float top, float width, float height, const std::string& url) {
    close();
    m_view.reset(WebView::create());
    m_view->setRect(left, top, width, height);
    m_view->loadURL(url);
    m_view->setVisible(false);
}

void PageWebView::show() {
    if (isOpen()) m_view->setVisible(true);
}

void PageWebView::close() {
    if (!isOpen()) return;
    m_view->setVisible(false);
    m_view->destroy();
}
