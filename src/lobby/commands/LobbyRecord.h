#pragma once

#include <google/protobuf/message.h>

#include <memory>

namespace naval {

// A lobby record carried by value through a signal: copying clones the message,
// so every listener and command sees its own intact record.
class LobbyRecord {
  public:
    LobbyRecord() = default;
    template <class M, class = std::enable_if_t<std::is_base_of_v<google::protobuf::Message, M>>>
    LobbyRecord(const M& message) : message_(std::make_unique<M>(message)) {}  // NOLINT: implicit on purpose
    LobbyRecord(const LobbyRecord& other) : message_(Clone(other.message_.get())) {}
    LobbyRecord& operator=(const LobbyRecord& other) {
        if (this != &other) message_ = Clone(other.message_.get());
        return *this;
    }
    LobbyRecord(LobbyRecord&&) noexcept = default;
    LobbyRecord& operator=(LobbyRecord&&) noexcept = default;

    const google::protobuf::Message* message() const { return message_.get(); }
    // The record as M; null when empty or of another type.
    template <class M>
    const M* As() const {
        return dynamic_cast<const M*>(message_.get());
    }

  private:
    static std::unique_ptr<google::protobuf::Message> Clone(const google::protobuf::Message* m) {
        if (m == nullptr) return nullptr;
        std::unique_ptr<google::protobuf::Message> copy(m->New());
        copy->CopyFrom(*m);
        return copy;
    }
    std::unique_ptr<google::protobuf::Message> message_;
};

// Tags the direction: a request built by a window or command ...
class IRequestBase : public LobbyRecord {
  public:
    using LobbyRecord::LobbyRecord;
};
// ... and a reply or push from the lobby.
class IResponseBase : public LobbyRecord {
  public:
    using LobbyRecord::LobbyRecord;
};

}  // namespace naval
