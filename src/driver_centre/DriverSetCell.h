#pragma once

#include "ui/BaseCell.h"

#include <QString>

class QLabel;

namespace vantro {

// A title and value row of the driver settings and the vetting profile.
class DriverSetCell : public BaseCell {
    Q_OBJECT
    VANTRO_CELL(DriverSetCell)
public:
    DriverSetCell(CellStyle style, const QString &reuseIdentifier, QWidget *parent = nullptr);
    ~DriverSetCell() override;

    void updateWithTitle(const QString &title, const QString &value);
    void updateValue(const QString &value);

    QLabel *lbTitle();
    QLabel *lbValue();   // ends before the title and elides, as it can hold a service text

    // The row's labels, also those of the route row: the grey title and an eliding value.
    static QLabel *makeTitleLabel();
    static QLabel *makeValueLabel(const char *name);

private:
    QLabel *m_lbTitle = nullptr;
    QLabel *m_lbValue = nullptr;
};

} // namespace vantro
