#pragma once

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

class QEvent;
class QLabel;
class QPaintEvent;
class QResizeEvent;
class QVariantAnimation;

namespace vantro {

// One row of a table view. Subclasses put their views into contentView(); the default
// styles show textLabel(), detailTextLabel() and imageView() themselves. The table sets
// the cell's frame, its selected state and its separator lines.
class TableViewCell : public QWidget {
    Q_OBJECT

public:
    enum class CellStyle { Default, Value1, Value2, Subtitle };
    enum class SelectionStyle { None, Default };
    enum class AccessoryType { None, DisclosureIndicator, Checkmark };

    explicit TableViewCell(CellStyle style = CellStyle::Default, const QString &reuseIdentifier = QString(),
                           QWidget *parent = nullptr);
    ~TableViewCell() override;

    QString reuseIdentifier() const;
    CellStyle cellStyle() const;

    QWidget *contentView() const;
    QLabel *textLabel();
    QLabel *detailTextLabel();    // shown by the Value1, Value2 and Subtitle styles only
    QLabel *imageView();

    void setAccessoryType(AccessoryType type);
    AccessoryType accessoryType() const;
    void setAccessoryView(QWidget *view);   // takes it; replaces the accessory type's mark
    QWidget *accessoryView() const;

    void setSelectionStyle(SelectionStyle style);
    SelectionStyle selectionStyle() const;

    void setIndentationLevel(int level);
    int indentationLevel() const;
    void setIndentationWidth(int points);
    int indentationWidth() const;

    // An invalid or transparent colour lets the table's background show through.
    void setBackgroundColor(const QColor &color);
    QColor backgroundColor() const;

    bool isSelected() const;
    virtual void setSelected(bool selected, bool animated = false);
    bool isHighlighted() const;
    virtual void setHighlighted(bool highlighted, bool animated = false);

    // Runs when the table hands the cell out again for another row.
    virtual void prepareForReuse();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class TableCellPool;   // names a cell of a registered class
    friend class TableView;

    // -1 for no line at the bottom; the top line always spans the cell.
    void setSeparators(bool top, int bottomInset, const QColor &color);
    void layoutSubviews();
    int accessoryWidth() const;
    void fadeSelectionTo(qreal level, bool animated);

    CellStyle m_style;
    QString m_reuseIdentifier;
    QWidget *m_contentView = nullptr;
    QLabel *m_textLabel = nullptr;
    QLabel *m_detailTextLabel = nullptr;
    QLabel *m_imageView = nullptr;
    AccessoryType m_accessoryType = AccessoryType::None;
    QPointer<QWidget> m_accessoryView;
    SelectionStyle m_selectionStyle = SelectionStyle::Default;
    int m_indentationLevel = 0;
    int m_indentationWidth = 10;
    QColor m_background = Qt::white;
    bool m_selected = false;
    bool m_highlighted = false;
    qreal m_selectionLevel = 0.0;      // how strongly the selection colour shows, 0..1
    QVariantAnimation *m_selectionFade = nullptr;
    QWidget *m_topLine = nullptr;
    QWidget *m_bottomLine = nullptr;
    int m_bottomInset = -1;
};

} // namespace vantro
