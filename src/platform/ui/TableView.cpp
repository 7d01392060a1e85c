#include "platform/ui/TableView.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <QContextMenuEvent>
#include <QDebug>
#include <QEasingCurve>
#include <QLabel>
#include <QPushButton>
#include <QVariantAnimation>

#include <algorithm>

namespace vantro {

namespace {

constexpr int kSeparatorInset = 15;
constexpr int kDeleteButtonMinWidth = 74;
const QColor kDeleteRed(255, 59, 48);

} // namespace

TableView::TableView(Style style, QWidget *parent)
    : ScrollView(parent)
    , m_style(style)
    , m_sectionHeaderHeight(TableViewDelegate::automaticDimension)
    , m_sectionFooterHeight(TableViewDelegate::automaticDimension)
    , m_deleteButton(new QPushButton(contentView()))
    , m_swipeAnimation(new QVariantAnimation(this))
{
    setBackgroundColor(style == Style::Plain ? QColor(Qt::white) : QColor(239, 239, 244));
    m_deleteButton->setObjectName(QStringLiteral("btnDeleteRow"));
    m_deleteButton->setFocusPolicy(Qt::NoFocus);
    m_deleteButton->setFont(Fonts::pixels(15));
    m_deleteButton->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: white; border: none; }")
                                      .arg(kDeleteRed.name()));
    m_deleteButton->hide();
    connect(m_deleteButton, &QPushButton::clicked, this, &TableView::commitDelete);
    m_swipeAnimation->setDuration(200);
    m_swipeAnimation->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_swipeAnimation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { setSwipeReveal(value.toInt()); });
    connect(m_swipeAnimation, &QVariantAnimation::finished, this, [this] {
        if (m_swipeReveal == 0)
            hideDeleteConfirmation(false);
    });
}

TableView::~TableView() = default;

TableView::Style TableView::style() const
{
    return m_style;
}

void TableView::setDataSource(TableViewDataSource *dataSource)
{
    m_dataSource = dataSource;
}

TableViewDataSource *TableView::dataSource() const
{
    return m_dataSource;
}

void TableView::setDelegate(TableViewDelegate *delegate)
{
    m_delegate = delegate;
}

TableViewDelegate *TableView::delegate() const
{
    return m_delegate;
}

void TableView::registerClass(const QString &reuseIdentifier, CellFactory factory)
{
    m_factories[reuseIdentifier] = std::move(factory);
}

TableViewCell *TableView::dequeueReusableCell(const QString &reuseIdentifier)
{
    auto &waiting = m_pool[reuseIdentifier];
    while (!waiting.empty()) {
        QPointer<TableViewCell> cell = waiting.back();
        waiting.pop_back();
        if (cell) {
            cell->prepareForReuse();
            return cell;
        }
    }
    const auto factory = m_factories.find(reuseIdentifier);
    if (factory == m_factories.end() || !factory->second)
        return nullptr;
    TableViewCell *cell = factory->second(reuseIdentifier);
    if (!cell)
        return nullptr;
    if (cell->m_reuseIdentifier.isEmpty())
        cell->m_reuseIdentifier = reuseIdentifier;
    cell->setParent(contentView());
    cell->hide();
    return cell;
}

void TableView::reloadData()
{
    if (m_inLayout) {
        m_reloadAgain = true;   // asked from inside cellForRowAtIndexPath: once this pass is over
        return;
    }
    hideDeleteConfirmation(false);
    m_selected.reset();
    m_pressed.reset();
    for (auto &[indexPath, cell] : m_cells) {
        if (!cell)
            continue;
        if (isReusable(cell)) {
            releaseCell(cell);
        } else {
            cell->setHighlighted(false);
            cell->setSelected(false);
            cell->hide();
        }
    }
    m_cells.clear();
    rebuildModel();
    relayout();
}

int TableView::numberOfSections() const
{
    return int(m_sections.size());
}

int TableView::numberOfRowsInSection(int section) const
{
    if (section < 0 || section >= numberOfSections())
        return 0;
    return int(m_sections[section].rowHeights.size());
}

