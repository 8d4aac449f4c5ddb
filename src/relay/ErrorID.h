#pragma once

#include <string>

namespace naval::libKandrel {

// Error ids of the facade's error event.
enum class ErrorID : int {
    ERR_CENTER_GET_PING_TARGET_EMPTY = 1000,   // the relay list is empty; param 0
    ERR_CENTER_GET_PING_TARGET_FAILED = 1001,  // the relay list reply failed; param its result
    ERR_CENTER_ACK_PING_REPORT_FAILED = 1002,  // the ping report reply failed; param its result
    ERR_CENTER_SELECT_RELAY_FAILED = 1003,     // the relay selection reply failed; param its result
    ERR_RECONNECT_DATA_NOT_FOUNT = 1004,       // never raised by this client
    // The center server did not answer within SERVER_TIMEOUT_MS; param the command waited for.
    ERR_CENTER_TIMEOUT = 1005,
    ERR_RELAY_LOGIN_FAILED = 2000,  // the relay refused the login; param 0
    ERR_RELAY_KICK = 2001,          // the relay sent a kick-out notice; param its result
    // The relay did not answer within SERVER_TIMEOUT_MS; param the command waited for.
    ERR_RELAY_TIMEOUT = 2002,
};

// The member name, or the number when the value is no member.
std::string ErrorIDName(int id);

}  // namespace naval::libKandrel
