#include "driver_centre/MessageListVC.h"

#include "driver_centre/MessageListCell.h"
#include "platform/DateFormatter.h"
#include "platform/NotificationCenter.h"
#include "platform/Platform.h"
#include "platform/SystemNoteStore.h"
#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "session/NoteNames.h"
#include "session/UserAction.h"
#include "ui/QTAlertViewUtil.h"
#include "ui/Theme.h"
#include "ui/ViewLayer.h"

#include <QDateTime>
#include <QLabel>
#include <QPointer>

#include <cmath>

namespace vantro {

MessageListVC::MessageListVC() = default;

MessageListVC::~MessageListVC()
{
    if (Platform::get().notifications.isInstalled())
        Platform::get().notifications->removeObserver(this);
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
    delete m_cellSample;
}

void MessageListVC::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setEdgesForExtendedLayout(Qt::Edges());
    ViewLayer::setBackgroundColor(view(), Theme::background());
    setTitle(QStringLiteral("消息中心"));
    addSubview(view(), tableView());
    makeConstraints(tableView(), [](ConstraintMaker &m) { m.e().equalToSuperview(); });
    cellSample();
    loadLocalSystemData();
    Platform::get().notifications->addObserver(this, kNoteSystemNote,
                                               [this](const QVariantMap &note) { loadLocalSystemData(note); });
}

void MessageListVC::viewDidAppear(bool animated)
{
    BaseViewController::viewDidAppear(animated);
    if (arrMessages.isEmpty())
        ProgressOverlay::showError(QStringLiteral("当前没有数据"));
}

void MessageListVC::viewDidDisappear(bool animated)
{
    BaseViewController::viewDidDisappear(animated);
    // Read under the token they were listed for, whoever is logged in by now.
    QList<qint64> ids;
    for (const SystemNoteModel &note : arrMessages)
        ids << note.id;
    if (!ids.isEmpty() && Platform::get().notes.isInstalled())
        Platform::get().notes->markRead(m_listToken, ids);
}

void MessageListVC::loadLocalSystemData(const QVariantMap &)
{
    const auto driver = UserAction::currUser();
    m_listToken = driver ? driver->token : QString();
    arrMessages.clear();
    if (!m_listToken.isEmpty() && Platform::get().notes.isInstalled())
        arrMessages = Platform::get().notes->notesFor(m_listToken);
    tableView()->reloadData();
}

QString MessageListVC::timeText(qint64 pk) const
{
    return m_timeFormat->format(QDateTime::fromSecsSinceEpoch(pk));
}

TableView *MessageListVC::tableView()
{
    if (!m_tableView) {
        m_tableView = new TableView(TableView::Style::Grouped);
        m_tableView->setObjectName(QStringLiteral("tableView"));
        m_tableView->setBackgroundColor(Qt::transparent);
        m_tableView->setAllowsSelection(false);
        m_tableView->setDataSource(this);
        m_tableView->setDelegate(this);
        m_tableView->registerClass<MessageListCell>(MessageListCell::reuseId());
        m_timeFormat = std::make_unique<DateFormatter>(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    return m_tableView;
}

MessageListCell *MessageListVC::cellSample()
{
    if (!m_cellSample)
        m_cellSample = MessageListCell::createCell();   // never shown; only measures
    return m_cellSample;
}

qreal MessageListVC::rowHeightFor(const QString &message, qreal screenWidth)
{
    QLabel *label = cellSample()->lbMessage();
    label->setText(message);
    const int textWidth = int(std::floor(screenWidth - 40));
    return label->heightForWidth(textWidth) + 20 + 5 + 1;
}

int MessageListVC::numberOfSectionsInTableView(TableView *)
{
    return int(arrMessages.size());
}

int MessageListVC::numberOfRowsInSection(TableView *, int)
{
    return 1;
}

TableViewCell *MessageListVC::cellForRowAtIndexPath(TableView *tableView, const TableIndexPath &indexPath)
{
    auto *cell = static_cast<MessageListCell *>(tableView->dequeueReusableCell(MessageListCell::reuseId()));
    const SystemNoteModel &note = arrMessages.at(indexPath.section);
    cell->updateWith(timeText(note.pk), note.msg, note.isNew);
    return cell;
}

bool MessageListVC::canEditRowAtIndexPath(TableView *, const TableIndexPath &)
{
    return true;
}

void MessageListVC::commitEditingStyle(TableView *, EditingStyle style, const TableIndexPath &indexPath)
{
    if (style != EditingStyle::Delete || indexPath.section < 0 || indexPath.section >= arrMessages.size())
        return;
    // The note the swiped row showed, under the token it was listed for: notes that
    // arrive while the box is open move the rows, and several may share a second.
    const qint64 id = arrMessages.at(indexPath.section).id;
    const QString token = m_listToken;
    QPointer<MessageListVC> screen(this);
    QTAlertViewUtil::instance().showAlertViewWithMessage(
        QStringLiteral("确定删除此条系统消息?"),
        [screen, id, token] {
            if (Platform::get().notes.isInstalled())
                Platform::get().notes->remove(token, id);
            if (screen)
                screen->loadLocalSystemData();
        },
        {});
}

qreal MessageListVC::heightForRowAtIndexPath(TableView *, const TableIndexPath &indexPath)
{
    return rowHeightFor(arrMessages.at(indexPath.section).msg, Window::screenWidth());
}

qreal MessageListVC::heightForHeaderInSection(TableView *, int)
{
    return 0.01;
}

qreal MessageListVC::heightForFooterInSection(TableView *, int)
{
    return 5;
}

QString MessageListVC::titleForDeleteConfirmationButtonForRowAtIndexPath(TableView *, const TableIndexPath &)
{
    return QStringLiteral("删除");
}

} // namespace vantro
