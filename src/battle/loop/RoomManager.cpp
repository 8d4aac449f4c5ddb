#include "battle/loop/RoomManager.h"

#include <algorithm>
#include <cstddef>
#include <random>
#include <utility>
#include <vector>

#include "battle/actions/units/UnitServices.h"
#include "battle/attributes/PubAttributeManager.h"
#include "battle/common/LockStepTools.h"
#include "battle/loop/SceneObjSprite.h"
#include "battle/roles/IBattleEconomy.h"
#include "battle/roles/WarAPI.h"
#include "foundation/Constant.h"
#include "foundation/tables/RoleNameTableItem.h"
#include "foundation/tables/TeamCreatePointItem.h"
#include "foundation/tables/UnitBase.h"
#include "platform/engine/Debug.h"

namespace naval {

namespace {

constexpr int kTutorialLevel = 2;
constexpr int kOpenSeaLevel = 1;
constexpr int kIslesLevel = 3;
constexpr int kFleetLevel = 4;

std::function<std::string()>& RoleNameSource() {
    static std::function<std::string()> source;
    return source;
}

// Whole parts of a position text "x,y,z": at least three are needed.
bool HasThreeParts(const std::string& text) {
    if (text.empty()) return false;
    size_t commas = 0;
    for (const char c : text) commas += c == ',' ? 1 : 0;
    return commas >= 2;
}

void SeatRobot(RoomInformation& room, int32_t playerId, bool robot) {
    for (const bool first : {true, false}) {
        std::vector<TeaMemberInfo> team = first ? room.TeamMemberInfoList1() : room.TeamMemberInfoList2();
        for (TeaMemberInfo& seat : team)
            if (seat.PlayerId == playerId) seat.Robot = robot;
        if (first)
            room.SetTeamMemberInfoList1(std::move(team));
        else
            room.SetTeamMemberInfoList2(std::move(team));
    }
}

}  // namespace

void RoomManager::SetRoleNameSource(std::function<std::string()> source) {
    RoleNameSource() = std::move(source);
}

// ---- The local room ------------------------------------------------------------------------

uint32_t RoomManager::DrawRoomId() {
    static std::mt19937 engineRandom{std::random_device{}()};
    return std::uniform_int_distribution<uint32_t>(100000, 2147483646)(engineRandom);
}

bool RoomManager::StartFunction() {
    const bool tutorial = Constant::WarlevelId == kTutorialLevel;
    TeaMemberInfo self;
    self.PlayerId = selfUserId;
    self.PlayerName = RoleNameSource() ? RoleNameSource()() : std::string();
    if (self.PlayerName.empty()) self.PlayerName = "单机";
    self.ShipId = tutorial ? 1002 : 0;
    TeaMemberInfo opponent;
    opponent.PlayerId = selfUserId + 1;
    // A display name only: the platform's random numbers, never the battle's.
    // Drawn from the loaded table itself: a battle without the client's table services (the
    // battle runner) names its opponent too.
    std::mt19937 names{std::random_device{}()};
    opponent.PlayerName = RoleNameTableManager::Instance().CreateName(
        [&names](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(names); });
    opponent.ShipId = tutorial ? 1004 : 0;
    if (recordedNames) {
        self.PlayerName = recordedNames->first;
        opponent.PlayerName = recordedNames->second;
    }
    if (drawRoomId) roomId = DrawRoomId();
    if (!localRoom_.SetData(selfUserId, roomId, tutorial ? 1 : 5, {self}, {opponent})) return false;
    // A seat nobody plays would sail nowhere all battle: its camp would fight one ship short.
    // A recording keeps the seats it was played with.
    const std::pair<bool, bool> robots =
        recordedRobots ? *recordedRobots : std::pair{!tutorial && !ownSeatPlayed, !tutorial};
    SeatRobot(localRoom_, selfUserId, robots.first);
    SeatRobot(localRoom_, opponent.PlayerId, robots.second);
    LockStepTools::SetPlayerInfo(&localRoom_);
    return Init();
}

// ---- Battle start --------------------------------------------------------------------------

bool RoomManager::Init() {
    IBattleEconomy& economy = IBattleEconomy::Current();
    economy.InitExp();
    economy.InitCurrency();
    // The store's items before the heroes: a hero's creation looks up its ship item.
    economy.InitShop();
    if (!CreatePlayer()) return false;
    economy.InitRecommend();
    return true;
}

WarRoleOwn RoomManager::MyTeam() {
    const IRoomInformation* room = LockStepTools::roomInformation();
    return room != nullptr && room->MyTeamId() != 0 ? WarRoleOwn::BlueTeam : WarRoleOwn::RedTeam;
}

int32_t RoomManager::GetShipId(int32_t shipId) {
    if (shipId > 0) return shipId;
    const int32_t draw = LockStepTools::RandomNum_Int(0, 2);
    return draw == 0 ? 1002 : 1001;
}

std::vector<int32_t> RoomManager::HeroShips() {
    std::vector<int32_t> ships;
    for (const UnitBase& row : UnitBaseManager::Instance().GetAllItem())
        if (row.SubType() == UnitSubType::LocalHero) ships.push_back(row.ID);
    // Table order is the file's; the draw must not depend on it.
    std::sort(ships.begin(), ships.end());
    ships.erase(std::unique(ships.begin(), ships.end()), ships.end());
    return ships;
}

RoomManager::ShipDraw::ShipDraw(int level) : level_(level), all_(HeroShips()), left_(all_) {}

bool RoomManager::ShipDraw::SharesDeck(int level) {
    return level == kOpenSeaLevel || level == kIslesLevel;
}

int32_t RoomManager::ShipDraw::Next(int32_t shipId, bool robot) {
    // A player who chose no ship starts the open sea on the gunboat or the sea man, as does every
    // seat when the unit table has no heroes.
    if (shipId > 0 || all_.empty() || (level_ == kOpenSeaLevel && !robot)) return GetShipId(shipId);
    if (level_ != kFleetLevel && !SharesDeck(level_))
        return all_[static_cast<size_t>(LockStepTools::RandomNum_Int(0, Size(all_)))];
    // A deal gives its seats the ships without a repeat until each has been dealt once.
    if (left_.empty()) left_ = all_;
    const size_t k = static_cast<size_t>(LockStepTools::RandomNum_Int(0, Size(left_)));
    const int32_t ship = left_[k];
    left_.erase(left_.begin() + static_cast<std::ptrdiff_t>(k));
    return ship;
}

void RoomManager::ShipDraw::Follow(const ShipDraw& first, size_t seats) {
    left_ = first.left_;
    std::vector<int32_t> dealt;
    for (const int32_t ship : all_)
        if (std::find(left_.begin(), left_.end(), ship) == left_.end()) dealt.push_back(ship);
    while (left_.size() < seats && !dealt.empty()) {
        const size_t k = static_cast<size_t>(LockStepTools::RandomNum_Int(0, Size(dealt)));
        left_.push_back(dealt[k]);
        dealt.erase(dealt.begin() + static_cast<std::ptrdiff_t>(k));
    }
    // The draws pick by position: keep the deal in ship order, whichever order it was filled in.
    std::sort(left_.begin(), left_.end());
}

int32_t RoomManager::ShipDraw::Size(const std::vector<int32_t>& ships) {
    return static_cast<int32_t>(ships.size());
}

bool RoomManager::CreatePlayer() {
    IRoomInformation* room = LockStepTools::roomInformation();
    if (room == nullptr) {
        Debug::LogError("room set-up: the battle holds no room");
        return false;
    }
    if (!GetCreatPoint()) return false;
    SceneObjSprite::playRolyOwn = MyTeam();
    const std::vector<TeaMemberInfo>& red = room->TeamMemberInfoList1();
    const std::vector<TeaMemberInfo>& blue = room->TeamMemberInfoList2();
    // The seats draw in turn, red's first seat, blue's first, red's second...: on the open sea and
    // the isles one deal serves both camps, so every hero ship sails in each of their battles and
    // neither camp gets the first pick of the deck. The fleet level deals each camp a deck of its
    // own: red's first, then blue's, which holds the ships red was not dealt.
    std::vector<int32_t> redShips(red.size()), blueShips(blue.size());
    {
        ShipDraw redDraw(Constant::WarlevelId), blueDraw(Constant::WarlevelId);
        if (Constant::WarlevelId == kFleetLevel) {
            for (size_t k = 0; k < red.size(); ++k) redShips[k] = redDraw.Next(red[k].ShipId, red[k].Robot);
            blueDraw.Follow(redDraw, blue.size());
            for (size_t k = 0; k < blue.size(); ++k) blueShips[k] = blueDraw.Next(blue[k].ShipId, blue[k].Robot);
        } else {
            ShipDraw& forBlue = ShipDraw::SharesDeck(Constant::WarlevelId) ? redDraw : blueDraw;
            for (size_t k = 0; k < std::max(red.size(), blue.size()); ++k) {
                if (k < red.size()) redShips[k] = redDraw.Next(red[k].ShipId, red[k].Robot);
                if (k < blue.size()) blueShips[k] = forBlue.Next(blue[k].ShipId, blue[k].Robot);
            }
        }
    }
    const auto create = [this, room](const std::vector<TeaMemberInfo>& team, const std::vector<int32_t>& ships,
                                     WarRoleOwn own,
                                     const std::array<Vector3d, RoomInformation::kMaxTeamSeats>& points,
                                     const Vector3d& facing) {
        for (size_t k = 0; k < team.size(); ++k) {
            const TeaMemberInfo& seat = team[k];
            const int32_t roleId = ships[k];
            const Vector3d at = k < points.size() ? points[k] : Vector3d();
            const bool self = seat.PlayerId == room->MyPlayerId();
            WarAPI::CreatRole(own, WarRoleType::Hero, roleId, -1, at, facing, seat.PlayerName, seat.PlayerId,
                              self, WarRoleOtherType::OtherType_Ordinary);
            PubAttributeManager::Instance().AddPubAttrib(seat.PlayerId, seat.Attribute);
            UnitServices::Current().SetTopUIIconSignal(seat.PlayerId);
            if (self) NoteRoleId = roleId;
        }
    };
    create(red, redShips, WarRoleOwn::RedTeam, HeroPoss, rotation);
    create(blue, blueShips, WarRoleOwn::BlueTeam, HeroPoss2, rotation2);
    return true;
}

// ---- Spawn points ----------------------------------------------------------------------------

bool RoomManager::GetCreatPoint(const std::vector<TeamCreatePointItem>& rows, int level, CreatPoints& out) {
    out = CreatPoints{};
    for (const TeamCreatePointItem& row : rows) {
        if (row.TeamCreatePoint_MapID != level || row.TeamCreatePoint_PathID >= 0) continue;
        if (row.TeamCreatePoint_Type != 0 && row.TeamCreatePoint_Type != 2) continue;
        if (!HasThreeParts(row.TeamCreatePoint_Pos)) continue;
        const Vector3d pos = row.Pos();
        const bool spring = row.TeamCreatePoint_Type == 2;
        if (row.TeamCreatePoint_Own == 0) {
            if (spring)
                out.spring = pos;
            else
                out.heroes.push_back(pos);
        } else if (row.TeamCreatePoint_Own == 1) {
            if (spring)
                out.spring2 = pos;
            else
                out.heroes2.push_back(pos);
        }
    }
    for (const auto* camp : {&out.heroes, &out.heroes2}) {
        if (camp->size() > static_cast<size_t>(RoomInformation::kMaxTeamSeats)) {
            Debug::LogError("war level " + std::to_string(level) + " has " + std::to_string(camp->size()) +
                            " hero spawn rows for camp " + std::to_string(camp == &out.heroes ? 0 : 1) +
                            "; a team has at most " + std::to_string(RoomInformation::kMaxTeamSeats) +
                            " seats");
            out = CreatPoints{};
            return false;
        }
    }
    return true;
}

bool RoomManager::GetCreatPoint(const std::vector<TeamCreatePointItem>& rows, int level,
                                std::vector<Vector3d>& red, std::vector<Vector3d>& blue) {
    CreatPoints points;
    const bool ok = GetCreatPoint(rows, level, points);
    red = std::move(points.heroes);
    blue = std::move(points.heroes2);
    return ok;
}

bool RoomManager::GetCreatPoint() {
    CreatPoints points;
    if (!GetCreatPoint(TeamCreatePointMgr::Instance().GetAllItem(), Constant::WarlevelId, points))
        return false;
    HeroPoss.fill(Vector3d());
    HeroPoss2.fill(Vector3d());
    for (size_t k = 0; k < points.heroes.size(); ++k) HeroPoss[k] = points.heroes[k];
    for (size_t k = 0; k < points.heroes2.size(); ++k) HeroPoss2[k] = points.heroes2[k];
    SpringPos = points.spring;
    SpringPos2 = points.spring2;
    ProtagonistPos = HeroPoss[0];
    ProtagonistPos2 = HeroPoss2[0];
    RoomPoints& shared = WarAPI::Points();
    shared.SpringPos = SpringPos;
    shared.SpringPos2 = SpringPos2;
    shared.ProtagonistPos = ProtagonistPos;
    shared.ProtagonistPos2 = ProtagonistPos2;
    return true;
}

}  // namespace naval
