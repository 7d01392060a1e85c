#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

class QPushButton;

namespace vantro {

// A list of choices that rises from the bottom of the window, with an optional title
// and a cancel button apart below them. Button indices: the cancel button is 0 when
// there is one and the other buttons follow in order from 1; without a cancel button
// they count from 0. A tap on a button closes the sheet and then hands its index to the
// handler; a tap outside counts as cancel (and does nothing without a cancel button).
// It lies in the window's top layer. Object names: "ActionSheet", "actionSheetTitle",
// "actionSheetButton<index>".
class ActionSheet : public QWidget {
    Q_OBJECT
public:
    using Handler = std::function<void(int index)>;

    static constexpr int kButtonHeight = 50;

    // Shown over the window of inView (or the main window); null when there is none.
    static ActionSheet *showSheet(QWidget *inView, const QString &title, const QString &cancelTitle,
                                  const QStringList &otherTitles, Handler handler);

    int cancelButtonIndex() const { return m_hasCancel ? 0 : -1; }
    int numberOfButtons() const { return int(m_buttons.size()); }
    QString buttonTitle(int index) const;
    QPushButton *button(int index) const;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    ActionSheet(QWidget *layer, const QString &title, const QString &cancelTitle, const QStringList &otherTitles,
                Handler handler);
    void buttonTapped(int index);

    bool m_hasCancel = false;
    std::vector<QPushButton *> m_buttons;   // by index
    QWidget *m_panel = nullptr;
    Handler m_handler;
    bool m_done = false;
};

} // namespace vantro
