#pragma once

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "ui/BaseViewController.h"

#include <QString>

#include <memory>

namespace vantro {

class Button;
class OMPay;
class TableView;

// The top-up's confirmation: the driver's plate, mobile and amount, the channel
// (WeChat Pay or Alipay), and the pay button that has the service make the order and
// hands it to the channel.
class ChargeConfirmVC : public BaseViewController, public TableViewDataSource, public TableViewDelegate {
    Q_OBJECT
    VANTRO_VIEW_CONTROLLER(ChargeConfirmVC)
public:
    ChargeConfirmVC();
    ~ChargeConfirmVC() override;

    // The whole yuan to top up, 1 to 200; set before the push.
    void setChargeSum(int yuan) { m_chargeSum = yuan; }
    int chargeSum() const { return m_chargeSum; }

    int currSelectedIndex = 0;  // 0 WeChat Pay, 1 Alipay
    QString testAlipay;         // the last Alipay order text

    // Has the service make the order for the ticked channel; nothing while an order
    // or its payment is under way.
    void onClickCharge();
    void startAlipay(const QString &orderStr);
    void startWeixinPay(const OMPay &pay);

    TableView *tableView();
    Button *btnCharge();

    int numberOfSectionsInTableView(TableView *tableView) override;
    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const TableIndexPath &indexPath) override;
    QString titleForHeaderInSection(TableView *tableView, int section) override;
    qreal heightForRowAtIndexPath(TableView *tableView, const TableIndexPath &indexPath) override;
    qreal heightForHeaderInSection(TableView *tableView, int section) override;
    qreal heightForFooterInSection(TableView *tableView, int section) override;
    void didSelectRowAtIndexPath(TableView *tableView, const TableIndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    void orderAnswered(int channel, const std::shared_ptr<OMPay> &reply);
    void paid();
    void failed(const QString &message);

    int m_chargeSum = 0;
    bool m_busy = false;        // an order or its payment is under way
    TableView *m_tableView = nullptr;
    Button *m_btnCharge = nullptr;
};

} // namespace vantro
