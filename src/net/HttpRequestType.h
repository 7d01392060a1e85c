#pragma once

namespace vantro {

// The request method code every caller passes; where the fields travel.
enum class HttpRequestType : int {
    Get = 0,        // query string
    Post = 1,       // body
    Put = 2,        // body
    Delete = 3,     // query string
};

} // namespace vantro
