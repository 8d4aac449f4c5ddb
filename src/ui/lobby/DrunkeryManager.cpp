/*
 * Holds the client's record of the tavern: offers, owned sailors, line-up ids and the refresh
 * countdown, rebuilt from server replies. AutoOpen sets up the hidden window, finds its mediator
 * and loads the sailor table, without which no record can be built, since each sailor needs a
 * matching row. Reply handlers delegate to the helpers ending in Func, and owned sailors must be
 * rebuilt before the line-up, which keeps only ids found among them. Static helpers turn attribute
 * strings and seconds into display text. Update runs the countdown and has the mediator ask for
 * fresh data when it ends.
 */
#include "ui/lobby/DrunkeryManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "app/windows/PlaceholderWindowView.h"
#include "app/windows/UIManager.h"
#include "foundation/assets/AssetBundleUpdate.h"
#include "foundation/tables/AttribIndex.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "ui/lobby/DrunkeryMediator.h"
#include "ui/lobby/DrunkeryView.h"

namespace naval {

namespace {

// Maps channels from 0..255 to 0..1 with full opacity, so 255 becomes 1.0.
Color Rgb(int r, int g, int b) {
    return Color(static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, 1.0f);
}

// Characters of a UTF-8 text (the names are Chinese).
std::size_t Utf8Length(const std::string& s) {
    std::size_t n = 0;
    // Continuation bytes have the form 10xxxxxx and are not counted: three Chinese characters of
    // three bytes each give 3, not 9.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

// Accepts the text only if all of it is a number: "12" passes, while "12a", " 12" and an empty
// text fail. On failure out may already have been changed, so use it only when the result is true.
bool ParseInt(std::string_view text, int& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end && !text.empty();
}

// Offer slots in key order: the lobby's map has none of its own.
std::vector<std::pair<int, const lobby::TavernCrew*>> SlotsOf(
    const google::protobuf::Map<std::string, lobby::TavernCrew>& crews) {
    std::vector<std::pair<int, const lobby::TavernCrew*>> slots;
    for (const auto& [key, crew] : crews) {
        int slot = -1;
        if (!ParseInt(key, slot) || slot < 0) {
            Debug::Log("酒馆：跳过无效的招募位置 \"" + key + "\"");
            continue;
        }
        // Stores a pointer into the caller's map, so the list must not outlive that map.
        slots.emplace_back(slot, &crew);
    }
    // Sorted as numbers, so slot 2 comes before slot 10, which text order would reverse.
    std::sort(slots.begin(), slots.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return slots;
}

}  // namespace

DrunkeryManager::~DrunkeryManager() {
    // A second instance never took the pointer in Awake, so destroying it must not clear the first
    // one's.
    if (msInstance == this) msInstance = nullptr;
}

// Returns the index of the first ratio within 0.003. 1920x1080 gives 1.7778, which is 0.0008 from
// 1.777, so class 1; 2340x1080 gives 2.1667, matches nothing and yields the fallback.
int DrunkeryManager::AspectClass(float ratio, int fallback) {
    static constexpr double kRatios[] = {1.33333, 1.777, 1.6, 1.500468};
    for (int i = 0; i < 4; ++i)
        if (std::abs(static_cast<double>(ratio) - kRatios[i]) < 0.003) return i;
    return fallback;
}

void DrunkeryManager::Awake() {
    if (msInstance == nullptr) msInstance = this;
    // One colour for each quality, in StarLevel order; SailorFace indexes this directly.
    SailorLevelColors = {Rgb(255, 253, 247), Rgb(108, 181, 255), Rgb(205, 134, 255), Rgb(255, 203, 116),
                         Rgb(241, 248, 66)};
    // A height of 0 gives ratio 0, which matches no class, so the index below keeps the value it
    // had.
    ScreenSizeScale = Screen::height() > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(Screen::height())
                                           : 0.0f;
    Debug::Log("ScreenSizeScale : " + std::to_string(ScreenSizeScale));
    ScreenSizeScaleIndex = AspectClass(ScreenSizeScale, ScreenSizeScaleIndex);
}

// Registers the window's template unless the window is already open. If the asset can't be found,
// initialisation is skipped too, leaving mediator and table unset.
void DrunkeryManager::AutoOpen() {
    UIManager* windows = UIManager::Instance();
    if (windows == nullptr) return;
    if (!windows->IsOpen<DrunkeryView>()) {
        const auto* prefab = AssetBundleUpdate::GetAsset<GameObject>(kTemplate);
        if (prefab == nullptr) {
            Debug::LogError(std::string("找不到资源") + kTemplate);
            return;
        }
        windows->AddClass<DrunkeryView>(prefab, "Drunkery");
    }
    InitDrunkery();
}

void DrunkeryManager::InitDrunkery() {
    UIManager* windows = UIManager::Instance();
    if (windows == nullptr) return;
    // A lambda because the lookup is made twice, before and after OpenWindow; the cast gives null
    // if the name belongs to another window type.
    auto viewOf = [&]() -> DrunkeryView* { return dynamic_cast<DrunkeryView*>(windows->GetUIBase("Drunkery")); };
    if (viewOf() == nullptr && !windows->IsOpen<DrunkeryView>()) windows->OpenWindow<DrunkeryView>();
    DrunkeryView* view = viewOf();
    if (view == nullptr) return;
    DrunkeryMediatorClass = view->gameObject()->GetComponent<DrunkeryMediator>();
    // The window is only prepared here: it has to exist for its mediator to be found, but is not
    // shown yet.
    view->gameObject()->SetActive(false);
    // FindConfig searches these rows, so sailor data can be turned into records only from here on.
    DrunkerySailorConfigs = DrunkerySailorConfigManager::Instance().GetAllItem();
}

// Table levels are one above the server's quality: quality 0 is found under TB_Level 1.
const DrunkerySailorConfig* DrunkeryManager::FindConfig(int duty, int quality) const {
    for (const DrunkerySailorConfig& row : DrunkerySailorConfigs)
        if (row.TB_Type == duty && row.TB_Level == quality + 1) return &row;
    return nullptr;
}

// The pointer refers into MySailors and is invalid once UpdateMySailorsFunc rebuilds that list;
// copy the sailor to keep it longer.
const Sailor* DrunkeryManager::FindMySailor(int sailorId) const {
    for (const Sailor& s : MySailors)
        if (s.SailorId == sailorId) return &s;
    return nullptr;
}

bool DrunkeryManager::IsLinedUp(int sailorId) const {
    return std::find(LineUpSailors.begin(), LineUpSailors.end(), sailorId) != LineUpSailors.end();
}

// Follows line-up order and leaves out ids with no owned sailor, so positions in the result need
// not match those in LineUpSailors.
std::vector<const Sailor*> DrunkeryManager::LinedUp() const {
    std::vector<const Sailor*> out;
    for (int id : LineUpSailors)
        if (const Sailor* s = FindMySailor(id)) out.push_back(s);
    return out;
}

// Null for a slot without a usable offer. The pointer lasts until the next UpdateSailorShopFunc
// clears the map.
const Sailor* DrunkeryManager::OfferAt(int slot) const {
    auto it = InShopSailors.find(slot);
    return it != InShopSailors.end() ? &it->second : nullptr;
}

void DrunkeryManager::InitServerValue(const lobby::CrewDataRes& res) {
    // Every data reply refreshes the records, the timed ones too: the offer
    // may have changed on the server when the countdown ran out.
    UpdateSailorShopFunc(res.taverncrews());
    UpdateMySailorsFunc(res.allcrews());
    // Must follow the crew update, because ids are checked against the new MySailors.
    UpdateSailorLineUpFunc(res.groups());
    DrunkeryShopUpdateCount = res.refreshcount();
    NextCost = res.nextcost();
    // Restarts the countdown. The float keeps fractions of a second between frames; the whole
    // seconds derived from it are what is published.
    NoteTimeInt = static_cast<float>(res.nextrefreshsecond());
    DrunkeryShopUpdateTime = static_cast<long long>(NoteTimeInt);
}

void DrunkeryManager::UpdateSailorShop(const lobby::CrewRefreshRes& res) {
    NextCost = res.nextcost();
    DrunkeryShopUpdateCount = res.refreshcount();
    UpdateSailorShopFunc(res.taverncrews());
}

void DrunkeryManager::BuySailorBack(const lobby::CrewAddRes& res) {
    UpdateSailorShopFunc(res.taverncrews());
    UpdateMySailorsFunc(res.allcrews());
}

void DrunkeryManager::RemoveMySailor(const lobby::CrewRemoveRes& res) {
    // Rebuilt first, since the clean-up below asks FindMySailor who is still there.
    UpdateMySailorsFunc(res.allcrews());
    // A dismissed sailor is no longer on the ship either.
    LineUpSailors.erase(std::remove_if(LineUpSailors.begin(), LineUpSailors.end(),
                                       [&](int id) { return FindMySailor(id) == nullptr; }),
                        LineUpSailors.end());
}

// Takes the server's groups, then applies the requested change on top: handle 1 replaces outgoing
// by incoming, handle 2 removes outgoing. With a line-up of 7 and 9, replacing 7 by 12 leaves 9
// and 12. An id of 0 stands for no sailor and skips the branch.
void DrunkeryManager::UpdateMySailorMessage(const lobby::CrewUpdateRes& res, int outgoing, int incoming, int handle) {
    Debug::Log("上阵 res : " + res.ShortDebugString());
    UpdateSailorLineUpFunc(res.groups());
    auto drop = [&](int id) { LineUpSailors.erase(std::remove(LineUpSailors.begin(), LineUpSailors.end(), id), LineUpSailors.end()); };
    if (handle == 1 && outgoing != 0 && incoming != 0) {
        drop(outgoing);
        // The groups may already contain the newcomer, so it is added only if absent, and only if
        // owned.
        if (!IsLinedUp(incoming) && FindMySailor(incoming) != nullptr) LineUpSailors.push_back(incoming);
    } else if (handle == 2 && outgoing != 0) {
        drop(outgoing);
    }
}

// Replaces all offers. Entries with an invalid duty or no table row are logged and left out, and
// the mediator is not called for their slots.
void DrunkeryManager::UpdateSailorShopFunc(const google::protobuf::Map<std::string, lobby::TavernCrew>& crews) {
    InShopSailors.clear();
    for (const auto& [slot, crew] : SlotsOf(crews)) {
        if (!ValidDuty(crew->duty())) {
            Debug::Log("酒馆：招募位置" + std::to_string(slot) + "的职责" + std::to_string(crew->duty()) + "无效，跳过");
            continue;
        }
        const DrunkerySailorConfig* row = FindConfig(crew->duty(), crew->quality());
        if (row == nullptr) {
            Debug::Log("酒馆：没有职责" + std::to_string(crew->duty()) + "品质" + std::to_string(crew->quality()) +
                       "的水手表行，跳过招募位置" + std::to_string(slot));
            continue;
        }
        // An offer is not an owned sailor yet, so it has id 0, no refund and no attributes.
        Sailor s = AddSailor(0, row->TB_Icon, crew->duty(), crew->quality(), crew->price(), 0, crew->isbought(), nullptr);
        // s has been moved from, so the mediator is handed the stored record instead.
        const Sailor& kept = InShopSailors.emplace(slot, std::move(s)).first->second;
        if (DrunkeryMediatorClass != nullptr) DrunkeryMediatorClass->SetDrunkeryCardMessage(slot, kept);
    }
}

std::optional<Sailor> DrunkeryManager::SailorOf(const lobby::CrewInfo& info, int index) const {
    if (!ValidDuty(info.duty())) {
        Debug::Log("酒馆：船员" + std::to_string(info.id()) + "的职责" + std::to_string(info.duty()) + "无效，跳过");
        return std::nullopt;
    }
    const DrunkerySailorConfig* row = FindConfig(info.duty(), info.quality());
    if (row == nullptr) {
        Debug::Log("酒馆：没有船员" + std::to_string(info.id()) + "（职责" + std::to_string(info.duty()) + "品质" +
                   std::to_string(info.quality()) + "）的水手表行，跳过");
        return std::nullopt;
    }
    const std::vector<AttributeInfo> attributes = ParseAttributes(info.maj(), info.min());
    // For an owned sailor the server's price is the refund on dismissal; the purchase price stays
    // 0.
    Sailor s = AddSailor(info.id(), row->TB_Icon, info.duty(), info.quality(), 0, info.price(), false, &attributes);
    s.index = index;
    return s;
}

void DrunkeryManager::UpdateMySailorsFunc(const google::protobuf::RepeatedPtrField<lobby::CrewInfo>& crews) {
    MySailors.clear();
    // The index is the place in the reply, counted even across skipped entries, so it stays
    // unique.
    for (int i = 0; i < crews.size(); ++i)
        if (std::optional<Sailor> s = SailorOf(crews[i], i)) MySailors.push_back(std::move(*s));
    // Highest quality first, and within a quality the later reply entry first: qualities 2, 4, 2
    // at places 0, 1, 2 come out as places 1, 2, 0.
    std::sort(MySailors.begin(), MySailors.end(), [](const Sailor& a, const Sailor& b) {
        if (a.StarLevel != b.StarLevel) return a.StarLevel > b.StarLevel;
        return a.index > b.index;
    });
}

// Flattens all groups into one list in reply order, dropping unowned and repeated ids.
void DrunkeryManager::UpdateSailorLineUpFunc(const google::protobuf::RepeatedPtrField<lobby::Int32ListEntry>& groups) {
    LineUpSailors.clear();
    for (const lobby::Int32ListEntry& group : groups)
        for (int id : group.value())
            if (FindMySailor(id) != nullptr && !IsLinedUp(id)) LineUpSailors.push_back(id);
}

// Splits at the first colon, so "12:350" gives id 12 and value 350. The id may be written even
// when the value fails to parse, so both count only on true.
bool DrunkeryManager::OutAtt(std::string_view text, int& id, FInt& value) {
    const std::size_t colon = text.find(':');
    int v = 0;
    if (colon == std::string_view::npos || !ParseInt(text.substr(0, colon), id) ||
        !ParseInt(text.substr(colon + 1), v)) {
        Debug::Log("酒馆：无法解析属性 \"" + std::string(text) + "\"");
        return false;
    }
    value = FInt(v);
    return true;
}

// maj holds one pair and min any number separated by bars. Each pair gets its own AttributeInfo,
// hence its own line on a card; a malformed pair is logged and the rest still count.
std::vector<AttributeInfo> DrunkeryManager::ParseAttributes(const std::string& maj, const std::string& min) {
    std::vector<AttributeInfo> out;
    auto add = [&](std::string_view text) {
        int id = 0;
        FInt value;
        if (!OutAtt(text, id, value)) return;
        AttributeInfo info;
        info.FinalValue().Set(id, value);
        out.push_back(std::move(info));
    };
    add(maj);
    std::string_view rest = min;
    while (!rest.empty()) {
        const std::size_t bar = rest.find('|');
        // On the last pair bar is npos, and substr then takes everything that remains. A trailing
        // bar leaves rest empty, which ends the loop without another entry.
        add(rest.substr(0, bar));
        if (bar == std::string_view::npos) break;
        rest.remove_prefix(bar + 1);
    }
    return out;
}

// Only builds and returns the record; storing it is up to the caller. Null attributes leave the
// list empty.
Sailor DrunkeryManager::AddSailor(int id, std::string icon, int duty, int quality, int price, int refund, bool bought,
                                  const std::vector<AttributeInfo>* attributes) {
    Sailor s;
    s.SailorId = id;
    s.Icon = std::move(icon);
    s.SailorType = duty;
    s.StarLevel = quality;
    s.Price = price;
    s.RemovePrice = refund;
    s.IsBought = bought;
    if (attributes != nullptr) s.AttributeList = *attributes;
    return s;
}

std::string DrunkeryManager::Hundredths(double value) {
    // Rounds to one decimal: 1234 becomes 12.34, then 123.4, 123 and finally 12.3. The zero test
    // below turns a negative zero, as from -3, into a plain 0.
    const double rounded = std::nearbyint(value / 100.0 * 10.0) / 10.0;
    char buf[32];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, rounded == 0.0 ? 0.0 : rounded);
    return ec == std::errc() ? std::string(buf, p) : std::string("0");
}

// Ids above 99 are passed over, and a later accepted entry overwrites an earlier one, which suits
// the one-pair infos from ParseAttributes. A value of 1250 reads "+12.5%" after the name. Without
// an accepted entry both text and length are empty or 0.
std::string DrunkeryManager::AttToMessage(const AttributeInfo& info, int& nameLength) {
    std::string text;
    nameLength = 0;
    info.FinalValue().ForEach([&](int32_t id, FInt value) {
        if (id > 99) return;
        const AttribIndex* row = AttribIndexManager::Instance().GetItem(id);
        const std::string name = row != nullptr ? row->Name : std::string();
        nameLength = static_cast<int>(Utf8Length(name));
        text = name + "  +" + Hundredths(static_cast<double>(value.ToFloat())) + "%";
    });
    return text;
}

void DrunkeryManager::ChangeImage(Image* image, const std::string& spriteName) {
    if (image == nullptr) return;
    Sprite* sprite = UIManager::loadSprite(spriteName, kSpriteFolder);
    if (image->sprite() != sprite) image->SetSprite(sprite);
}

// Hours wrap at a day: 3725 seconds read 01:02:05, and 90000, which is 25 hours, read 01:00:00.
std::string DrunkeryManager::CountdownText(long long seconds) {
    if (seconds < 0) return "00:00:00";
    const long long h = (seconds / 3600) % 24, m = (seconds / 60) % 60, s = seconds % 60;
    auto two = [](long long v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    return two(h) + ":" + two(m) + ":" + two(s);
}

void DrunkeryManager::Update() {
    // Time is not counted until the mediator reports that its initialisation is over.
    if (DrunkeryMediatorClass == nullptr || !DrunkeryMediatorClass->InitOver) return;
    NoteTimeInt -= Time::deltaTime();
    DrunkeryShopUpdateTime = static_cast<long long>(NoteTimeInt);
    // The countdown isn't reloaded here; InitServerValue sets it again from the server's reply.
    if (NoteTimeInt < 0.0f) {
        DrunkeryMediatorClass->SendInitFromTimeout();
    }
}

}  // namespace naval
