#pragma once

namespace vantro {

// The error code of a map search's result: 0 is success, anything else a failure.
enum MapSearchError : int {
    MapSearchNoError = 0,
    MapSearchNotFound = 1,          // the service found no route
    MapSearchNetworkError = 2,      // no answer, or an HTTP error or redirect
    MapSearchTimeout = 3,           // no whole answer within the request timeout
    MapSearchBadReply = 4,          // an answer that does not read as the service's shape
};

} // namespace vantro
