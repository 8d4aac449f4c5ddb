/*
 * Forwards each call to the settings of the current engine, looked up anew every time, so no
 * pointer to them is kept between calls. While no engine is current, writes, deletes and saves do
 * nothing and reads return the caller's default.
 */
#include "platform/engine/PlayerPrefs.h"

#include "platform/engine/Engine.h"

namespace naval {

namespace {
Settings* S() {
    Engine* e = Engine::Current();
    return e ? &e->settings() : nullptr;
}
}  // namespace

void PlayerPrefs::SetInt(std::string_view k, int v) {
    if (auto* s = S()) s->SetInt(k, v);
}
void PlayerPrefs::SetFloat(std::string_view k, float v) {
    if (auto* s = S()) s->SetFloat(k, v);
}
void PlayerPrefs::SetString(std::string_view k, std::string_view v) {
    if (auto* s = S()) s->SetString(k, v);
}
int PlayerPrefs::GetInt(std::string_view k, int d) { return S() ? S()->GetInt(k, d) : d; }
float PlayerPrefs::GetFloat(std::string_view k, float d) { return S() ? S()->GetFloat(k, d) : d; }
std::string PlayerPrefs::GetString(std::string_view k, std::string_view d) {
    // The default is copied into a new string, so the result does not depend on the caller's view.
    return S() ? S()->GetString(k, d) : std::string(d);
}
bool PlayerPrefs::HasKey(std::string_view k) { return S() && S()->HasKey(k); }
void PlayerPrefs::DeleteKey(std::string_view k) {
    if (auto* s = S()) s->DeleteKey(k);
}
void PlayerPrefs::DeleteAll() {
    if (auto* s = S()) s->DeleteAll();
}
void PlayerPrefs::Save() {
    if (auto* s = S()) s->Save();
}

}  // namespace naval
