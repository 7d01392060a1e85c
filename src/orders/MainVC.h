#pragma once

#include "ui/BaseViewController.h"
// After the Qt headers: moc cannot read <compare> on its own.
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <memory>

namespace vantro {

class DriverSetView;
class ImageView;
class NewOrderView;
class OMClientList;
class OMClientListData;
class OMPushOrder;
class TableView;

// The home screen, the first screen of the root navigation stack for the whole run:
// the silent login, the banner, the duty cycle (on duty with position and seats, off
// duty), the offered bookings' cards, the cancellations, and the list of current
// bookings from which the pick-up map and the trip open.
class MainVC : public BaseViewController, public TableViewDataSource, public TableViewDelegate {
    Q_OBJECT
    VANTRO_VIEW_CONTROLLER(MainVC)
public:
    MainVC();
    ~MainVC() override;

    bool isCenterOn = false;                          // on duty, as far as this device knows
    std::shared_ptr<OMClientList> clientInfo;         // the last current-bookings reply applied
    // The offer cards still up or waiting on their grab, oldest first: held by the view,
    // a grabbed one by this screen; a card that is done with goes.
    QList<QPointer<NewOrderView>> maOrderViews;

    // The duty cycle.
    void onClickChuChe();
    void onClickShouChe();
    void updateButtonUI();
    void updateChucheState();
    void stopWork();

    void tryAutoLogin();
    void loadAd();

    // The bar buttons: the login check, then the personal centre or the driver settings.
    void showProfileMenu();
    void showScanVC();

    // "kNoteLogout", "kNoteReceOrder" and "kNoteCancelOrder".
    void onLogout(const QVariantMap &userInfo);
    void onReceiveNewOrder(const QVariantMap &userInfo);
    void onReceiveOrderCancel(const QVariantMap &userInfo);
    void showOrderDetailView(std::shared_ptr<OMPushOrder> order);
    NewOrderView *createNewOrderView();

    // The current bookings.
    void loadLatestOrders();
    void onClickStartTransport();
    void startTransport();

    // The preferences key of an offered booking's shown mark.
    static QString shownOrderKey(const QString &bkId);

    ImageView *ivAd();
    TableView *tableView();
    QWidget *vLine();
    ImageView *ivLeft();
    ImageView *ivCenter();
    ImageView *ivRight();
    // The range and reservation-time panel, over the whole view and hidden.
    DriverSetView *timeSetView();

    int numberOfSectionsInTableView(TableView *tableView) override;
    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const TableIndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(TableView *tableView, const TableIndexPath &indexPath) override;
    qreal heightForHeaderInSection(TableView *tableView, int section) override;
    qreal heightForFooterInSection(TableView *tableView, int section) override;
    void didSelectRowAtIndexPath(TableView *tableView, const TableIndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void setupNaviItems();
    void layoutViews();
    void setBannerHeight(qreal height);
    void applyLatestOrders(std::shared_ptr<OMClientList> reply);
    QList<std::shared_ptr<OMClientListData>> rows() const;
    const QList<QPixmap> &arrAnim();

    ImageView *m_ivAd = nullptr;
    TableView *m_tableView = nullptr;
    QWidget *m_vLine = nullptr;
    ImageView *m_ivLeft = nullptr;
    ImageView *m_ivCenter = nullptr;
    ImageView *m_ivRight = nullptr;
    DriverSetView *m_timeSetView = nullptr;
    QList<QPixmap> m_arrAnim;
    quint64 m_ordersRequest = 0;   // the latest reload; earlier replies are dropped
};

} // namespace vantro
