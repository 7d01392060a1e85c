#pragma once

#include <QList>
#include <QWidget>

// After the Qt headers, which the meta-object compiler reads first.
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <functional>
#include <memory>

class QLabel;

namespace vantro {

class Button;
class ImageView;
class OMClientListData;
class TableView;

// The passenger chooser: a dimmed overlay with a box at the bottom listing the
// passengers of the current bookings. It reports the tapped row and stays shown;
// "取消" hides it.
class ClientInCarStatusView : public QWidget, public TableViewDataSource, public TableViewDelegate {
    Q_OBJECT
public:
    explicit ClientInCarStatusView(QWidget *parent = nullptr);
    ~ClientInCarStatusView() override;

    QList<std::shared_ptr<OMClientListData>> dataSource;
    // The tapped row's index; may be absent.
    std::function<void(int)> OnClickAtRow;

    void btnCancelOnClicked();

    // Made on first use, then kept.
    ImageView *ivBg();
    Button *btnCancel();
    QLabel *lbTitle();
    TableView *tableView();

    // TableViewDataSource
    int numberOfSectionsInTableView(TableView *tableView) override;
    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const TableIndexPath &indexPath) override;

    // TableViewDelegate
    qreal heightForRowAtIndexPath(TableView *tableView, const TableIndexPath &indexPath) override;
    qreal heightForHeaderInSection(TableView *tableView, int section) override;
    qreal heightForFooterInSection(TableView *tableView, int section) override;
    void didSelectRowAtIndexPath(TableView *tableView, const TableIndexPath &indexPath) override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void layoutSubviews();

    ImageView *m_ivBg = nullptr;
    Button *m_btnCancel = nullptr;
    QLabel *m_lbTitle = nullptr;
    TableView *m_tableView = nullptr;
};

} // namespace vantro
