/*
 * Feeds the picker wheels from one shared object. m_pvType and the column select a list in
 * listFor(), and the row titles and most row counts come from that list. The lists are filled on
 * first use and then kept. As makePickerView() gives each wheel this same object, a call to
 * setPvType() changes the answers for all of them at once.
 */
#include "driver_centre/DriverSetHelper.h"

#include "driver_centre/DriverSetPvType.h"
#include "platform/ui/PickerView.h"
#include "ui/CommonUtil.h"
#include "ui/Theme.h"

namespace vantro {

DriverSetHelper &DriverSetHelper::instance()
{
    static DriverSetHelper helper;   // made once, thread-safe
    return helper;
}

PickerView *DriverSetHelper::makePickerView()
{
    // Made without a parent, so the caller has to take ownership.
    auto *pv = new PickerView;
    pv->setObjectName(QStringLiteral("pv"));
    pv->resize(int(Theme::screenWidth()), PickerView::kDefaultHeight);
    pv->setDataSource(&instance());
    pv->setDelegate(&instance());
    return pv;
}

void DriverSetHelper::reset()
{
    // Kind 0 is DriverSetPvTypeSeats, so a wheel that asks after a reset gets the seat options.
    instance().m_pvType = 0;
}

// The result points into a member list of the helper, so callers must not delete it. For the plate
// prefix, column 0 gives the provinces, column 1 the letters, and 2 or -1 null.
const QStringList *DriverSetHelper::listFor(int component)
{
    const bool first = component == 0;
    switch (m_pvType) {
    case DriverSetPvTypeSeats:
        return first ? &arrSeatOptions() : nullptr;
    case DriverSetPvTypeOrderType:
        return first ? &arrTypeOptions() : nullptr;
    case DriverSetPvTypeRange:
        return first ? &arrRadioOptions() : nullptr;
    case DriverSetPvTypeLine:
        return first ? &arrLineFromOptions() : component == 1 ? &arrLineToOptions() : nullptr;
    case DriverSetPvTypeCity:
        return first ? &arrLineFromOptions() : nullptr;
    case DriverSetPvTypePlatePrefix:
        return first ? &arrProvOptions() : component == 1 ? &arrAZOptions() : nullptr;
    default:
        return nullptr;
    }
}

int DriverSetHelper::numberOfComponentsInPickerView(PickerView *)
{
    // An unknown kind still has one column, which then counts 0 rows because listFor() gives null.
    return m_pvType == DriverSetPvTypeLine || m_pvType == DriverSetPvTypePlatePrefix ? 2 : 1;
}

int DriverSetHelper::numberOfRowsInComponent(PickerView *, int component)
{
    // Needed for the route kind, whose branch below never looks at the column; for the others
    // listFor() already rejects a negative one.
    if (component < 0)
        return 0;
    // Both route columns are as long as the departure list.
    if (m_pvType == DriverSetPvTypeLine)
        return int(arrLineFromOptions().size());
    const QStringList *list = listFor(component);
    return list ? int(list->size()) : 0;
}

QString DriverSetHelper::titleForRow(PickerView *, int row, int component)
{
    const QStringList *list = listFor(component);
    // QStringList::at() needs a valid index. With the six seat options, rows 0 to 5 have a title,
    // while -1 and 6 give "".
    if (!list || row < 0 || row >= list->size())
        return QString();
    return list->at(row);
}

const QStringList &DriverSetHelper::arrSeatOptions()
{
    if (m_seats.isEmpty())
        m_seats = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                   QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("自动")};
    return m_seats;
}

const QStringList &DriverSetHelper::arrTypeOptions()
{
    if (m_types.isEmpty())
        m_types = {QStringLiteral("实时单"), QStringLiteral("预约单")};
    return m_types;
}

const QStringList &DriverSetHelper::arrRadioOptions()
{
    // Kilometres; "自动" is the range code 6000.
    if (m_radios.isEmpty())
        m_radios = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                    QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("自动")};
    return m_radios;
}

const QStringList &DriverSetHelper::arrLineFromOptions()
{
    // Empty counts as not yet filled, so if the city source returned nothing, it is asked again at
    // the next call.
    if (m_lineFrom.isEmpty())
        m_lineFrom = CommonUtil::arrCarCitys();
    return m_lineFrom;
}

const QStringList &DriverSetHelper::arrLineToOptions()
{
    if (m_lineTo.isEmpty())
        m_lineTo = CommonUtil::arrCarCitys();
    return m_lineTo;
}

const QStringList &DriverSetHelper::arrProvOptions()
{
    if (m_provinces.isEmpty()) {
        const QString abbreviations = QStringLiteral("京津沪渝冀晋辽吉黑苏浙皖闽赣鲁豫鄂湘粤琼川贵云陕甘青藏桂蒙宁新");
        // One option for each QChar, which works as long as every abbreviation is a single UTF-16
        // unit.
        for (const QChar c : abbreviations)
            m_provinces << QString(c);
    }
    return m_provinces;
}

const QStringList &DriverSetHelper::arrAZOptions()
{
    if (m_letters.isEmpty()) {
        // Gives 26 entries, row 0 being A and row 25 Z.
        for (char c = 'A'; c <= 'Z'; ++c)
            m_letters << QString(QLatin1Char(c));
    }
    return m_letters;
}

} // namespace vantro
