#pragma once

#include <string>
#include <string_view>

#include "foundation/assets/WebRequest.h"
#include "platform/engine/Coroutine.h"

namespace naval {

// The server notice "NoticeData.xml".
struct NoticeData {
    bool EnableAssetBundleUpdate = false;
    bool EnableServerConnect = false;
    std::string NoticeContent;

    // Null-free reading: elements named like the fields under <NoticeData>; a
    // missing element counts as false or empty. False when the text is not such a document.
    static bool FromXml(std::string_view xml, NoticeData& out);
};

class NoticeSerialization {
  public:
    NoticeSerialization() { noticeData.EnableAssetBundleUpdate = noticeData.EnableServerConnect = true; }

    // Fetches and reads the notice; on a transfer error (or a body that is not
    // a notice) logs a warning and keeps the record as it was.
    Coroutine GetData(std::string url);
    Coroutine GetData(std::string url, WebRequest::Limits limits);

    NoticeData noticeData;
};

}  // namespace naval
