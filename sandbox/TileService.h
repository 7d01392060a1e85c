#pragma once

#include <string>

namespace sandbox {

class StandIn;

// The stand-in's tile server: GET <prefix>{z}/{x}/{y}.png answers TilePainter's tile
// as image/png, or 404 for a level or place it does not serve.
class TileService {
public:
    static void mount(StandIn &standIn, const std::string &prefix = "/tiles/");
};

} // namespace sandbox
