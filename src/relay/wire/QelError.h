#pragma once

#include <array>
#include <string>
#include <string_view>

namespace naval::cs_relay {

// Result codes of every codec and record operation: 0 is success, failures are negative.
class QelError {
  public:
    enum ErrorType : int {
        QEL_NO_ERROR = 0,
        QEL_ERR_SHORT_BUF_FOR_WRITE = -1,
        QEL_ERR_SHORT_BUF_FOR_READ = -2,
        QEL_ERR_STR_LEN_TOO_BIG = -3,
        QEL_ERR_STR_LEN_TOO_SMALL = -4,
        QEL_ERR_STR_LEN_CONFLICT = -5,
        QEL_ERR_MINUS_REFER_VALUE = -6,
        QEL_ERR_REFER_SURPASS_COUNT = -7,
        QEL_ERR_ARG_IS_NULL = -8,
        QEL_ERR_CUTVER_TOO_SMALL = -9,
        QEL_ERR_CUTVER_CONFILICT = -10,
        QEL_ERR_PARSE_QELIP_FAILED = -11,
        QEL_ERR_INVALID_QELIP_VALUE = -12,
        QEL_ERR_INVALID_QELTIME_VALUE = -13,
        QEL_ERR_INVALID_QELDATE_VALUE = -14,
        QEL_ERR_INVALID_QELDATETIME_VALUE = -15,
        QEL_ERR_FUNC_LOCALTIME_FAILED = -16,
        QEL_ERR_INVALID_HEX_STR_LEN = -17,
        QEL_ERR_INVALID_HEX_STR_FORMAT = -18,
        QEL_ERR_INVALID_BUFFER_PARAMETER = -19,
        QEL_ERR_NET_CUTVER_INVALID = -20,
        QEL_ERR_ACCESS_VILOATION_EXCEPTION = -21,
        QEL_ERR_ARGUMENT_NULL_EXCEPTION = -22,
        QEL_ERR_USE_HAVE_NOT_INIT_VARIABLE_ARRAY = -23,
        QEL_ERR_INVALID_FORMAT = -24,
        QEL_ERR_HAVE_NOT_SET_SIZEINFO = -25,
        QEL_ERR_VAR_STRING_LENGTH_CONFILICT = -26,
        QEL_ERR_VAR_ARRAY_CONFLICT = -27,
        QEL_ERR_BAD_TLV_MAGIC = -28,
        QEL_ERR_UNMATCHED_LENGTH = -29,
        QEL_ERR_UNION_SELECTE_FIELD_IS_NULL = -30,
        QEL_ERR_SUSPICIOUS_SELECTOR = -31,
        QEL_ERR_UNKNOWN_TYPE_ID = -32,
        QEL_ERR_LOST_REQUIRED_FIELD = -33,
        QEL_ERR_NULL_ARRAY = -34,
        QEL_ERR_METHOD_NOT_IMPLEMENTED = -35,
        QEL_ERR_INVALID_SIZEINFO_IUNITSIZE = -36,
        QEL_ERR_REFLECTION_UNSUPPORTED_TYPE = -37,
        QEL_ERR_REFER_PATH_INVALID = -38,
    };

    static constexpr int kCodeCount = 39;

    // Message of code c at index -c.
    static const std::array<std::string_view, kCodeCount> errorTab;

    // Message text of a code; codes outside the table give "unknown error".
    static std::string_view Message(int code);
    // Member name of a code ("QEL_ERR_SHORT_BUF_FOR_READ"); outside the table "QEL_ERR_UNKNOWN(<code>)".
    static std::string Name(int code);
};

}  // namespace naval::cs_relay