QRect TableView::rectForRowAtIndexPath(const TableIndexPath &indexPath) const
{
    if (indexPath.row < 0 || indexPath.row >= numberOfRowsInSection(indexPath.section))
        return {};
    const Section &section = m_sections[indexPath.section];
    return QRect(0, sectionsTop() + section.top + section.rowTops[indexPath.row], width(),
                 section.rowHeights[indexPath.row]);
}

QRect TableView::rectForHeaderInSection(int section) const
{
    if (section < 0 || section >= numberOfSections())
        return {};
    const Section &s = m_sections[section];
    return QRect(0, sectionsTop() + s.top, width(), s.headerHeight);
}

QRect TableView::rectForFooterInSection(int section) const
{
    if (section < 0 || section >= numberOfSections())
        return {};
    const Section &s = m_sections[section];
    return QRect(0, sectionsTop() + s.top + s.height - s.footerHeight, width(), s.footerHeight);
}

std::optional<TableIndexPath> TableView::indexPathForRowAtPoint(const QPoint &pointInView) const
{
    if (pointInView.x() < 0 || pointInView.x() >= width())
        return std::nullopt;
    const int y = mapToContent(pointInView).y() - sectionsTop();
    for (int s = 0; s < numberOfSections(); ++s) {
        const Section &section = m_sections[s];
        if (y < section.top)
            break;
        if (y >= section.top + section.height)
            continue;
        const int local = y - section.top;
        for (size_t r = 0; r < section.rowTops.size(); ++r) {
            if (local >= section.rowTops[r] && local < section.rowTops[r] + section.rowHeights[r])
                return TableIndexPath{s, int(r)};
        }
        return std::nullopt;
    }
    return std::nullopt;
}

TableViewCell *TableView::cellForRowAtIndexPath(const TableIndexPath &indexPath) const
{
    const auto found = m_cells.find(indexPath);
    if (found == m_cells.end() || !found->second || found->second->isHidden())
        return nullptr;
    return found->second;
}

std::optional<TableIndexPath> TableView::indexPathForCell(const TableViewCell *cell) const
{
    for (const auto &[indexPath, held] : m_cells) {
        if (held == cell && !held->isHidden())
            return indexPath;
    }
    return std::nullopt;
}

QList<TableViewCell *> TableView::visibleCells() const
{
    QList<TableViewCell *> cells;
    for (const auto &[indexPath, cell] : m_cells) {
        if (cell && !cell->isHidden())
            cells.append(cell);
    }
    return cells;
}

std::vector<TableIndexPath> TableView::indexPathsForVisibleRows() const
{
    std::vector<TableIndexPath> rows;
    for (const auto &[indexPath, cell] : m_cells) {
        if (cell && !cell->isHidden())
            rows.push_back(indexPath);
    }
    return rows;
}

QWidget *TableView::headerViewForSection(int section) const
{
    if (section < 0 || section >= numberOfSections())
        return nullptr;
    return m_sections[section].header;
}

QWidget *TableView::footerViewForSection(int section) const
{
    if (section < 0 || section >= numberOfSections())
        return nullptr;
    return m_sections[section].footer;
}

void TableView::scrollToRowAtIndexPath(const TableIndexPath &indexPath, bool animated)
{
    const QRect rect = rectForRowAtIndexPath(indexPath);
    if (rect.isValid())
        scrollRectToVisible(rect, animated);
}

void TableView::selectRowAtIndexPath(const TableIndexPath &indexPath, bool animated)
{
    if (!rectForRowAtIndexPath(indexPath).isValid())
        return;
    if (m_selected && *m_selected != indexPath) {
        if (TableViewCell *old = cellForRowAtIndexPath(*m_selected))
            old->setSelected(false, animated);
    }
    m_selected = indexPath;
    if (TableViewCell *cell = cellForRowAtIndexPath(indexPath))
        cell->setSelected(true, animated);
}

void TableView::deselectRowAtIndexPath(const TableIndexPath &indexPath, bool animated)
{
    if (m_selected == indexPath)
        m_selected.reset();
    if (TableViewCell *cell = cellForRowAtIndexPath(indexPath))
        cell->setSelected(false, animated);
}

std::optional<TableIndexPath> TableView::indexPathForSelectedRow() const
{
    return m_selected;
}

void TableView::setAllowsSelection(bool allows)
{
    m_allowsSelection = allows;
    if (!allows && m_selected)
        deselectRowAtIndexPath(*m_selected, false);
}

