#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/tables/DrunkerySailorConfig.h"
#include "lobby/net/messages/LobbyMessages.pb.h"
#include "math/FInt.h"
#include "platform/engine/Component.h"
#include "platform/ui/Color.h"
#include "ui/lobby/Sailor.h"

namespace naval {

class DrunkeryMediator;
class Image;

// The tavern's records, kept for the harbour scene: the offers by slot, the
// owned crew, the lined-up crew, the next refresh price and the countdown to
// the next data refresh. Rebuilt from the lobby's replies; lobby data that
// does not fit (a duty outside 0..5, a sailor kind without a table row, an
// attribute text that does not parse) is left out with a log line.
class DrunkeryManager final : public Component {
  public:
    static DrunkeryManager* Instance() { return msInstance; }
    ~DrunkeryManager() override;

    std::vector<DrunkerySailorConfig> DrunkerySailorConfigs;
    float ScreenSizeScale = 0.0f;
    int ScreenSizeScaleIndex = 1;
    // Offers by their slot key: card k shows slot k.
    std::map<int, Sailor> InShopSailors;
    // Crew ids of MySailors, in line-up order.
    std::vector<int> LineUpSailors;
    std::vector<Sailor> MySailors;
    DrunkeryMediator* DrunkeryMediatorClass = nullptr;
    std::vector<std::string> SailorButtonsText{"航海士", "掌舵手", "风帆手", "水手长", "火炮手", "修理匠"};
    std::array<Color, 5> SailorLevelColors{};
    int DrunkeryShopUpdateCount = 0;
    float NoteTimeInt = 0.0f;
    int NextCost = 0;
    // Whole seconds left (negative once the countdown ran out).
    long long DrunkeryShopUpdateTime = 0;
    std::vector<int> AttributeList{6, 22, 19, 17, 10, 3, 0, 21, 16, 26, 27, 28};

    static constexpr const char* kTemplate = "UI/Prefab/Drunkery";
    static constexpr const char* kSpriteFolder = "Drunkery";

    void AutoOpen();
    void InitDrunkery();
    void InitServerValue(const lobby::CrewDataRes& res);
    void UpdateSailorShop(const lobby::CrewRefreshRes& res);
    void BuySailorBack(const lobby::CrewAddRes& res);
    void RemoveMySailor(const lobby::CrewRemoveRes& res);
    // handle: 0 line up, 1 change, 2 line down; outgoing and incoming by crew id (0: none).
    void UpdateMySailorMessage(const lobby::CrewUpdateRes& res, int outgoing, int incoming, int handle);
    void UpdateSailorShopFunc(const google::protobuf::Map<std::string, lobby::TavernCrew>& crews);
    void UpdateMySailorsFunc(const google::protobuf::RepeatedPtrField<lobby::CrewInfo>& crews);
    void UpdateSailorLineUpFunc(const google::protobuf::RepeatedPtrField<lobby::Int32ListEntry>& groups);

    // One attribute text "id:value"; false (and a log line) when it does not parse.
    static bool OutAtt(std::string_view text, int& id, FInt& value);
    // The attribute sets of an owned sailor's Maj and Min texts.
    static std::vector<AttributeInfo> ParseAttributes(const std::string& maj, const std::string& min);
    // An owned sailor from its lobby record; none when the record does not fit.
    std::optional<Sailor> SailorOf(const lobby::CrewInfo& info, int index) const;
    static Sailor AddSailor(int id, std::string icon, int duty, int quality, int price, int refund, bool bought,
                            const std::vector<AttributeInfo>* attributes);
    // The card line of an attribute set: name, "  +", value / 100 to one decimal, "%".
    static std::string AttToMessage(const AttributeInfo& info, int& nameLength);
    static void ChangeImage(Image* image, const std::string& spriteName);
    void Sort() {}

    // The first row of that duty and quality, or none.
    const DrunkerySailorConfig* FindConfig(int duty, int quality) const;
    const Sailor* FindMySailor(int sailorId) const;
    bool IsLinedUp(int sailorId) const;
    std::vector<const Sailor*> LinedUp() const;
    const Sailor* OfferAt(int slot) const;
    static bool ValidDuty(int duty) { return duty >= 0 && duty < static_cast<int>(SailorTypeEnum::Count); }
    static bool ValidQuality(int quality) { return quality >= 0 && quality <= 4; }

    // The aspect class of a width / height ratio (1 when none matches).
    static int AspectClass(float ratio, int fallback = 1);
    // Whole seconds shown "HH:MM:SS" of hours, minutes and seconds (days dropped); zeros below zero.
    static std::string CountdownText(long long seconds);
    // A value / 100 to one decimal, halves to even, without trailing zeros.
    static std::string Hundredths(double value);

  protected:
    void Awake() override;
    void Update() override;

  private:
    static inline DrunkeryManager* msInstance = nullptr;
};

}  // namespace naval
