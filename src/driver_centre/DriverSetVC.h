#pragma once

#include "ui/BaseViewController.h"
// After the Qt headers: moc cannot read <compare> on its own.
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <QList>
#include <QString>

namespace vantro {

class Button;
class DriverSetCell;
class DriverSetLineCell;
class ImageView;
class PickerToolbar;
class PickerView;
class TableView;
class TextField;

// "司机设置": the driver's vetting state and which bookings he takes (seats, booking
// type, range and route), the service's banner and the logout. The route is saved as
// soon as it is picked; seats, type and range together by the save button. Opened
// from the home screen's right bar button for a logged-in driver.
class DriverSetVC : public BaseViewController, public TableViewDataSource, public TableViewDelegate {
    Q_OBJECT
    VANTRO_VIEW_CONTROLLER(DriverSetVC)
public:
    DriverSetVC();
    ~DriverSetVC() override;

    // What the save requests send, as texts.
    QString seatNew, orderNew, rangeNew, lineNew;

    // The picker's toolbar, the save bar button and the logout.
    void onCancel();
    void onDone();
    void onClickSave();
    // Ends the session and returns the stack to its root.
    void btnLogoutOnClicked();

    void loadAd();
    void loadUserDefaultValue();
    void saveLine();

    ImageView *ivAd();
    TableView *tableView();
    DriverSetCell *cellAuthStatus();
    DriverSetCell *cellSeats();
    DriverSetCell *cellOrderType();
    DriverSetCell *cellRange();
    DriverSetLineCell *cellLine();
    const QList<QWidget *> &arrCells();
    PickerView *pv();
    PickerToolbar *toolbar();
    TextField *tfInput();
    Button *btnLogout();

    int numberOfSectionsInTableView(TableView *tableView) override;
    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const TableIndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(TableView *tableView, const TableIndexPath &indexPath) override;
    qreal heightForHeaderInSection(TableView *tableView, int section) override;
    qreal heightForFooterInSection(TableView *tableView, int section) override;
    void didSelectRowAtIndexPath(TableView *tableView, const TableIndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    void layoutViews();
    void endPicking();   // the picker slides down
    void setBannerHeight(double height);
    template <class Cell>
    Cell *makeCell(const char *name, bool disclosure);

    ImageView *m_ivAd = nullptr;
    TableView *m_tableView = nullptr;
    DriverSetCell *m_cellAuthStatus = nullptr;
    DriverSetCell *m_cellSeats = nullptr;
    DriverSetCell *m_cellOrderType = nullptr;
    DriverSetCell *m_cellRange = nullptr;
    DriverSetLineCell *m_cellLine = nullptr;
    QList<QWidget *> m_arrCells;
    PickerView *m_pv = nullptr;
    PickerToolbar *m_toolbar = nullptr;
    TextField *m_tfInput = nullptr;
    Button *m_btnLogout = nullptr;
    bool m_savingLine = false;      // a route request under way
    bool m_saving = false;          // a settings request under way
};

} // namespace vantro
