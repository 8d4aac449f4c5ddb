/*
 * Turns a room's seats into hero roles at the spawn points of the current war level. StartFunction
 * fills a one-player local room, registers it with LockStepTools and runs Init. Init reads the
 * registered room, so it works the same for a room registered elsewhere. It gathers both camps'
 * points first and creates roles only once these are accepted, so a false result leaves no hero
 * made here.
 */
#include "battle/loop/RoomSetUp.h"

#include "battle/attributes/PubAttributeManager.h"
#include "battle/common/LockStepTools.h"
#include "battle/loop/SceneObjSprite.h"
#include "battle/roles/RoleCreation.h"
#include "foundation/Constant.h"
#include "foundation/tables/TeamCreatePointItem.h"
#include "platform/engine/Debug.h"

namespace naval {

bool MinimalRoomSetUp::StartFunction() {
    TeaMemberInfo self;
    self.PlayerId = selfUserId;
    self.PlayerName = "单机";
    if (!localRoom_.SetData(selfUserId, roomId, 1, {self}, {})) return false;
    // Must precede Init, which, like MyTeam, gets the room from LockStepTools and not from
    // localRoom_.
    LockStepTools::SetPlayerInfo(&localRoom_);
    return Init();
}

// Team id 0 is red and any other id blue; without a room the answer is also red.
WarRoleOwn MinimalRoomSetUp::MyTeam() {
    const IRoomInformation* room = LockStepTools::roomInformation();
    return room != nullptr && room->MyTeamId() != 0 ? WarRoleOwn::BlueTeam : WarRoleOwn::RedTeam;
}

// Keeps table order, because Init pairs the k-th point with the k-th seat. Rows pass only with
// this level, a negative path id and type 0.
bool MinimalRoomSetUp::GetCreatPoint(const std::vector<TeamCreatePointItem>& rows, int level,
                                     std::vector<Vector3d>& red, std::vector<Vector3d>& blue) {
    red.clear();
    blue.clear();
    for (const TeamCreatePointItem& row : rows) {
        if (row.TeamCreatePoint_MapID != level || row.TeamCreatePoint_PathID >= 0 ||
            row.TeamCreatePoint_Type != 0)
            continue;
        // An owner other than 0 or 1 adds no point to either camp.
        if (row.TeamCreatePoint_Own == 0)
            red.push_back(row.Pos());
        else if (row.TeamCreatePoint_Own == 1)
            blue.push_back(row.Pos());
    }
    // Too many rows in one camp void both lists; too few, even none, still pass.
    for (const auto* camp : {&red, &blue}) {
        if (camp->size() > static_cast<size_t>(RoomInformation::kMaxTeamSeats)) {
            Debug::LogError("war level " + std::to_string(level) + " has " + std::to_string(camp->size()) +
                            " hero spawn rows for camp " + std::to_string(camp == &red ? 0 : 1) +
                            "; a team has at most " + std::to_string(RoomInformation::kMaxTeamSeats) +
                            " seats");
            red.clear();
            blue.clear();
            return false;
        }
    }
    return true;
}

bool MinimalRoomSetUp::Init() {
    IRoomInformation* room = LockStepTools::roomInformation();
    if (room == nullptr) {
        Debug::LogError("room set-up: the battle holds no room");
        return false;
    }
    std::vector<Vector3d> red, blue;
    if (!GetCreatPoint(TeamCreatePointMgr::Instance().GetAllItem(), Constant::WarlevelId, red, blue))
        return false;
    SceneObjSprite::playRolyOwn = MyTeam();
    const auto create = [room](const std::vector<TeaMemberInfo>& team, WarRoleOwn own,
                               const std::vector<Vector3d>& points, int facing) {
        for (size_t k = 0; k < team.size(); ++k) {
            const TeaMemberInfo& seat = team[k];
            // With two points and three seats, the third seat (k = 2) gets a default-constructed
            // position.
            const Vector3d at = k < points.size() ? points[k] : Vector3d();
            RoleCreation c;
            c.own = own;
            c.type = WarRoleType::Hero;
            // A seat with a zero or negative ship id gets the default ship.
            c.roleId = seat.ShipId > 0 ? seat.ShipId : DefaultShipId;
            // The 2D battle position takes x and z; the point's y is dropped.
            c.position = Vector2d(at.x, at.z);
            c.orientation = FInt(facing);
            c.nickName = seat.PlayerName;
            c.playerId = seat.PlayerId;
            c.protagonist = seat.PlayerId == room->MyPlayerId();
            RoleFactory::CreatRole(c);
            PubAttributeManager::Instance().AddPubAttrib(seat.PlayerId, seat.Attribute);
        }
    };
    // Red heroes face 90 and blue ones -90, half a turn apart.
    create(room->TeamMemberInfoList1(), WarRoleOwn::RedTeam, red, 90);
    create(room->TeamMemberInfoList2(), WarRoleOwn::BlueTeam, blue, -90);
    return true;
}

}  // namespace naval
