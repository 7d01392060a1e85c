/*
 * Creates the map services and ties them together through the client. The engine, the geocoder and
 * the route search get a pointer to it, so the key the engine records is there for the searches;
 * the location service gets only the position settings. Each call makes a new object that the
 * caller owns.
 */
#include "platform/linux/LinuxMapClient.h"

#include "platform/linux/LinuxMapEngine.h"
#include "platform/linux/LinuxMapGeocoder.h"
#include "platform/linux/LinuxMapLocationService.h"
#include "platform/linux/LinuxMapRouteSearch.h"

namespace vantro {

LinuxMapClient::LinuxMapClient(LinuxPositionSettings settings, QObject *parent)
    : MapClient(parent), m_positionSettings(std::move(settings))
{
}

std::unique_ptr<MapEngine> LinuxMapClient::createEngine()
{
    return std::make_unique<LinuxMapEngine>(this);
}

std::unique_ptr<MapLocationService> LinuxMapClient::createLocationService()
{
    return std::make_unique<LinuxMapLocationService>(m_positionSettings);
}

std::unique_ptr<MapGeocoder> LinuxMapClient::createGeocoder()
{
    return std::make_unique<LinuxMapGeocoder>(this);
}

std::unique_ptr<MapRouteSearch> LinuxMapClient::createRouteSearch()
{
    return std::make_unique<LinuxMapRouteSearch>(this);
}

} // namespace vantro
