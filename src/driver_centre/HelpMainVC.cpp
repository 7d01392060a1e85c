/*
 * Shows topics that fold open into entries, and opens an article page for a tapped entry. Topics
 * are the table's sections and entries their rows, so folding means changing mdOpenStatus and
 * reloading the table, which then asks this class again. Data comes in three steps through
 * HelpRequest: topics when the view loads, a topic's entries when it is first opened, and an
 * article on a row tap. The replies hold the screen weakly and do nothing once it has gone.
 */
#include "driver_centre/HelpMainVC.h"

#include "driver_centre/HelpDetailVC.h"
#include "driver_centre/HelpRequest.h"
#include "driver_centre/OMHelpMenu.h"
#include "driver_centre/OMHelpMenuData.h"
#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/LabelElision.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TapGesture.h"
#include "ui/CZ.h"
#include "ui/Child.h"
#include "ui/GL.h"
#include "ui/QTAlertViewUtil.h"
#include "ui/Theme.h"
#include "ui/ViewLayer.h"
#include "ui/hu.h"

#include <QLabel>
#include <QPointer>

#include <algorithm>

namespace vantro {

namespace {

// The dynamic property in which a header carries its section number from viewForHeaderInSection to
// onClickHeadView.
constexpr char kSectionProperty[] = "vantroHelpSection";

} // namespace

HelpMainVC::HelpMainVC() = default;

HelpMainVC::~HelpMainVC()
{
    // Cuts the table's links while this object is still whole, so the table can't call back into
    // it as destruction goes on. The member is tested directly because the getter would make a
    // table here.
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
}

void HelpMainVC::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setEdgesForExtendedLayout(Qt::Edges());
    ViewLayer::setBackgroundColor(view(), Theme::background());
    setTitle(QStringLiteral("帮助"));
    addSubview(view(), tableView());
    makeConstraints(tableView(), [](ConstraintMaker &m) { m.e().equalToSuperview(); });
    loadFirstLevelData();
}

void HelpMainVC::loadFirstLevelData()
{
    ProgressOverlay::show();
    HelpRequest::send(
        HelpType::Help, std::nullopt, std::nullopt,
        [screen = weakFromThis()](std::shared_ptr<OMHelpMenu> reply) {
            // A screen gone has had its overlay dismissed already; another may show one now.
            const auto self = screen.lock();
            if (!self)
                return;
            ProgressOverlay::dismiss();
            // Listed whatever its success says.
            self->firstLevelMenu = reply;
            // A null reply leaves firstLevelMenu null, and the reload below then shows no
            // sections.
            if (reply) {
                // Each topic starts folded; a repeated load would fold the open ones again.
                for (const auto &topic : reply->data) {
                    if (topic)
                        self->mdOpenStatus.insert(topic->id, false);
                }
            }
            self->tableView()->reloadData();
        },
        [screen = weakFromThis()](const QString &message) {
            if (screen.lock())
                ProgressOverlay::showError(message);
        });
}

// Folds an open topic, opens a folded one from the cache, or marks it open and fetches its entries
// when none are cached.
void HelpMainVC::onClickHeadView(QWidget *header)
{
    if (!header)
        return;
    // The section number dates from when the header was made, so topicAt checks it against the
    // present list.
    const auto topic = topicAt(header->property(kSectionProperty).toInt());
    if (!topic)
        return;
    if (mdOpenStatus.value(topic->id)) {
        mdOpenStatus.insert(topic->id, false);
        tableView()->reloadData();
        return;
    }
    mdOpenStatus.insert(topic->id, true);
    // Asks whether there was an answer, not whether it held anything: a topic that came back with
    // no entries is cached as an empty list and not fetched again.
    if (mdSecondMenu.contains(topic->id)) {
        tableView()->reloadData();
        return;
    }
    // No reload on this path: the table keeps its look until subMenuAnswered has the entries.
    loadSubMenuWith(topic->id);
}

