#pragma once

#include <QLineEdit>
#include <QPointer>

namespace vantro {

// A phone text field: no frame and no background of its own (its layer gives them),
// the text centred vertically, and an optional view at its left edge before the
// text, shown never (the default) or always.
class TextField : public QLineEdit {
    Q_OBJECT

public:
    enum class ViewMode { Never, Always };

    explicit TextField(QWidget *parent = nullptr);
    ~TextField() override;

    // The field takes the view (and deletes the one before); the view keeps its size
    // and sits at the left edge, centred vertically; the text starts after it.
    QWidget *leftView() const { return m_leftView; }
    void setLeftView(QWidget *view);
    ViewMode leftViewMode() const { return m_leftViewMode; }
    void setLeftViewMode(ViewMode mode);

    void setSecureTextEntry(bool secure);
    bool isSecureTextEntry() const;

    void sizeToFit();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeLeftView();

    QPointer<QWidget> m_leftView;
    ViewMode m_leftViewMode = ViewMode::Never;
};

} // namespace vantro
