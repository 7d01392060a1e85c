#pragma once

#include "platform/linux/PositionBackend.h"

#include <memory>

class QGeoPositionInfoSource;

namespace vantro {

// A Qt Positioning source handing on its valid reports and its errors.
class QtPositionSource : public PositionBackend::Source {
public:
    QtPositionSource(std::unique_ptr<QGeoPositionInfoSource> source, PositionBackend::FixHandler fix,
                     PositionBackend::ErrorHandler error);
    ~QtPositionSource() override;

    void startUpdates() override;
    void stopUpdates() override;

private:
    std::unique_ptr<QGeoPositionInfoSource> m_source;
};

} // namespace vantro