bool TableView::allowsSelection() const
{
    return m_allowsSelection;
}

void TableView::setRowHeight(qreal height)
{
    m_rowHeight = height;
}

qreal TableView::rowHeight() const
{
    return m_rowHeight;
}

void TableView::setSectionHeaderHeight(qreal height)
{
    m_sectionHeaderHeight = height;
}

qreal TableView::sectionHeaderHeight() const
{
    return m_sectionHeaderHeight;
}

void TableView::setSectionFooterHeight(qreal height)
{
    m_sectionFooterHeight = height;
}

qreal TableView::sectionFooterHeight() const
{
    return m_sectionFooterHeight;
}

void TableView::setSeparatorStyle(SeparatorStyle style)
{
    m_separatorStyle = style;
    relayout();
}

TableView::SeparatorStyle TableView::separatorStyle() const
{
    return m_separatorStyle;
}

void TableView::setSeparatorColor(const QColor &color)
{
    m_separatorColor = color;
    relayout();
}

QColor TableView::separatorColor() const
{
    return m_separatorColor;
}

void TableView::setTableHeaderView(QWidget *view)
{
    if (m_tableHeader == view)
        return;
    if (m_tableHeader)
        m_tableHeader->deleteLater();
    m_tableHeader = view;
    if (view) {
        view->setParent(contentView());
        view->show();
    }
    relayout();
}

QWidget *TableView::tableHeaderView() const
{
    return m_tableHeader;
}

void TableView::setTableFooterView(QWidget *view)
{
    if (m_tableFooter == view)
        return;
    if (m_tableFooter)
        m_tableFooter->deleteLater();
    m_tableFooter = view;
    if (view) {
        view->setParent(contentView());
        view->show();
    }
    relayout();
}

QWidget *TableView::tableFooterView() const
{
    return m_tableFooter;
}

void TableView::showDeleteConfirmationForRowAtIndexPath(const TableIndexPath &indexPath, bool animated)
{
    if (!m_dataSource || !rectForRowAtIndexPath(indexPath).isValid()
        || !m_dataSource->canEditRowAtIndexPath(this, indexPath))
        return;
    if (m_swiped && *m_swiped != indexPath)
        hideDeleteConfirmation(false);
    pressEnded();
    m_swiped = indexPath;
    m_swipeAnimation->stop();
    layoutContent();    // places the button under the row
    if (animated && isVisible())
        animateSwipeTo(deleteButtonWidth());
    else
        setSwipeReveal(deleteButtonWidth());
}

void TableView::hideDeleteConfirmation(bool animated)
{
    if (!m_swiped)
        return;
    if (animated && isVisible() && m_swipeReveal > 0) {
        animateSwipeTo(0);
        return;
    }
    m_swipeAnimation->stop();
    setSwipeReveal(0);
    m_swiped.reset();
    m_deleteButton->hide();
}

std::optional<TableIndexPath> TableView::indexPathForDeleteConfirmation() const
{
    return m_swiped;
}

QPushButton *TableView::deleteConfirmationButton() const
{
    return m_deleteButton;
}

int TableView::contentHeight() const
{
    const int footer = m_tableFooter && !m_tableFooter->isHidden() ? m_tableFooter->height() : 0;
    return sectionsTop() + sectionsHeight() + footer;
}

