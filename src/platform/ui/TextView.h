#pragma once

#include <QColor>
#include <QPlainTextEdit>
#include <QString>

namespace vantro {

// A text input of many lines with a placeholder shown while it is empty. Its
// background may be clear, so that a view beneath it shows through.
class TextView : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit TextView(QWidget *parent = nullptr);
    ~TextView() override;

    QString text() const;
    void setText(const QString &text);

    QString placeholder() const;
    void setPlaceholder(const QString &placeholder);

    // An invalid or transparent colour makes the background clear.
    void setBackgroundColor(const QColor &color);
    QColor backgroundColor() const;

private:
    QColor m_background = Qt::white;
};

} // namespace vantro
