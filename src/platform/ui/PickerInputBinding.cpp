/*
 * Ties the editing state of a field to the focus and to its panel. Focus arriving at the field, or
 * a call to becomeFirstResponder, leads to beginEditing, which presents the panel; focus leaving
 * both field and panel, or resignFirstResponder, leads to endEditing, which dismisses it.
 * m_firstResponder guards both ways, since one call can also arrive a second time through a focus
 * event.
 */
#include "platform/ui/PickerInputBinding.h"

#include "platform/ui/PickerInputPanel.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace vantro {

PickerInputBinding *PickerInputBinding::of(QWidget *field)
{
    if (!field)
        return nullptr;
    // Only direct children count, so the binding of a field nested inside this one is not taken
    // for its own.
    if (auto *existing = field->findChild<PickerInputBinding *>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new PickerInputBinding(field);
}

PickerInputBinding::PickerInputBinding(QWidget *field)
    : QObject(field)
    , m_field(field)
    , m_panel(new PickerInputPanel(field))
{
    field->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { focusMoved(now); });
}

PickerInputBinding::~PickerInputBinding()
{
    // Deleting a panel that holds the focus moves the focus: this binding, half gone,
    // must not hear of it.
    disconnect(qApp, nullptr, this, nullptr);
    m_firstResponder = false;
    // The panel may live in an ancestor by now; it holds the field's input views.
    delete m_panel.data();
}

QWidget *PickerInputBinding::field() const
{
    return m_field;
}

void PickerInputBinding::setInputView(QWidget *view)
{
    if (m_panel)
        m_panel->setInputView(view);
}

QWidget *PickerInputBinding::inputView() const
{
    return m_panel ? m_panel->inputView() : nullptr;
}

void PickerInputBinding::setInputAccessoryView(QWidget *view)
{
    if (m_panel)
        m_panel->setAccessoryView(view);
}

QWidget *PickerInputBinding::inputAccessoryView() const
{
    return m_panel ? m_panel->accessoryView() : nullptr;
}

PickerInputPanel *PickerInputBinding::panel() const
{
    return m_panel;
}

bool PickerInputBinding::becomeFirstResponder()
{
    if (!m_field->isEnabled())
        return false;
    if (m_firstResponder)
        return true;
    if (m_field->isVisible())
        m_field->setFocus(Qt::OtherFocusReason);    // its focus-in begins editing
    // A field in an inactive window may get no focus-in from setFocus; the check begins editing
    // here then, and not twice otherwise.
    if (!m_firstResponder)
        beginEditing();
    // A hidden field cannot hold the focus: its panel holds it in its place, so that
    // ending editing anywhere still reaches the field.
    if (!m_field->hasFocus() && m_panel && m_panel->isVisible())
        m_panel->setFocus(Qt::OtherFocusReason);
    return true;
}

bool PickerInputBinding::resignFirstResponder()
{
    if (!m_firstResponder)
        return true;
    QWidget *focus = QApplication::focusWidget();
    // Clearing the focus normally ends editing through focusMoved; the check below covers a focus
    // that was elsewhere.
    if (focus && ownsFocusOf(focus))
        focus->clearFocus();
    if (m_firstResponder)
        endEditing();
    return true;
}

bool PickerInputBinding::isFirstResponder() const
{
    return m_firstResponder;
}

bool PickerInputBinding::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_field)
        return false;
    switch (event->type()) {
    case QEvent::FocusIn:
        if (!m_firstResponder)
            beginEditing();
        return false;
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
        if (inputView()) {      // the picker is this field's keyboard
            // Returning true keeps the press from the field, while ignoring it lets it travel on
            // to the parent widgets. With only an accessory view, typing works as usual.
            event->ignore();
            return event->type() == QEvent::KeyPress;
        }
        return false;
    default:
        return false;
    }
}

void PickerInputBinding::beginEditing()
{
    // Set before the signal, so a slot that asks for first responder again does not start a second
    // round.
    m_firstResponder = true;
    // The views are looked at after the signal, so a slot may still supply them.
    Q_EMIT editingWillBegin();
    if (m_panel && (m_panel->inputView() || m_panel->accessoryView()))
        m_panel->present(PickerInputPanel::hostFor(m_field));
}

void PickerInputBinding::focusMoved(QWidget *now)
{
    // Moving into the panel, say onto a wheel, still counts as editing; losing the focus to
    // nothing ends it.
    if (!m_firstResponder || (now && ownsFocusOf(now)))
        return;
    endEditing();
}

void PickerInputBinding::endEditing()
{
    // Cleared first, because hiding the panel can move the focus and call focusMoved again.
    m_firstResponder = false;
    if (m_panel)
        m_panel->dismiss();
    Q_EMIT editingDidEnd();
}

bool PickerInputBinding::ownsFocusOf(const QWidget *widget) const
{
    // isAncestorOf does not count the panel itself, hence the separate comparison.
    return widget == m_field || (m_panel && (widget == m_panel || m_panel->isAncestorOf(widget)));
}

} // namespace vantro