void TableView::layoutContent()
{
    if (m_inLayout)
        return;
    m_inLayout = true;
    const int w = width();
    const int top = sectionsTop();
    if (m_tableHeader)
        m_tableHeader->setGeometry(0, 0, w, m_tableHeader->height());
    if (m_tableFooter)
        m_tableFooter->setGeometry(0, top + sectionsHeight(), w, m_tableFooter->height());
    for (const Section &section : m_sections) {
        if (section.header) {
            section.header->setGeometry(0, top + section.top, w, section.headerHeight);
            section.header->setVisible(section.headerHeight > 0);
        }
        if (section.footer) {
            section.footer->setGeometry(0, top + section.top + section.height - section.footerHeight, w,
                                        section.footerHeight);
            section.footer->setVisible(section.footerHeight > 0);
        }
    }

    // The rows in view, in order.
    const int viewTop = contentOffset();
    const int viewBottom = viewTop + height();
    std::vector<TableIndexPath> inView;
    for (int s = 0; s < numberOfSections(); ++s) {
        const Section &section = m_sections[s];
        const int sectionTop = top + section.top;
        if (sectionTop >= viewBottom)
            break;
        if (sectionTop + section.height <= viewTop)
            continue;
        for (size_t r = 0; r < section.rowTops.size(); ++r) {
            const int rowTop = sectionTop + section.rowTops[r];
            if (rowTop >= viewBottom)
                break;
            if (section.rowHeights[r] > 0 && rowTop + section.rowHeights[r] > viewTop)
                inView.push_back(TableIndexPath{s, int(r)});
        }
    }

    // Rows that left the view give their cells back first, so the rows coming in can have them.
    if (m_swiped && !std::binary_search(inView.begin(), inView.end(), *m_swiped))
        hideDeleteConfirmation(false);
    for (auto it = m_cells.begin(); it != m_cells.end();) {
        TableViewCell *cell = it->second;
        if (!cell) {
            it = m_cells.erase(it);
            continue;
        }
        if (std::binary_search(inView.begin(), inView.end(), it->first)) {
            ++it;
            continue;
        }
        if (isReusable(cell)) {
            releaseCell(cell);
            it = m_cells.erase(it);
        } else {
            cell->hide();   // kept for its row: the data source made it for that row alone
            ++it;
        }
    }
    for (const TableIndexPath &indexPath : inView) {
        const auto found = m_cells.find(indexPath);
        TableViewCell *cell = found != m_cells.end() ? found->second.data() : nullptr;
        if (!cell && m_dataSource) {
            cell = m_dataSource->cellForRowAtIndexPath(this, indexPath);
            if (!cell) {
                qWarning() << "TableView: no cell for row" << indexPath.row << "of section" << indexPath.section;
                continue;
            }
            for (auto it = m_cells.begin(); it != m_cells.end(); ++it) {
                if (it->second == cell) {   // the same cell given for another row leaves that row
                    m_cells.erase(it);
                    break;
                }
            }
            for (auto &[id, waiting] : m_pool)
                waiting.erase(std::remove(waiting.begin(), waiting.end(), cell), waiting.end());
            if (cell->parentWidget() != contentView())
                cell->setParent(contentView());
            cell->setHighlighted(false);
            cell->setSelected(m_selected == indexPath);
            m_cells[indexPath] = cell;
        }
        if (cell)
            placeCell(cell, indexPath, w);
    }
    m_inLayout = false;
    if (m_reloadAgain) {
        m_reloadAgain = false;
        reloadData();
    }
}

void TableView::pressStarted(const QPoint &pos)
{
    if (m_swiped || !m_allowsSelection)
        return;
    m_pressed = indexPathForRowAtPoint(pos);
    if (m_pressed) {
        if (TableViewCell *cell = cellForRowAtIndexPath(*m_pressed))
            cell->setHighlighted(true);
    }
}

void TableView::pressEnded()
{
    if (!m_pressed)
        return;
    if (TableViewCell *cell = cellForRowAtIndexPath(*m_pressed))
        cell->setHighlighted(false);
    m_pressed.reset();
}

void TableView::verticalDragStarted()
{
    hideDeleteConfirmation(true);
}

bool TableView::tapped(const QPoint &pos)
{
    if (m_swiped) {
        hideDeleteConfirmation(true);   // a tap beside the delete action only closes it
        return true;
    }
    const std::optional<TableIndexPath> indexPath = indexPathForRowAtPoint(pos);
    if (!indexPath || !m_allowsSelection)
        return false;
    if (m_selected && *m_selected != *indexPath) {
        if (TableViewCell *old = cellForRowAtIndexPath(*m_selected))
            old->setSelected(false);
    }
    m_selected = indexPath;
    if (TableViewCell *cell = cellForRowAtIndexPath(*indexPath))
        cell->setSelected(true);
    if (m_delegate)
        m_delegate->didSelectRowAtIndexPath(this, *indexPath);     // may reload or close the table
    return true;
}

