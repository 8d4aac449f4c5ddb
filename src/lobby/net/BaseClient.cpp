/*
 * Matches replies to requests by id and passes decoded frames on. Execute lists a callback in
 * _commandMap and sends; transport threads append raw frames through EnqueueFrame;
 * UpdateMessageQueue decodes them and takes the callback out again. An entry leaves the table by
 * its reply, by ExpireRequest, by a failed send or by a clear, and whichever comes first decides
 * the outcome. _tableLock guards the table and _queueLock the incoming queue; neither is held
 * while SendData or a callback runs.
 */
#include "lobby/net/BaseClient.h"

#include <exception>
#include <limits>

#include "lobby/net/ILobbyEvents.h"
#include "platform/engine/Debug.h"

namespace naval {

std::optional<std::int32_t> BaseClient::Execute(const google::protobuf::Message& command,
                                                OnResponse callback) {
    if (!IsSocketOpen()) {
        Debug::Log("Socket isn't available");
        return std::nullopt;
    }
    // Counting from Max, ids run from 1,000,000 to 2,147,483,646; the counter then reaches the
    // int32 maximum and restarts at Max. So it neither overflows nor enters the range below Max,
    // which marks pushes. The counter has no lock: calls must come from one thread.
    const std::int32_t id = _counter++;
    if (_counter == std::numeric_limits<std::int32_t>::max()) _counter = Max;
    if (!callback) {
        SendData(command, id);
        return std::nullopt;
    }
    // Listed before it goes out, and only while the connection is open: a transport that loses
    // its connection marks it closed and then clears the table, so a request sent on a connection
    // that breaks is cleared with the others instead of timing out on a connection already lost.
    {
        std::lock_guard lock(_tableLock);
        // Runs under _tableLock, so an override of IsSocketOpen must not call anything that takes
        // that lock, such as PendingCount.
        if (!IsSocketOpen()) {
            Debug::Log("Socket isn't available");
            return std::nullopt;
        }
        _commandMap[id] = RequestCmdCallBack{id, std::move(callback)};
    }
    // Sent outside the lock, because a transport that calls CloseAndForget from its send would
    // block on the non-recursive mutex. If the send throws, the entry is withdrawn, so the caller
    // gets the exception and no time-out later.
    try {
        SendData(command, id);
    } catch (...) {
        std::lock_guard lock(_tableLock);
        _commandMap.erase(id);
        throw;
    }
    return id;
}

bool BaseClient::ExpireRequest(std::int32_t id) {
    {
        std::lock_guard lock(_tableLock);
        // A reply and a time-out can compete for one id; the erase lets just one of them win.
        if (_commandMap.erase(id) == 0) return false;
    }
    Debug::LogError("Request timeout,disconnect:" + std::to_string(id));
    return true;
}

void BaseClient::EnqueueFrame(std::vector<std::uint8_t> frame) {
    std::lock_guard lock(_queueLock);
    _dataQueue.push_back(std::move(frame));
}

void BaseClient::UpdateMessageQueue() {
    {
        std::lock_guard lock(_queueLock);
        if (_commandList.empty()) {
            _commandList.swap(_dataQueue);
        } else {
            // Frames left from an earlier call stay ahead of the new ones, which keeps arrival
            // order.
            for (auto& f : _dataQueue) _commandList.push_back(std::move(f));
            _dataQueue.clear();
        }
    }
    if (_commandList.empty()) return;
    Response response;
    for (std::size_t i = 0; i < _commandList.size(); ++i) {
        try {
            response.SetData(_commandList[i], _processorStream);
            if (!response.error.empty()) Debug::LogWarning(response.error);
            OnResponse callback;
            {
                std::lock_guard lock(_tableLock);
                if (auto it = _commandMap.find(response.sequenceId); it != _commandMap.end()) {
                    // Taken out and erased before the call, so a repeated reply finds nothing. The
                    // lock ends first because the callback may call Execute, which needs the same
                    // mutex.
                    callback = std::move(it->second.CallBack);
                    _commandMap.erase(it);
                }
            }
            if (callback) {
                // With no entry, an id below Max is a push. An id of Max or above is a reply
                // nobody waits for, for example one that came after its time-out, and is dropped
                // without a log line.
                callback(response);
            } else if (response.sequenceId < Max) {
                if (ILobbyEvents* events = events_.load(); events != nullptr)
                    events->PushNotification(response.messageId, response);
                else
                    Debug::LogWarning("Push " + std::to_string(response.messageId) +
                                      " dropped: no lobby events");
            }
        } catch (const std::exception& e) {
            // A frame that fails to decode, or a callback that throws a std::exception, costs only
            // itself; the loop goes on with the next frame.
            Debug::LogError(std::string("Lobby frame ") + std::to_string(i) + " of " +
                            std::to_string(_commandList.size()) + " (" +
                            std::to_string(_commandList[i].size()) + " bytes): " + e.what());
        }
    }
    _commandList.clear();
}

void BaseClient::ReportConnectionLost() {
    if (ILobbyEvents* events = events_.load(); events != nullptr) events->DispatchConnect(false);
}

void BaseClient::Clear() {
    std::lock_guard lock(_tableLock);
    _commandMap.clear();
}

bool BaseClient::CloseAndForget(std::atomic<bool>& open) {
    std::lock_guard lock(_tableLock);
    // The exchange shares the lock with the clear and with Execute's second check: a request is
    // either listed before and cleared here, or sees the closed flag and is never listed.
    const bool wasOpen = open.exchange(false);
    _commandMap.clear();
    return wasOpen;
}

void BaseClient::Close() {
    Clear();
    SocketClose();
}

void BaseClient::GodClose() {
    Clear();
    SocketClose();
}

std::size_t BaseClient::PendingCount() const {
    std::lock_guard lock(_tableLock);
    return _commandMap.size();
}

}  // namespace naval
