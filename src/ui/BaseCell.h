#pragma once

#include "platform/ui/TableViewCell.h"

#include <QString>

#include <type_traits>

namespace vantro {

// Put at the top of every cell's class body: its class operations reuseId() (the
// class name) and createCell() (a new cell of the class in the default style with an
// empty reuse identifier), as sent to the class in hand:
//     table->registerClass<MainCell>(MainCell::reuseId());
//     auto *cell = static_cast<MainCell *>(table->dequeueReusableCell(MainCell::reuseId()));
//     return MainCell::cellHeight();
// A cell that answers another identifier or height declares its own static
// reuseId() (instead of this macro's, with createCell() from BaseCell::create) or
// cellHeight().
#define VANTRO_CELL(Class)                                                                    \
public:                                                                                       \
    static QString reuseId() { return QStringLiteral(#Class); }                               \
    static Class *createCell() { return ::vantro::BaseCell::create<Class>(); }                \
                                                                                              \
private:                                                                                      \
    void vantroCellNamesItsOwnClass()                                                         \
    {                                                                                         \
        static_assert(std::is_same_v<std::remove_pointer_t<decltype(this)>, Class>,           \
                      "VANTRO_CELL names the class it is in");                                \
    }

// The base of every table cell: its reuse identifier, its row height and a plain
// constructor.
class BaseCell : public TableViewCell {
    Q_OBJECT
public:
    explicit BaseCell(CellStyle style = CellStyle::Default, const QString &reuseIdentifier = QString(),
                      QWidget *parent = nullptr);
    ~BaseCell() override;

    static QString reuseId() { return QStringLiteral("BaseCell"); }
    // The row height screens answer for the cell's rows, in points.
    static qreal cellHeight() { return 40.0; }
    static BaseCell *createCell() { return create<BaseCell>(); }

    // A new cell of the class in the default style, without a reuse identifier and
    // without a parent (the caller's table or view takes it).
    template <class Cell>
    static Cell *create()
    {
        static_assert(std::is_base_of_v<BaseCell, Cell>, "a cell of the cell base");
        return new Cell(CellStyle::Default, QString());
    }

    // Gives the content view a size that never limits its subviews.
    virtual void updateUI();
};

} // namespace vantro
