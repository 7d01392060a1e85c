#pragma once

#include "platform/ui/ModalLayer.h"

#include <QStringList>

namespace vantro {

// A list of choices that rises from the bottom of the window, with an optional title
// and a cancel button apart below them. Button indices: the cancel button is 0 when
// there is one and the other buttons follow in order from 1; without a cancel button
// they count from 0. A tap on a button closes the sheet and then hands its index to the
// handler; a tap outside counts as cancel (and does nothing without a cancel button).
// It lies in the window's top layer. Object names: "ActionSheet", "actionSheetTitle",
// "actionSheetButton<index>".
class ActionSheet : public ModalLayer {
    Q_OBJECT
public:
    static constexpr int kButtonHeight = 50;

    // Shown over the window of inView (or the main window); null when there is none.
    static ActionSheet *showSheet(QWidget *inView, const QString &title, const QString &cancelTitle,
                                  const QStringList &otherTitles, Handler handler);

    int cancelButtonIndex() const { return m_hasCancel ? 0 : -1; }
    int numberOfButtons() const { return buttonCount(); }
    QString buttonTitle(int index) const;

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    ActionSheet(QWidget *layer, const QString &title, const QString &cancelTitle, const QStringList &otherTitles,
                Handler handler);

    bool m_hasCancel = false;
    QWidget *m_panel = nullptr;
};

} // namespace vantro
