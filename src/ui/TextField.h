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
    // The phone's keypad kinds; a desktop keyboard is held to the keys the keypad has.
    enum class KeyboardType { Default, NumberPad, PhonePad, DecimalPad };

    explicit TextField(QWidget *parent = nullptr);
    ~TextField() override;

    // The field takes the view (and deletes the one before); the view keeps its size
    // and sits at the left edge, centred vertically; the text starts after it.
    QWidget *leftView() const { return m_leftView; }
    void setLeftView(QWidget *view);
    ViewMode leftViewMode() const { return m_leftViewMode; }
    void setLeftViewMode(ViewMode mode);

    // The same at the right edge, before which the text ends.
    QWidget *rightView() const { return m_rightView; }
    void setRightView(QWidget *view);
    ViewMode rightViewMode() const { return m_rightViewMode; }
    void setRightViewMode(ViewMode mode);

    KeyboardType keyboardType() const { return m_keyboardType; }
    void setKeyboardType(KeyboardType type);

    void setSecureTextEntry(bool secure);
    bool isSecureTextEntry() const;

    void sizeToFit();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeSideViews();

    QPointer<QWidget> m_leftView;
    ViewMode m_leftViewMode = ViewMode::Never;
    QPointer<QWidget> m_rightView;
    ViewMode m_rightViewMode = ViewMode::Never;
    KeyboardType m_keyboardType = KeyboardType::Default;
};

} // namespace vantro
