#pragma once

#include "platform/SystemNoteModel.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "ui/BaseViewController.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <memory>

namespace vantro {

class DateFormatter;
class MessageListCell;
class TableView;

// The message centre: the system notes stored for the logged-in driver, newest first,
// the unread ones with a ribbon; a note is deleted after a confirmation, and every
// listed note is read once the screen has been left. It works on the stored notes
// alone and sends no request.
class MessageListVC : public BaseViewController, public TableViewDataSource, public TableViewDelegate {
    Q_OBJECT
    VANTRO_VIEW_CONTROLLER(MessageListVC)
public:
    MessageListVC();
    ~MessageListVC() override;

    // Reads the current driver's notes again and reloads the table.
    void loadLocalSystemData(const QVariantMap &note = {});

    // The notes listed.
    QList<SystemNoteModel> arrMessages;

    // The row's height for a note's text on a screen of that width: the text wrapped
    // at the width less 40, plus 26.
    qreal rowHeightFor(const QString &message, qreal screenWidth);
    // A note's arrival second as the row shows it, in the device's time zone.
    QString timeText(qint64 pk) const;

    TableView *tableView();
    MessageListCell *cellSample();

    int numberOfSectionsInTableView(TableView *tableView) override;
    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const TableIndexPath &indexPath) override;
    bool canEditRowAtIndexPath(TableView *tableView, const TableIndexPath &indexPath) override;
    void commitEditingStyle(TableView *tableView, EditingStyle style, const TableIndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(TableView *tableView, const TableIndexPath &indexPath) override;
    qreal heightForHeaderInSection(TableView *tableView, int section) override;
    qreal heightForFooterInSection(TableView *tableView, int section) override;
    QString titleForDeleteConfirmationButtonForRowAtIndexPath(TableView *tableView,
                                                             const TableIndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    TableView *m_tableView = nullptr;
    MessageListCell *m_cellSample = nullptr;
    std::unique_ptr<DateFormatter> m_timeFormat;
    QString m_listToken;   // the session token the notes were read for (empty: nobody)
};

} // namespace vantro
