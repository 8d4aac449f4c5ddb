/*
 * Turns a battle's end into the lobby request and its verification text, and reads such a text
 * back. Request embeds VerifyData, and Parse accepts only the layout VerifyData writes.
 */
#include "ui/battle/result/GameOverReport.h"

#include <charconv>
#include <cstdio>
#include <vector>

namespace naval {

namespace {
constexpr const char* kVersion = "1";

// Succeeds only if the whole text is a number that fits T; for an unsigned T a minus sign fails
// too.
template <class T>
bool Number(const std::string& text, T& out, int base = 10) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(text.data(), end, out, base);
    return ec == std::errc() && at == end;
}
}  // namespace

std::string GameOverReport::VerifyData() const {
    char hash[24];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(stateHash));
    return std::string(kVersion) + ":" + std::to_string(stepCount) + ":" +
           std::to_string(static_cast<int32_t>(result)) + ":" + hash;
}

lobby::GameOverReq GameOverReport::Request() const {
    lobby::GameOverReq req;
    req.set_iswin(result == BattleResult::Win);
    req.set_stepcount(static_cast<int32_t>(stepCount));
    req.set_verifydata(VerifyData());
    req.set_result(static_cast<int32_t>(result));
    return req;
}

std::optional<GameOverReport> GameOverReport::Parse(const std::string& verifyData) {
    std::vector<std::string> parts(1);
    // Empty parts are kept, so a trailing colon makes a fifth part and fails the count.
    for (const char c : verifyData) {
        if (c == ':')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    // The hash length is checked here because the hex parse would also take fewer digits.
    if (parts.size() != 4 || parts[0] != kVersion || parts[3].size() != 16) return std::nullopt;
    GameOverReport r;
    int32_t result = -1;
    if (!Number(parts[1], r.stepCount) || !Number(parts[2], result) || !Number(parts[3], r.stateHash, 16))
        return std::nullopt;
    if (result < 0 || result > 2) return std::nullopt;
    r.result = static_cast<BattleResult>(result);
    return r;
}

}  // namespace naval