bool TableView::horizontalDragStarted(const QPoint &pressPos)
{
    const std::optional<TableIndexPath> indexPath = indexPathForRowAtPoint(pressPos);
    if (!indexPath || !m_dataSource || !m_dataSource->canEditRowAtIndexPath(this, *indexPath))
        return false;
    pressEnded();
    if (m_swiped && *m_swiped != *indexPath)
        hideDeleteConfirmation(false);
    m_swipeAnimation->stop();
    if (!m_swiped) {
        m_swiped = indexPath;
        m_swipeReveal = 0;
        layoutContent();
    }
    m_swipeStartReveal = m_swipeReveal;
    return true;
}

void TableView::horizontalDragMoved(int dx)
{
    if (m_swiped)
        setSwipeReveal(std::clamp(m_swipeStartReveal - dx, 0, deleteButtonWidth()));
}

void TableView::horizontalDragEnded(int)
{
    if (!m_swiped)
        return;
    animateSwipeTo(m_swipeReveal * 2 >= deleteButtonWidth() ? deleteButtonWidth() : 0);
}

void TableView::contextMenuEvent(QContextMenuEvent *event)
{
    const std::optional<TableIndexPath> indexPath = indexPathForRowAtPoint(event->pos());
    if (!indexPath || !m_dataSource || !m_dataSource->canEditRowAtIndexPath(this, *indexPath)) {
        event->ignore();
        return;
    }
    event->accept();
    showDeleteConfirmationForRowAtIndexPath(*indexPath, true);
}

void TableView::rebuildModel()
{
    std::vector<QPointer<QWidget>> former;
    for (const Section &section : m_sections) {
        former.push_back(section.header);
        former.push_back(section.footer);
    }
    m_sections.clear();

    const int count = m_dataSource ? std::max(0, m_dataSource->numberOfSectionsInTableView(this)) : 0;
    std::vector<QWidget *> kept;
    qreal y = 0;    // heights may be fractions (0.01 hides a header); rows start on whole points
    for (int s = 0; s < count; ++s) {
        Section section;
        section.top = qRound(y);
        const QString title = m_dataSource->titleForHeaderInSection(this, s);
        QWidget *header = m_delegate ? m_delegate->viewForHeaderInSection(this, s) : nullptr;
        QWidget *footer = m_delegate ? m_delegate->viewForFooterInSection(this, s) : nullptr;
        qreal headerHeight = m_delegate ? m_delegate->heightForHeaderInSection(this, s)
                                        : TableViewDelegate::automaticDimension;
        if (headerHeight < 0)
            headerHeight = defaultHeaderHeight(s, header || !title.isEmpty());
        qreal footerHeight = m_delegate ? m_delegate->heightForFooterInSection(this, s)
                                        : TableViewDelegate::automaticDimension;
        if (footerHeight < 0)
            footerHeight = defaultFooterHeight();
        if (!header && !title.isEmpty())
            header = makeTitleHeader(title);

        y += headerHeight;
        section.headerHeight = qRound(y) - section.top;
        const int rows = std::max(0, m_dataSource->numberOfRowsInSection(this, s));
        for (int r = 0; r < rows; ++r) {
            qreal rowHeight = m_delegate ? m_delegate->heightForRowAtIndexPath(this, TableIndexPath{s, r})
                                         : TableViewDelegate::automaticDimension;
            if (rowHeight < 0)
                rowHeight = m_rowHeight;
            const int rowTop = qRound(y);
            y += std::max<qreal>(0, rowHeight);
            section.rowTops.push_back(rowTop - section.top);
            section.rowHeights.push_back(qRound(y) - rowTop);
        }
        const int footerTop = qRound(y);
        y += footerHeight;
        section.footerHeight = qRound(y) - footerTop;
        section.height = qRound(y) - section.top;

        for (QWidget *view : {header, footer}) {
            if (!view)
                continue;
            if (view->parentWidget() != contentView())
                view->setParent(contentView());
            view->show();
            kept.push_back(view);
        }
        section.header = header;
        section.footer = footer;
        m_sections.push_back(std::move(section));
    }
    for (const QPointer<QWidget> &view : former) {
        if (view && std::find(kept.begin(), kept.end(), view.data()) == kept.end()) {
            view->hide();
            view->deleteLater();
        }
    }
}

int TableView::sectionsTop() const
{
    return m_tableHeader && !m_tableHeader->isHidden() ? m_tableHeader->height() : 0;
}