void HelpMainVC::loadSubMenuWith(qint64 topicId)
{
    // Reached by tapping three times during a slow request: the first tap opens the topic and
    // sends, the second folds it, the third opens it again and lands here.
    if (m_topicsLoading.contains(topicId))
        return;   // its entries are already on their way
    // Marked before sending, so that even an immediate answer finds the mark to remove.
    m_topicsLoading.insert(topicId);
    ProgressOverlay::show();
    HelpRequest::send(
        HelpType::Help, topicId, HelpLevel::Entries,
        [screen = weakFromThis(), topicId](std::shared_ptr<OMHelpMenu> reply) {
            if (const auto self = screen.lock()) {
                ProgressOverlay::dismiss();
                self->subMenuAnswered(topicId, reply);
            }
        },
        [screen = weakFromThis(), topicId](const QString &message) {
            // The flag stays set with nothing cached: the next tap only clears it.
            if (const auto self = screen.lock()) {
                self->m_topicsLoading.remove(topicId);
                ProgressOverlay::showError(message);
            }
        });
}

void HelpMainVC::subMenuAnswered(qint64 topicId, const std::shared_ptr<OMHelpMenu> &reply)
{
    // Removed whatever the answer says, or the topic could not be fetched again.
    m_topicsLoading.remove(topicId);
    if (reply && reply->success) {
        // Stored before the reload, because numberOfRowsInSection reads it. If the topic was
        // folded in the meantime it stays folded, and the next tap opens it from here.
        mdSecondMenu.insert(topicId, reply->data);
        tableView()->reloadData();
        return;
    }
    // Back to folded, so the next tap asks again instead of just folding the topic.
    mdOpenStatus.insert(topicId, false);
    QTAlertViewUtil::instance().showAlertViewWithMessage(QStringLiteral("没有对应数据"), {}, {});
}

void HelpMainVC::loadDetailHelpWith(const std::shared_ptr<OMHelpMenuData> &entry)
{
    // The entry is null when didSelectRowAtIndexPath finds nothing at the tapped row.
    if (!entry || m_articleLoading)
        return;   // one article at a time
    m_articleLoading = true;
    strDetailHelpMenuTitle = entry->content;
    // The page takes the title of the entry that asked for it.
    const QString title = entry->content;
    ProgressOverlay::show();
    HelpRequest::send(
        HelpType::Help, entry->id, HelpLevel::Article,
        [screen = weakFromThis(), title](std::shared_ptr<OMHelpMenu> reply) {
            const auto self = screen.lock();
            if (!self)
                return;
            ProgressOverlay::dismiss();
            self->m_articleLoading = false;
            // The order matters: first() may be called only on a list that isn't empty, and the
            // element it gives may itself be null.
            if (reply && reply->success && reply->count > 0 && !reply->data.isEmpty() && reply->data.first()) {
                auto page = std::make_shared<HelpDetailVC>();
                // Both properties must be set before the push, since the page reads them once, as
                // its view loads.
                page->strTitle = title;
                page->helpData = reply->data.first();
                self->pushFromTop(page);
                return;
            }
            QTAlertViewUtil::instance().showAlertViewWithMessage(QStringLiteral("后台配置有问题, 请联系管理员"), {});
        },
        [screen = weakFromThis()](const QString &message) {
            if (const auto self = screen.lock()) {
                self->m_articleLoading = false;
                ProgressOverlay::showError(message);
            }
        });
}

// Gives null for a missing menu, a section out of range or an empty slot in the list, so callers
// have one test to make.
std::shared_ptr<OMHelpMenuData> HelpMainVC::topicAt(int section) const
{
    if (!firstLevelMenu || section < 0 || section >= firstLevelMenu->data.size())
        return nullptr;
    return firstLevelMenu->data.at(section);
}

TableView *HelpMainVC::tableView()
{
    if (!m_tableView) {
        m_tableView = new TableView(TableView::Style::Grouped);
        m_tableView->setObjectName(QStringLiteral("tableView"));
        m_tableView->setBackgroundColor(Qt::transparent);
        m_tableView->setDataSource(this);
        m_tableView->setDelegate(this);
    }
    return m_tableView;
}

int HelpMainVC::numberOfSectionsInTableView(TableView *)
{
    if (!firstLevelMenu)
        return 0;
    // The reply's own count is held within the list it came with: with 9 topics, a count of 12
    // gives 9 sections, 3 gives 3 and -1 gives 0.
    return int(std::clamp<qint64>(firstLevelMenu->count, 0, firstLevelMenu->data.size()));
}

int HelpMainVC::numberOfRowsInSection(TableView *, int section)
{
    const auto topic = topicAt(section);
    if (!topic || !mdOpenStatus.value(topic->id))
        return 0;
    // An open topic whose entries haven't arrived has no rows yet.
    const auto entries = mdSecondMenu.constFind(topic->id);
    return entries == mdSecondMenu.constEnd() ? 0 : int(entries->size());
}

