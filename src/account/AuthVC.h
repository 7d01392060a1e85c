#pragma once

#include "ui/BaseViewController.h"
// After the Qt headers: moc cannot read <compare> on its own.
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <QImage>

#include <array>

namespace vantro {

class AuthCarNoCell;
class Button;
class DriverNameCell;
class DriverSetCell;
class ImageView;
class PickerToolbar;
class PickerView;
class TableView;
class TextField;

// "认证资料": the logged-in driver's vetting profile (name, seats, vehicle area and
// plate) with photos of his four documents, re-submitted to the service for vetting.
// Filled from the session record; an accepted profile goes back into it.
class AuthVC : public BaseViewController, public TableViewDataSource, public TableViewDelegate {
    Q_OBJECT
    VANTRO_VIEW_CONTROLLER(AuthVC)
public:
    AuthVC();
    ~AuthVC() override;

    int seatNew = 0;    // the seat count to send; 6 stands for automatic

    void loadDefaultValue();
    void loadImageClickEvents();
    void onClichChangeCarNo();
    void onCancel();
    void onDone();
    void doCommit();
    bool isSending() const { return m_sending; }

    // A document's photo, 0 to 3 in the order of the parts, as the picker hands it over.
    void setPhoto(int document, const QImage &photo);
    QImage photo(int document) const { return m_photos.at(size_t(document)); }

    // Made on first use, then kept.
    TableView *tableView();
    DriverNameCell *cellName();
    DriverSetCell *cellSeats();
    DriverSetCell *cellArea();
    AuthCarNoCell *cellCarNo();
    TextField *tfInput();
    PickerView *pv();
    PickerToolbar *toolbar();
    QWidget *vBottom();
    ImageView *ivJSZ();
    ImageView *ivXCZ();
    ImageView *ivSFZ();
    ImageView *ivJQX();
    ImageView *photoView(int document);
    Button *btnCommit();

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
    void openPicker(unsigned kind);
    void layoutFooter();
    ImageView *makePhotoView(int document);

    TableView *m_tableView = nullptr;
    DriverNameCell *m_cellName = nullptr;
    DriverSetCell *m_cellSeats = nullptr;
    DriverSetCell *m_cellArea = nullptr;
    AuthCarNoCell *m_cellCarNo = nullptr;
    TextField *m_tfInput = nullptr;
    PickerView *m_pv = nullptr;
    PickerToolbar *m_toolbar = nullptr;
    QWidget *m_vBottom = nullptr;
    std::array<ImageView *, 4> m_photoViews{};
    std::array<ImageView *, 4> m_arrows{};
    Button *m_btnCommit = nullptr;
    std::array<QImage, 4> m_photos;     // img1 to img4
    bool m_sending = false;
};

} // namespace vantro
