#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "lobby/net/IPushSignals.h"
#include "lobby/net/Response.h"
#include "lobby/net/messages/ERequestTypes.pb.h"

namespace naval {

// The push dispatcher: message id → decode the body into its record → its signal.
class PushNotification {
  public:
    explicit PushNotification(IPushSignals* signals = nullptr) : signals_(signals) {}

    // The six pushes: 322, 326, 328, 506, 80, 334.
    void RegisterHandler();
    // Adds one entry unless the id has one already (the first registration wins).
    template <class Record>
    void RegisterHandler(lobby::ERequestTypes id, void (IPushSignals::*signal)(const Record&)) {
        _responseHandlers.try_emplace(static_cast<std::int32_t>(id), [this, signal](const Response& r) {
            DispatchSignal<Record>(r, signal);
        });
    }

    // Dispatches one push. Throws std::out_of_range for an id without an entry and
    // std::runtime_error for a body that does not decode (the pump logs both).
    void Handler(std::int32_t messageId, const Response& response) const;

    void SetSignals(IPushSignals* signals) { signals_ = signals; }
    bool HasHandler(std::int32_t messageId) const { return _responseHandlers.count(messageId) != 0; }

  private:
    template <class Record>
    void DispatchSignal(const Response& response, void (IPushSignals::*signal)(const Record&)) const {
        // An empty body is the record with every field at its default.
        const Record record = response.Parse<Record>();
        if (signals_ == nullptr) throw std::runtime_error("No push signals for " + record.GetTypeName());
        (signals_->*signal)(record);
    }

    IPushSignals* signals_;
    std::map<std::int32_t, std::function<void(const Response&)>> _responseHandlers;
};

}  // namespace naval
