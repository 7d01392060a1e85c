#pragma once

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "ui/BaseViewController.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

#include <memory>

class QWidget;

namespace vantro {

class OMHelpMenu;
class OMHelpMenuData;
class TableView;

// The help centre: the service's topics, each opening on a tap into its entries
// (fetched once, on the first opening); an entry's tap fetches its article and shows it
// on an article page.
class HelpMainVC : public BaseViewController, public TableViewDataSource, public TableViewDelegate {
    Q_OBJECT
    VANTRO_VIEW_CONTROLLER(HelpMainVC)
public:
    HelpMainVC();
    ~HelpMainVC() override;

    std::shared_ptr<OMHelpMenu> firstLevelMenu;
    QMap<qint64, bool> mdOpenStatus;                                 // by topic id
    QMap<qint64, QList<std::shared_ptr<OMHelpMenuData>>> mdSecondMenu;   // by topic id
    QString strDetailHelpMenuTitle;

    void loadFirstLevelData();
    void loadSubMenuWith(qint64 topicId);
    void loadDetailHelpWith(const std::shared_ptr<OMHelpMenuData> &entry);
    // A tap on a topic's header.
    void onClickHeadView(QWidget *header);

    // True while an article request is out.
    bool isLoadingArticle() const { return m_articleLoading; }

    TableView *tableView();

    int numberOfSectionsInTableView(TableView *tableView) override;
    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const TableIndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(TableView *tableView, const TableIndexPath &indexPath) override;
    qreal heightForHeaderInSection(TableView *tableView, int section) override;
    qreal heightForFooterInSection(TableView *tableView, int section) override;
    QWidget *viewForHeaderInSection(TableView *tableView, int section) override;
    void didSelectRowAtIndexPath(TableView *tableView, const TableIndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    std::shared_ptr<OMHelpMenuData> topicAt(int section) const;
    void subMenuAnswered(qint64 topicId, const std::shared_ptr<OMHelpMenu> &reply);

    TableView *m_tableView = nullptr;
    QSet<qint64> m_topicsLoading;     // topics whose entries are on their way
    bool m_articleLoading = false;
};

} // namespace vantro
