#pragma once

#include "ui/BaseViewController.h"

#include <QString>

#include <memory>

namespace vantro {

class ArticleView;
class OMHelpMenuData;

// A help article (or the user agreement): the entry's HTML, with the service's
// "/images/" pictures taken from its picture address. Set both properties before the
// push; they are read once, when the view loads.
class HelpDetailVC : public BaseViewController {
    Q_OBJECT
    VANTRO_VIEW_CONTROLLER(HelpDetailVC)
public:
    HelpDetailVC();
    ~HelpDetailVC() override;

    QString strTitle;
    std::shared_ptr<OMHelpMenuData> helpData;

    // The article's HTML with every `<img src="/images/` led to the picture address.
    static QString articleHtml(const QString &content, const QString &imageBaseUrl);

    ArticleView *webView();

protected:
    void viewDidLoad() override;

private:
    ArticleView *m_webView = nullptr;
};

} // namespace vantro
