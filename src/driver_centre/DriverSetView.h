#pragma once

#include "platform/ui/PickerViewDataSource.h"
#include "platform/ui/PickerViewDelegate.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>

class QLabel;

namespace vantro {

class ImageView;
class PickerToolbar;
class PickerView;
class TextField;

// A panel for a real-time order-taking range ("1" to "5" kilometres or "自动") and a
// reservation window (a start and an end, each a day and an hour). Its choices stay
// in the panel: it sends nothing and stores nothing. Its owner decides whether it
// shows; a tap on the clear background around the box runs the dismiss block.
class DriverSetView : public QWidget, public PickerViewDataSource, public PickerViewDelegate {
    Q_OBJECT
public:
    explicit DriverSetView(QWidget *parent = nullptr);
    ~DriverSetView() override;

    std::function<void()> dismissBlock;
    int currIndex = 1;   // the range choice: 1 to 5 kilometres, 6 "自动"

    const QStringList &arrDays();
    const QStringList &arrHours();

    void updateUILabels();
    void updateStartTime();
    void updateEndTime();
    void doneFromTimeSelect();
    void cancelFromTimeSelect();
    void doneToTimeSelect();

    int numberOfComponentsInPickerView(PickerView *pickerView) override;
    int numberOfRowsInComponent(PickerView *pickerView, int component) override;
    QString titleForRow(PickerView *pickerView, int row, int component) override;
    void didSelectRow(PickerView *pickerView, int row, int component) override;

    QWidget *vClearBg();
    ImageView *ivGreenBg();
    QLabel *lbTitle();
    const QList<QLabel *> &rangeLabels();   // lb1 ... lb6
    ImageView *ivLine();
    ImageView *ivRedPoint();
    QLabel *lbTimeSet();
    QWidget *vSplit();
    QLabel *lbTimeStart();
    QLabel *lbTimeEnd();
    TextField *tfTimeFrom();
    TextField *tfTimeTo();
    PickerToolbar *toolbarFrom();
    PickerToolbar *toolbarTo();
    PickerView *pvFrom();
    PickerView *pvTo();

private:
    void layoutViews();
    void endEditingInPanel();
    bool isPickingTime() const;
    void onClearBgTapped();
    QString selectedTime(PickerView *picker);
    PickerToolbar *makeToolbar(const QString &title, const char *name);
    PickerView *makePicker(const char *name);
    TextField *makeField(const char *name, PickerView *picker, PickerToolbar *toolbar);
    QLabel *makeTimeLabel(const QString &text, const char *name);

    QStringList m_arrDays, m_arrHours;
    QWidget *m_vClearBg = nullptr;
    ImageView *m_ivGreenBg = nullptr;
    QLabel *m_lbTitle = nullptr;
    QList<QLabel *> m_rangeLabels;
    ImageView *m_ivLine = nullptr;
    ImageView *m_ivRedPoint = nullptr;
    QLabel *m_lbTimeSet = nullptr;
    QWidget *m_vSplit = nullptr;
    QLabel *m_lbTimeStart = nullptr;
    QLabel *m_lbTimeEnd = nullptr;
    TextField *m_tfTimeFrom = nullptr;
    TextField *m_tfTimeTo = nullptr;
    PickerToolbar *m_toolbarFrom = nullptr;
    PickerToolbar *m_toolbarTo = nullptr;
    PickerView *m_pvFrom = nullptr;
    PickerView *m_pvTo = nullptr;
};

} // namespace vantro
