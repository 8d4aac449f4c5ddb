/*
 * Turns the numeric error ids into text, with one switch case for each enum member and the number
 * itself as fallback.
 */
#include "relay/ErrorID.h"

namespace naval::libKandrel {

// Casting an undeclared number is well defined here because ErrorID has int as its fixed
// underlying type; such a value just matches no case.
std::string ErrorIDName(int id) {
    switch (static_cast<ErrorID>(id)) {
        case ErrorID::ERR_CENTER_GET_PING_TARGET_EMPTY:
            return "ERR_CENTER_GET_PING_TARGET_EMPTY";
        case ErrorID::ERR_CENTER_GET_PING_TARGET_FAILED:
            return "ERR_CENTER_GET_PING_TARGET_FAILED";
        case ErrorID::ERR_CENTER_ACK_PING_REPORT_FAILED:
            return "ERR_CENTER_ACK_PING_REPORT_FAILED";
        case ErrorID::ERR_CENTER_SELECT_RELAY_FAILED:
            return "ERR_CENTER_SELECT_RELAY_FAILED";
        case ErrorID::ERR_RECONNECT_DATA_NOT_FOUNT:
            return "ERR_RECONNECT_DATA_NOT_FOUNT";
        case ErrorID::ERR_CENTER_TIMEOUT:
            return "ERR_CENTER_TIMEOUT";
        case ErrorID::ERR_RELAY_LOGIN_FAILED:
            return "ERR_RELAY_LOGIN_FAILED";
        case ErrorID::ERR_RELAY_KICK:
            return "ERR_RELAY_KICK";
        case ErrorID::ERR_RELAY_TIMEOUT:
            return "ERR_RELAY_TIMEOUT";
    }
    // An id such as 1234 comes back as "1234".
    return std::to_string(id);
}

}  // namespace naval::libKandrel
