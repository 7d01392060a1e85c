#pragma once

#include <functional>

namespace vantro {

class ImageView;

// The service's banner, as the home screen and the driver settings show it: the
// spinner while "sys/getAd.shtml" runs, then the picture loaded into the banner with
// no placeholder (the banner stays empty until it arrives, for good if it fails). A
// refusal or a reply without a picture leaves the banner as it is; a failure shows
// its message as the overlay's error.
class AdLoader {
public:
    // heightChanged receives the banner's new height, the screen width at the
    // picture's own ratio, once a picture of some size has arrived. It is held until
    // then: a screen captured there stays alive for it.
    static void load(ImageView *banner, std::function<void(double height)> heightChanged);
};

} // namespace vantro