TableViewCell *HelpMainVC::cellForRowAtIndexPath(TableView *, const TableIndexPath &indexPath)
{
    auto *cell = new TableViewCell(TableViewCell::CellStyle::Default, QString());
    cell->setAccessoryType(TableViewCell::AccessoryType::DisclosureIndicator);
    cell->setIndentationWidth(20);
    cell->setIndentationLevel(1);
    cell->textLabel()->setFont(Theme::systemFont(15));
    QPalette palette = cell->textLabel()->palette();
    palette.setColor(QPalette::WindowText, Theme::textPrimary());
    cell->textLabel()->setPalette(palette);
    const auto topic = topicAt(indexPath.section);
    // value() falls back at both steps: an unknown topic gives an empty list, and a row beyond the
    // list gives null, which shows as blank text.
    const auto entry = topic ? mdSecondMenu.value(topic->id).value(indexPath.row) : nullptr;
    // Long titles end before the disclosure mark, elided by the row itself.
    cell->textLabel()->setText(entry ? entry->content : QString());
    return cell;
}

qreal HelpMainVC::heightForRowAtIndexPath(TableView *, const TableIndexPath &)
{
    return 44;
}

qreal HelpMainVC::heightForHeaderInSection(TableView *, int)
{
    // Must agree with the height of 40 that viewForHeaderInSection gives its header.
    return 40;
}

qreal HelpMainVC::heightForFooterInSection(TableView *, int)
{
    // Leaves practically no gap below a section.
    return 0.01;
}

// Builds a new header on each call, so the arrow follows mdOpenStatus after a reload.
QWidget *HelpMainVC::viewForHeaderInSection(TableView *tableView, int section)
{
    const auto topic = topicAt(section);
    const int width = tableView->width();
    auto *header = Child::viewWithColor(Theme::white(), QRect(0, 0, width, 40));
    header->setObjectName(QStringLiteral("headView"));
    header->setProperty(kSectionProperty, section);

    const bool open = topic && mdOpenStatus.value(topic->id);
    auto *arrow = CZ::imageViewWithImageName(open ? QStringLiteral("bt_more_down") : QStringLiteral("bt_more"));
    arrow->setObjectName(open ? QStringLiteral("bt_more_down") : QStringLiteral("bt_more"));
    QLabel *title = Child::labelWithTitle(QString(), 18, Theme::textPrimary());
    title->setObjectName(QStringLiteral("lbTitle"));
    // Long titles end before the header's edge.
    title->setText(topic ? topic->content : QString());
    LabelElision::elideRight(title);
    QWidget *top = hu::hw_lineView();
    QWidget *bottom = hu::hw_lineView();
    for (QWidget *part : {static_cast<QWidget *>(arrow), static_cast<QWidget *>(title), top, bottom})
        addSubview(header, part);
    makeConstraints(title, [header](ConstraintMaker &m) {
        m.l().me(40);
        m.cy().e(GL::cy(header));
        // An upper limit and not a fixed edge: a short title keeps its own width, a long one stops
        // 10 before the header's edge and is elided.
        m.r().le(GL::r(header)).o(-10);
    });
    makeConstraints(arrow, [header](ConstraintMaker &m) {
        m.l().me(5);
        m.cy().e(GL::cy(header));
    });
    makeConstraints(top, [](ConstraintMaker &m) {
        m.l().me(0);
        m.r().me(0);
        m.t().me(0);
        m.h().me(0.5);
    });
    makeConstraints(bottom, [](ConstraintMaker &m) {
        m.l().me(0);
        m.r().me(0);
        m.b().me(0);
        m.h().me(0.5);
    });
    // Becomes null if the header is deleted before the tap is handled, and onClickHeadView ignores
    // null.
    QPointer<QWidget> tapped(header);
    TapGesture::attach(header, [screen = weakFromThis(), tapped] {
        if (const auto self = screen.lock())
            self->onClickHeadView(tapped);
    });
    return header;
}

void HelpMainVC::didSelectRowAtIndexPath(TableView *tableView, const TableIndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    const auto topic = topicAt(indexPath.section);
    if (!topic)
        return;
    // Passed on unchecked, as loadDetailHelpWith turns a null entry away.
    loadDetailHelpWith(mdSecondMenu.value(topic->id).value(indexPath.row));
}

} // namespace vantro
