#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QWidget>

class QLabel;
class QPaintEvent;
class QPushButton;
class QResizeEvent;

namespace vantro {

// The 44-point bar above a picker: a cancel button at the left, an optional title in the
// middle and a confirm button at the right. Its buttons never take the keyboard focus,
// so pressing them leaves the field that opened the picker in charge.
class PickerToolbar : public QWidget {
    Q_OBJECT

public:
    static constexpr int kHeight = 44;

    explicit PickerToolbar(const QString &cancelTitle = QStringLiteral("取消"),
                           const QString &doneTitle = QStringLiteral("确定"), QWidget *parent = nullptr);
    ~PickerToolbar() override;

    QPushButton *cancelButton() const;
    QPushButton *doneButton() const;
    QLabel *titleLabel() const;
    void setTitle(const QString &title);

    // The buttons' text colour.
    void setTintColor(const QColor &color);
    QColor tintColor() const;
    // Drawn stretched over the bar in place of its plain colour.
    void setBackgroundImage(const QPixmap &image);

    QSize sizeHint() const override;

Q_SIGNALS:
    void cancelClicked();
    void doneClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void styleButtons();

    QPushButton *m_cancel;
    QPushButton *m_done;
    QLabel *m_title;
    QColor m_tint;
    QPixmap m_background;
};

} // namespace vantro
