#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/di/Boxed.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace naval {

class GameObject;
class RectTransform;
class Transform;

// Transform, size and conversion shortcuts shared by the screens, and the
// reader of a window's open values.
class CorvaneExtensions {
  public:
    static void SetWidth(RectTransform* rt, float width);
    static void SetHeight(RectTransform* rt, float height);
    static void SetPositionX(Transform* t, float v);
    static void SetPositionY(Transform* t, float v);
    static void SetPositionZ(Transform* t, float v);
    static void SetLocalPositionX(Transform* t, float v);
    static void SetLocalPositionY(Transform* t, float v);
    static void SetLocalPositionZ(Transform* t, float v);
    static void SetLocalScale(Transform* t, Vector3 s);
    static void SetLocalScaleZero(Transform* t);
    static float GetPositionX(const Transform* t);
    static float GetPositionY(const Transform* t);
    static float GetPositionZ(const Transform* t);
    static float GetLocalPositionX(const Transform* t);
    static float GetLocalPositionY(const Transform* t);
    static float GetLocalPositionZ(const Transform* t);
    static Vector2 ToVector2(Vector3 v) { return {v.x, v.y}; }

    // 0 for an empty text; a malformed text gives 0 and an error line naming it.
    static std::uint8_t ToByte(std::string_view text);
    static std::int32_t ToInt32(std::string_view text);
    static std::int64_t ToInt64(std::string_view text);
    static float ToFloat(std::string_view text);

    // The open value at `position` as T: the value itself when it is a T,
    // else numbers, flags and texts converted into one another; T's empty
    // value (with an error line, see the messages) when it is beyond the list
    // or cannot be converted. An absent value gives the empty value quietly.
    template <class T>
    static T Get(const ArgList& args, int position, bool log = true);

    // A value's text for log lines ("Bind Type:... to Value:...").
    static std::string Describe(const Boxed& value);

  private:
    static std::optional<double> AsNumber(const Boxed& v);
    static std::optional<std::string> AsText(const Boxed& v);
};

template <class T>
T CorvaneExtensions::Get(const ArgList& args, int position, bool log) {
    if (position < 0 || position > static_cast<int>(args.size()) - 1) {
        if (log)
            Debug::LogError("[GetArg] " + std::to_string(args.size()) +
                            " args - offset: " + std::to_string(position));
        return T{};
    }
    const Boxed& v = args[static_cast<std::size_t>(position)];
    if (v.empty()) return T{};
    if (const T* same = v.template As<T>()) return *same;
    const std::optional<std::string> text = AsText(v);
    if constexpr (std::is_same_v<T, std::string>) {
        if (AsNumber(v) || v.template As<bool>()) return Describe(v);
    } else if constexpr (std::is_same_v<T, bool>) {
        if (text) {
            if (*text == "True" || *text == "true") return true;
            if (*text == "False" || *text == "false") return false;
        } else if (std::optional<double> n = AsNumber(v)) {
            return *n != 0.0;
        }
    } else if constexpr (std::is_arithmetic_v<T>) {
        std::optional<double> n = AsNumber(v);
        if (!n && text) {
            try {
                std::size_t used = 0;
                const double parsed = std::stod(*text, &used);
                if (used == text->size()) n = parsed;
            } catch (const std::exception&) {
            }
        }
        if (n) return static_cast<T>(*n);
    }
    if (!(text && text->empty()))
        Debug::LogError("[Error get from object[],  '" + Describe(v) + "' change to type " +
                        std::string(TypeKeyOf<T>().name()));
    return T{};
}

}  // namespace naval
