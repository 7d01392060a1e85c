# Build settings: cache variables whose defaults point at the stand-in service on loopback.
set(VANTRO_SANDBOX_PORT "18480" CACHE STRING "Loopback port of the stand-in service")
set(_sb "http://127.0.0.1:${VANTRO_SANDBOX_PORT}")
set(ServerBaseURL "${_sb}/api/" CACHE STRING "Base URL of the carpool service (ends in /)")
set(ServerImageBaseURL "${_sb}/img/" CACHE STRING "Base URL of the service's pictures")
set(PushServiceURL "${_sb}/push/" CACHE STRING "Base URL of the push service")
set(MapServiceURL "${_sb}/map/" CACHE STRING "Base URL of the map service")
set(AppStoreURL "${_sb}/store/" CACHE STRING "Base URL of the app store lookup and pages")
set(PushAppKey "" CACHE STRING "Application key of the push service")
set(MapAccessKey "" CACHE STRING "Access key of the map service")
set(WechatAppId "" CACHE STRING "WeChat application identifier")
set(AppStoreId "" CACHE STRING "Application store identifier")
set(ServicePhoneNumber "" CACHE STRING "Customer-service telephone number")

# Passwords, tokens, forced logouts and the map access key travel to these hosts: plain http only on loopback.
foreach(_var ServerBaseURL PushServiceURL MapServiceURL)
    set(_url "${${_var}}")
    if(NOT _url MATCHES "^https://" AND NOT _url MATCHES "^http://(127\\.[0-9]+\\.[0-9]+\\.[0-9]+|localhost|\\[::1\\])(:[0-9]+)?/")
        message(FATAL_ERROR "${_var} must be an https:// address unless its host is a loopback address (got '${_url}')")
    endif()
endforeach()

# vantro-sandbox listens where the program looks for the service, so that moving ServerBaseURL
# moves both; scripts/run.sh reads the address back from the cache.
if(ServerBaseURL MATCHES "^http://(127\\.[0-9]+\\.[0-9]+\\.[0-9]+|localhost|\\[::1\\])(:([0-9]+))?/")
    set(_port "${CMAKE_MATCH_3}")
    string(REGEX REPLACE "^\\[(.*)\\]$" "\\1" _host "${CMAKE_MATCH_1}")
    if(_port STREQUAL "")
        set(_port 80)
    endif()
else()
    set(_host "127.0.0.1")
    set(_port "${VANTRO_SANDBOX_PORT}")
endif()
set(VANTRO_STANDIN_HOST "${_host}" CACHE INTERNAL "Host the stand-in service listens on")
set(VANTRO_STANDIN_PORT "${_port}" CACHE INTERNAL "Port the stand-in service listens on")

set(VANTRO_SETTINGS_HEADER ${CMAKE_BINARY_DIR}/generated/BuildSettings.h)
configure_file(${CMAKE_SOURCE_DIR}/cmake/BuildSettings.h.in ${VANTRO_SETTINGS_HEADER} @ONLY)
