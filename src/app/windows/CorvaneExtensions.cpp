/*
 * Small setters and getters for transforms, text-to-number parsing, and the helpers behind the Get
 * template that reads loosely typed window arguments. AsNumber and AsText sort a boxed value into
 * number or text, and Get and Describe build their conversions on them. The code keeps no state;
 * bad text is reported through the error log and yields zero instead of throwing.
 */
#include "app/windows/CorvaneExtensions.h"

#include <charconv>
#include <cstdlib>

#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"

namespace naval {

void CorvaneExtensions::SetWidth(RectTransform* rt, float width) {
    rt->SetSizeDelta({width, rt->sizeDelta().y});
}
void CorvaneExtensions::SetHeight(RectTransform* rt, float height) {
    rt->SetSizeDelta({rt->sizeDelta().x, height});
}
// Position is handled as a whole vector, so the single-axis setters read it, replace one component
// and write it back to keep the other two.
void CorvaneExtensions::SetPositionX(Transform* t, float v) {
    Vector3 p = t->position();
    p.x = v;
    t->SetPosition(p);
}
void CorvaneExtensions::SetPositionY(Transform* t, float v) {
    Vector3 p = t->position();
    p.y = v;
    t->SetPosition(p);
}
void CorvaneExtensions::SetPositionZ(Transform* t, float v) {
    Vector3 p = t->position();
    p.z = v;
    t->SetPosition(p);
}
void CorvaneExtensions::SetLocalPositionX(Transform* t, float v) {
    Vector3 p = t->localPosition();
    p.x = v;
    t->SetLocalPosition(p);
}
void CorvaneExtensions::SetLocalPositionY(Transform* t, float v) {
    Vector3 p = t->localPosition();
    p.y = v;
    t->SetLocalPosition(p);
}
void CorvaneExtensions::SetLocalPositionZ(Transform* t, float v) {
    Vector3 p = t->localPosition();
    p.z = v;
    t->SetLocalPosition(p);
}
void CorvaneExtensions::SetLocalScale(Transform* t, Vector3 s) {
    t->SetLocalScale(s);
}
void CorvaneExtensions::SetLocalScaleZero(Transform* t) {
    t->SetLocalScale(Vector3::zero());
}
float CorvaneExtensions::GetPositionX(const Transform* t) {
    return t->position().x;
}
float CorvaneExtensions::GetPositionY(const Transform* t) {
    return t->position().y;
}
float CorvaneExtensions::GetPositionZ(const Transform* t) {
    return t->position().z;
}
float CorvaneExtensions::GetLocalPositionX(const Transform* t) {
    return t->localPosition().x;
}
float CorvaneExtensions::GetLocalPositionY(const Transform* t) {
    return t->localPosition().y;
}
float CorvaneExtensions::GetLocalPositionZ(const Transform* t) {
    return t->localPosition().z;
}

namespace {

// Accepts the text only if the number fills it and fits T. For "12a" parsing stops at the 'a', so
// end falls short of the text's end; "300" as a byte sets ec to out of range. std::from_chars also
// refuses leading spaces and a plus sign.
template <class T>
T ParseWhole(std::string_view text, const char* what) {
    if (text.empty()) return 0;
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) {
        Debug::LogError(std::string("CorvaneExtensions.") + what + ": \"" + std::string(text) +
                        "\" is not a number of that kind; 0 used");
        return 0;
    }
    return value;
}

}  // namespace

std::uint8_t CorvaneExtensions::ToByte(std::string_view text) {
    return ParseWhole<std::uint8_t>(text, "ToByte");
}
std::int32_t CorvaneExtensions::ToInt32(std::string_view text) {
    return ParseWhole<std::int32_t>(text, "ToInt32");
}
std::int64_t CorvaneExtensions::ToInt64(std::string_view text) {
    return ParseWhole<std::int64_t>(text, "ToInt64");
}
float CorvaneExtensions::ToFloat(std::string_view text) {
    if (text.empty()) return 0.0f;
    // strtof needs a terminated string, which a string_view does not promise, hence the copy.
    // Unlike ParseWhole, it skips leading spaces.
    const std::string s(text);
    char* end = nullptr;
    const float v = std::strtof(s.c_str(), &end);
    if (end != s.c_str() + s.size()) {
        Debug::LogError("CorvaneExtensions.ToFloat: \"" + s + "\" is not a number; 0 used");
        return 0.0f;
    }
    return v;
}

// bool is not among the types tried, so callers that want flags test for them separately.
std::optional<double> CorvaneExtensions::AsNumber(const Boxed& v) {
    if (const int* i = v.As<int>()) return *i;
    if (const long* l = v.As<long>()) return static_cast<double>(*l);
    if (const long long* ll = v.As<long long>()) return static_cast<double>(*ll);
    if (const unsigned* u = v.As<unsigned>()) return *u;
    if (const float* f = v.As<float>()) return *f;
    if (const double* d = v.As<double>()) return *d;
    if (const std::uint8_t* b = v.As<std::uint8_t>()) return *b;
    return std::nullopt;
}

std::optional<std::string> CorvaneExtensions::AsText(const Boxed& v) {
    if (const std::string* s = v.As<std::string>()) return *s;
    return std::nullopt;
}

// The order of the tests matters: float and double must be handled before AsNumber, whose branch
// casts to a whole number and would drop the fraction.
std::string CorvaneExtensions::Describe(const Boxed& value) {
    if (value.empty()) return "null";
    if (std::optional<std::string> t = AsText(value)) return *t;
    if (const bool* b = value.As<bool>()) return *b ? "True" : "False";
    if (const float* f = value.As<float>()) {
        // std::to_string writes six decimals, so 2.5 becomes "2.500000" and is trimmed to "2.5",
        // while 3 goes from "3.000000" through "3." to "3". The point stops the trimming, so zeros
        // before it survive.
        std::string s = std::to_string(*f);
        while (s.size() > 1 && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }
    if (const double* d = value.As<double>()) {
        std::string s = std::to_string(*d);
        while (s.size() > 1 && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }
    if (std::optional<double> n = AsNumber(value)) return std::to_string(static_cast<long long>(*n));
    // Any other type is shown by its type name, as its value cannot be put into text here.
    return std::string(value.type().name());
}

}  // namespace naval
