/*
 * Turns a Qt position source's signals into calls of two handlers, which live inside the
 * connections and go with the source. Nothing is reported until startUpdates() is called.
 */
#include "platform/linux/position/QtPositionSource.h"

#include <QGeoPositionInfo>
#include <QGeoPositionInfoSource>

#include <utility>

namespace vantro {

QtPositionSource::QtPositionSource(std::unique_ptr<QGeoPositionInfoSource> source, PositionBackend::FixHandler fix,
                                   PositionBackend::ErrorHandler error)
    : m_source(std::move(source))
{
    QObject::connect(m_source.get(), &QGeoPositionInfoSource::positionUpdated, m_source.get(),
                     [fix = std::move(fix)](const QGeoPositionInfo &info) {
                         // Reports without a valid time stamp or coordinate are dropped, so the
                         // handler always gets a usable position.
                         if (!info.isValid() || !info.coordinate().isValid())
                             return;
                         // The heading starts empty and is filled only when the report carries a
                         // direction, so an unknown heading is not mistaken for 0, north.
                         PositionBackend::Fix report{info.coordinate().latitude(), info.coordinate().longitude(), {}};
                         if (info.hasAttribute(QGeoPositionInfo::Direction))
                             report.heading = info.attribute(QGeoPositionInfo::Direction);
                         fix(report);
                     });
    QObject::connect(m_source.get(), &QGeoPositionInfoSource::errorOccurred, m_source.get(),
                     [error = std::move(error)](QGeoPositionInfoSource::Error code) {
                         // The handler gets the enum's number as text, for example "1" for
                         // ClosedError.
                         error(QString::number(int(code)));
                     });
}

QtPositionSource::~QtPositionSource() = default;

void QtPositionSource::startUpdates()
{
    m_source->startUpdates();
}

void QtPositionSource::stopUpdates()
{
    m_source->stopUpdates();
}

} // namespace vantro
