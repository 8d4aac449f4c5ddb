/*
 * Fetches the server notice and replaces the stored record only once the whole document has been
 * read. The transfer runs on the request's worker thread while the coroutine waits, and each
 * failure ends with a warning.
 */
#include "foundation/assets/NoticeSerialization.h"

#include <pugixml.hpp>

#include "foundation/assets/WebRequest.h"
#include "platform/engine/Debug.h"

namespace naval {

bool NoticeData::FromXml(std::string_view xml, NoticeData& out) {
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.data(), xml.size())) return false;
    const pugi::xml_node root = doc.child("NoticeData");
    if (!root) return false;
    NoticeData d;
    // Only the exact text "true" counts; "True" or "1" reads as false.
    auto flag = [&](const char* name) {
        return std::string_view(root.child(name).text().as_string()) == "true";
    };
    d.EnableAssetBundleUpdate = flag("EnableAssetBundleUpdate");
    d.EnableServerConnect = flag("EnableServerConnect");
    d.NoticeContent = root.child("NoticeContent").text().as_string();
    // Assigned at the end, so a failed read leaves out untouched.
    out = std::move(d);
    return true;
}

Coroutine NoticeSerialization::GetData(std::string url) {
    return GetData(std::move(url), WebRequest::DefaultLimits());
}

Coroutine NoticeSerialization::GetData(std::string url, WebRequest::Limits limits) {
    auto req = WebRequest::Get(url, limits);
    co_await WaitUntil{[&req] { return req->isDone(); }};
    // Joins the worker, so error and text are final when read below.
    req->Wait();
    if (!req->error().empty()) {
        Debug::LogWarning(req->error());
        co_return;
    }
    NoticeData fresh;
    if (!NoticeData::FromXml(req->text(), fresh)) {
        Debug::LogWarning("Notice " + url + " is not a NoticeData document; using the default notice");
        co_return;
    }
    noticeData = std::move(fresh);
    Debug::Log(noticeData.NoticeContent);
}

}  // namespace naval
