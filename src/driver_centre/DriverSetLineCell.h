#pragma once

#include "ui/BaseCell.h"

#include <QString>

class QLabel;

namespace vantro {

class ImageView;

// The route row of the driver settings: the title, then departure, arrow and
// destination at the right.
class DriverSetLineCell : public BaseCell {
    Q_OBJECT
public:
    DriverSetLineCell(CellStyle style, const QString &reuseIdentifier, QWidget *parent = nullptr);
    ~DriverSetLineCell() override;

    // The title-and-value row's identifier: the rows are never dequeued.
    static QString reuseId() { return QStringLiteral("DriverSetCell"); }
    static DriverSetLineCell *createCell() { return create<DriverSetLineCell>(); }

    void updateWithTitle(const QString &title);
    void updateFrom(const QString &from, const QString &to);

    QLabel *lbTitle();
    QLabel *lbFrom();     // the departure city
    ImageView *ivBetween();
    QLabel *lbValue();    // the destination city

private:
    QLabel *m_lbTitle = nullptr;
    QLabel *m_lbFrom = nullptr;
    ImageView *m_ivBetween = nullptr;
    QLabel *m_lbValue = nullptr;
};

} // namespace vantro
