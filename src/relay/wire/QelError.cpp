#include "relay/wire/QelError.h"

namespace naval::cs_relay {

namespace {

constexpr std::array<std::string_view, QelError::kCodeCount> kNames = {
    "QEL_NO_ERROR",
    "QEL_ERR_SHORT_BUF_FOR_WRITE",
    "QEL_ERR_SHORT_BUF_FOR_READ",
    "QEL_ERR_STR_LEN_TOO_BIG",
    "QEL_ERR_STR_LEN_TOO_SMALL",
    "QEL_ERR_STR_LEN_CONFLICT",
    "QEL_ERR_MINUS_REFER_VALUE",
    "QEL_ERR_REFER_SURPASS_COUNT",
    "QEL_ERR_ARG_IS_NULL",
    "QEL_ERR_CUTVER_TOO_SMALL",
    "QEL_ERR_CUTVER_CONFILICT",
    "QEL_ERR_PARSE_QELIP_FAILED",
    "QEL_ERR_INVALID_QELIP_VALUE",
    "QEL_ERR_INVALID_QELTIME_VALUE",
    "QEL_ERR_INVALID_QELDATE_VALUE",
    "QEL_ERR_INVALID_QELDATETIME_VALUE",
    "QEL_ERR_FUNC_LOCALTIME_FAILED",
    "QEL_ERR_INVALID_HEX_STR_LEN",
    "QEL_ERR_INVALID_HEX_STR_FORMAT",
    "QEL_ERR_INVALID_BUFFER_PARAMETER",
    "QEL_ERR_NET_CUTVER_INVALID",
    "QEL_ERR_ACCESS_VILOATION_EXCEPTION",
    "QEL_ERR_ARGUMENT_NULL_EXCEPTION",
    "QEL_ERR_USE_HAVE_NOT_INIT_VARIABLE_ARRAY",
    "QEL_ERR_INVALID_FORMAT",
    "QEL_ERR_HAVE_NOT_SET_SIZEINFO",
    "QEL_ERR_VAR_STRING_LENGTH_CONFILICT",
    "QEL_ERR_VAR_ARRAY_CONFLICT",
    "QEL_ERR_BAD_TLV_MAGIC",
    "QEL_ERR_UNMATCHED_LENGTH",
    "QEL_ERR_UNION_SELECTE_FIELD_IS_NULL",
    "QEL_ERR_SUSPICIOUS_SELECTOR",
    "QEL_ERR_UNKNOWN_TYPE_ID",
    "QEL_ERR_LOST_REQUIRED_FIELD",
    "QEL_ERR_NULL_ARRAY",
    "QEL_ERR_METHOD_NOT_IMPLEMENTED",
    "QEL_ERR_INVALID_SIZEINFO_IUNITSIZE",
    "QEL_ERR_REFLECTION_UNSUPPORTED_TYPE",
    "QEL_ERR_REFER_PATH_INVALID",
};

bool InTable(int code) {
    return code <= 0 && code > -QelError::kCodeCount;
}

}  // namespace

const std::array<std::string_view, QelError::kCodeCount> QelError::errorTab = {
    "no error",
    "available free space in buffer is not enough",
    "available data in buffer is not enough",
    "string length surpass defined size",
    "string length smaller than min string length",
    "string sizeinfo inconsistent with real length",
    "reffer value can not be minus",
    "reffer value bigger than count or size",
    "pointer-type argument is NULL",
    "cut-version is smaller than base-version",
    "cut-version not covers entry refered by versionindicator",
    "inet_ntoa failed when parse qel_ip_t",
    "value variable of qel_ip_t is invalid",
    "value variable of qel_time_t is invalid",
    "value variable of qel_date_t is invalid",
    "value variable of qel_datetime_t is invalid",
    "function 'localtime' or 'localtime_r' failed",
    "invalid hex-string length, must be an even number",
    "invalid hex-string format, each character must be a hex-digit",
    "NULL array as parameter",
    "cutVer from net-msg not in [BASEVERSION, CURRVERSION]",
    "assess voliation exception cause by ptr is null , or bad formation",
    "argument null exception cause by arguments is null",
    "variable array have not alloc memory,you must alloc memory before use",
    "invalid string format cause FORMATEXCETPION",
    "the meta have not set sizeinfo attribute ",
    "string/wstring length confilict with meta file",
    "array reference allocated not enough",
    "bad tlv encode magic",
    "unmatched length",
    "the selecte union meta is null, may be not construct",
    "invalid selector",
    "unknown type id",
    "at least 1 required field been lost",
    "null array shouldn't be packed",
    "method in abstract class 'plenth_drovik_interface'is not implemented",
    "invalid sizeinfo iUnitSize, this is a qel-lib error",
    "reflection unsupport type",
    "refer path is invalid",
};

std::string_view QelError::Message(int code) {
    return InTable(code) ? errorTab[-code] : "unknown error";
}

std::string QelError::Name(int code) {
    if (InTable(code)) return std::string(kNames[-code]);
    return "QEL_ERR_UNKNOWN(" + std::to_string(code) + ")";
}

}  // namespace naval::cs_relay