int TableView::sectionsHeight() const
{
    if (m_sections.empty())
        return 0;
    const Section &last = m_sections.back();
    return last.top + last.height;
}

qreal TableView::defaultHeaderHeight(int, bool titled) const
{
    if (m_sectionHeaderHeight >= 0)
        return m_sectionHeaderHeight;
    if (m_style == Style::Plain)
        return titled ? 22 : 0;
    return titled ? 38 : 18;
}

qreal TableView::defaultFooterHeight() const
{
    if (m_sectionFooterHeight >= 0)
        return m_sectionFooterHeight;
    return m_style == Style::Plain ? 0 : 18;
}

QWidget *TableView::makeTitleHeader(const QString &title) const
{
    auto *label = new QLabel(title, contentView());
    label->setFont(Fonts::pixels(14));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(128, 128, 128));
    if (m_style == Style::Plain) {
        palette.setColor(QPalette::Window, QColor(247, 247, 247));
        label->setAutoFillBackground(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setContentsMargins(kSeparatorInset, 0, kSeparatorInset, 0);
    } else {
        label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        label->setContentsMargins(kSeparatorInset, 0, kSeparatorInset, 6);
    }
    label->setPalette(palette);
    return label;
}

void TableView::releaseCell(TableViewCell *cell)
{
    cell->setHighlighted(false);
    cell->setSelected(false);
    cell->hide();
    auto &waiting = m_pool[cell->reuseIdentifier()];
    if (std::find(waiting.begin(), waiting.end(), cell) == waiting.end())
        waiting.push_back(cell);
}

void TableView::placeCell(TableViewCell *cell, const TableIndexPath &indexPath, int width)
{
    const QRect rect = rectForRowAtIndexPath(indexPath);
    const bool swiped = m_swiped == indexPath;
    cell->setGeometry(swiped ? -m_swipeReveal : 0, rect.y(), width, rect.height());
    const int rows = numberOfRowsInSection(indexPath.section);
    if (m_separatorStyle == SeparatorStyle::None)
        cell->setSeparators(false, -1, m_separatorColor);
    else if (m_style == Style::Plain)
        cell->setSeparators(false, kSeparatorInset, m_separatorColor);
    else
        cell->setSeparators(indexPath.row == 0, indexPath.row == rows - 1 ? 0 : kSeparatorInset, m_separatorColor);
    cell->show();
    if (swiped) {
        const int buttonWidth = deleteButtonWidth();
        m_deleteButton->setText(m_delegate ? m_delegate->titleForDeleteConfirmationButtonForRowAtIndexPath(this, indexPath)
                                           : QStringLiteral("删除"));
        m_deleteButton->setGeometry(width - buttonWidth, rect.y(), buttonWidth, rect.height());
        m_deleteButton->show();
        m_deleteButton->stackUnder(cell);
    }
}

bool TableView::isReusable(const TableViewCell *cell) const
{
    return !cell->reuseIdentifier().isEmpty();
}

void TableView::setSwipeReveal(int reveal)
{
    m_swipeReveal = reveal;
    if (!m_swiped)
        return;
    if (TableViewCell *cell = cellForRowAtIndexPath(*m_swiped))
        cell->move(-reveal, cell->y());
}

void TableView::animateSwipeTo(int reveal)
{
    m_swipeAnimation->stop();
    if (!isVisible()) {
        setSwipeReveal(reveal);
        if (reveal == 0)
            hideDeleteConfirmation(false);
        return;
    }
    m_swipeAnimation->setStartValue(m_swipeReveal);
    m_swipeAnimation->setEndValue(reveal);
    m_swipeAnimation->start();
}

void TableView::commitDelete()
{
    if (!m_swiped)
        return;
    const TableIndexPath indexPath = *m_swiped;
    hideDeleteConfirmation(false);
    if (m_dataSource)
        m_dataSource->commitEditingStyle(this, TableViewDataSource::EditingStyle::Delete, indexPath);
}

int TableView::deleteButtonWidth() const
{
    const QString title = m_deleteButton->text().isEmpty() ? QStringLiteral("删除") : m_deleteButton->text();
    return std::max(kDeleteButtonMinWidth, m_deleteButton->fontMetrics().horizontalAdvance(title) + 30);
}

} // namespace vantro
