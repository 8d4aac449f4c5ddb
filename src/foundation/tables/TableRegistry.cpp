/*
 * Gives access to the table managers in two ways: as one list of the shared instances, and as a
 * fresh, separately owned manager picked by table name. The two functions share no data; each
 * keeps its own static list, built on its first call and kept until the program ends. Both lists
 * name the same 38 managers in the same order, but nothing in the code ties them together, so a
 * new table has to be entered in both. An entry present only in the first list is reached by a
 * pass over the managers yet gives null when asked for by name.
 */
#include "foundation/tables/TableRegistry.h"

#include "foundation/tables/AttribIndex.h"
#include "foundation/tables/Building.h"
#include "foundation/tables/BuildingUpgrade.h"
#include "foundation/tables/CreatTeamTableItem.h"
#include "foundation/tables/DockBaseConfig.h"
#include "foundation/tables/DropBoxBuff.h"
#include "foundation/tables/DrunkerySailorConfig.h"
#include "foundation/tables/EffectTableItem.h"
#include "foundation/tables/FormationTableItem.h"
#include "foundation/tables/FullAttribute.h"
#include "foundation/tables/GameMusicTableInfo.h"
#include "foundation/tables/GameSceneLoadConfig.h"
#include "foundation/tables/GlobalConfigTableItem.h"
#include "foundation/tables/ItemBaseConfig.h"
#include "foundation/tables/MapInfoTable.h"
#include "foundation/tables/ModelTableItem.h"
#include "foundation/tables/MonsterRefreshTableItem.h"
#include "foundation/tables/NarratorTable.h"
#include "foundation/tables/NoviceGuideItem.h"
#include "foundation/tables/OccupyFunctionTableItem.h"
#include "foundation/tables/OccupyPointTableItem.h"
#include "foundation/tables/RecommendedSchemeTableItme.h"
#include "foundation/tables/RoleExpConfig.h"
#include "foundation/tables/RoleNameTableItem.h"
#include "foundation/tables/SampleTableItem.h"
#include "foundation/tables/ShakeItem.h"
#include "foundation/tables/SkillBase.h"
#include "foundation/tables/SkillLevelBase.h"
#include "foundation/tables/SkillShake.h"
#include "foundation/tables/SkillStage.h"
#include "foundation/tables/TeamCreatePointItem.h"
#include "foundation/tables/TeamTableItem.h"
#include "foundation/tables/TipsTableItem.h"
#include "foundation/tables/UnitBase.h"
#include "foundation/tables/UnitCurrencyConfig.h"
#include "foundation/tables/UnitSkill.h"
#include "foundation/tables/WarLevelItem.h"
#include "foundation/tables/WildMonsterTableItem.h"

namespace naval {

// Hands out plain pointers to the managers' shared instances, so callers must not delete them. The
// list itself is const, but the managers behind the pointers are not, and whatever a caller
// changes through them is seen by every other user of the same instance.
const std::vector<ITableManager*>& TableRegistry::All() {
    // The function-local static is filled once, and C++ makes other threads that arrive meanwhile
    // wait until it is complete. The braces are evaluated from top to bottom, so
    // ItemBaseConfigManager's instance is requested first and WildMonsterTableMgr's last. If one
    // of the Instance calls throws, the list stays unbuilt and the next call starts again from the
    // top. Code that runs inside these Instance calls must not call All itself, because
    // re-entering the initialisation of a static is undefined behaviour.
    static const std::vector<ITableManager*> all = {
        &ItemBaseConfigManager::Instance(),
        &AttribIndexManager::Instance(),
        &BuildingManager::Instance(),
        &BuildingUpgradeManager::Instance(),
        &CreatTeamTableMgr::Instance(),
        &DockBaseConfigManager::Instance(),
        &DropBoxBuffManager::Instance(),
        &DrunkerySailorConfigManager::Instance(),
        &EffectTableMgr::Instance(),
        &FormationTableMgr::Instance(),
        &FullAttributeManager::Instance(),
        &GameMusicTableMgr::Instance(),
        &GameSceneLoadConfigManager::Instance(),
        &GlobalConfigTableManager::Instance(),
        &ModelTableMgr::Instance(),
        &MonsterRefreshTableMgr::Instance(),
        &NarratorTableMgr::Instance(),
        &NoviceGuideTable::Instance(),
        &OccupyFunctionTableMgr::Instance(),
        &OccupyPointTableMgr::Instance(),
        &RecommendedSchemeTableMgr::Instance(),
        &RoleExpConfigManager::Instance(),
        &RoleNameTableManager::Instance(),
        &SampleTableManager::Instance(),
        &MapInfoTableMgr::Instance(),
        &SkillShakeManager::Instance(),
        &ShakeManager::Instance(),
        &SkillBaseManager::Instance(),
        &SkillLevelManager::Instance(),
        &SkillStageManager::Instance(),
        &TeamTableMgr::Instance(),
        &TeamCreatePointMgr::Instance(),
        &TipsTableMgr::Instance(),
        &UnitBaseManager::Instance(),
        &UnitCurrencyConfigManager::Instance(),
        &UnitSkillManager::Instance(),
        &WarLevelMgr::Instance(),
        &WildMonsterTableMgr::Instance(),
    };
    return all;
}

// Compares the name with each entry in turn and builds a manager only for the one that matches, so
// a call costs at most one construction. The result belongs to the caller and is destroyed through
// an ITableManager pointer, which is why that base needs a virtual destructor. Two calls with the
// same name give two independent objects, and neither of them appears in All.
std::unique_ptr<ITableManager> TableRegistry::Load(std::string_view name) {
    using Factory = std::unique_ptr<ITableManager> (*)();
    // Pairs a table name with a lambda that captures nothing and therefore converts to a plain
    // function pointer. Setting up the array thus creates no manager; each one is made only when
    // its pointer is called. The names come from the row types' own kTable constants, so the
    // lookup follows a table that is renamed there. The lambdas spell out the unique_ptr to the
    // base class because the conversion to Factory needs exactly that return type.
    static const std::pair<std::string_view, Factory> factories[] = {
        {ItemBaseConfig::kTable, [] { return std::unique_ptr<ITableManager>(new ItemBaseConfigManager()); }},
        {AttribIndex::kTable, [] { return std::unique_ptr<ITableManager>(new AttribIndexManager()); }},
        {Building::kTable, [] { return std::unique_ptr<ITableManager>(new BuildingManager()); }},
        {BuildingUpgrade::kTable,
         [] { return std::unique_ptr<ITableManager>(new BuildingUpgradeManager()); }},
        {CreatTeamTableItem::kTable, [] { return std::unique_ptr<ITableManager>(new CreatTeamTableMgr()); }},
        {DockBaseConfig::kTable, [] { return std::unique_ptr<ITableManager>(new DockBaseConfigManager()); }},
        {DropBoxBuff::kTable, [] { return std::unique_ptr<ITableManager>(new DropBoxBuffManager()); }},
        {DrunkerySailorConfig::kTable,
         [] { return std::unique_ptr<ITableManager>(new DrunkerySailorConfigManager()); }},
        {EffectTableItem::kTable, [] { return std::unique_ptr<ITableManager>(new EffectTableMgr()); }},
        {FormationTableItem::kTable, [] { return std::unique_ptr<ITableManager>(new FormationTableMgr()); }},
        {FullAttribute::kTable, [] { return std::unique_ptr<ITableManager>(new FullAttributeManager()); }},
        {GameMusicTableInfo::kTable, [] { return std::unique_ptr<ITableManager>(new GameMusicTableMgr()); }},
        {GameSceneLoadConfig::kTable,
         [] { return std::unique_ptr<ITableManager>(new GameSceneLoadConfigManager()); }},
        {GlobalConfigTableItem::kTable,
         [] { return std::unique_ptr<ITableManager>(new GlobalConfigTableManager()); }},
        {ModelTableItem::kTable, [] { return std::unique_ptr<ITableManager>(new ModelTableMgr()); }},
        {MonsterRefreshTableItem::kTable,
         [] { return std::unique_ptr<ITableManager>(new MonsterRefreshTableMgr()); }},
        {NarratorTable::kTable, [] { return std::unique_ptr<ITableManager>(new NarratorTableMgr()); }},
        {NoviceGuideItem::kTable, [] { return std::unique_ptr<ITableManager>(new NoviceGuideTable()); }},
        {OccupyFunctionTableItem::kTable,
         [] { return std::unique_ptr<ITableManager>(new OccupyFunctionTableMgr()); }},
        {OccupyPointTableItem::kTable,
         [] { return std::unique_ptr<ITableManager>(new OccupyPointTableMgr()); }},
        {RecommendedSchemeTableItme::kTable,
         [] { return std::unique_ptr<ITableManager>(new RecommendedSchemeTableMgr()); }},
        {RoleExpConfig::kTable, [] { return std::unique_ptr<ITableManager>(new RoleExpConfigManager()); }},
        {RoleNameTableItem::kTable,
         [] { return std::unique_ptr<ITableManager>(new RoleNameTableManager()); }},
        {SampleTableItem::kTable, [] { return std::unique_ptr<ITableManager>(new SampleTableManager()); }},
        {MapInfoTable::kTable, [] { return std::unique_ptr<ITableManager>(new MapInfoTableMgr()); }},
        {SkillShake::kTable, [] { return std::unique_ptr<ITableManager>(new SkillShakeManager()); }},
        {ShakeItem::kTable, [] { return std::unique_ptr<ITableManager>(new ShakeManager()); }},
        {SkillBase::kTable, [] { return std::unique_ptr<ITableManager>(new SkillBaseManager()); }},
        {SkillLevelBase::kTable, [] { return std::unique_ptr<ITableManager>(new SkillLevelManager()); }},
        {SkillStage::kTable, [] { return std::unique_ptr<ITableManager>(new SkillStageManager()); }},
        {TeamTableItem::kTable, [] { return std::unique_ptr<ITableManager>(new TeamTableMgr()); }},
        {TeamCreatePointItem::kTable,
         [] { return std::unique_ptr<ITableManager>(new TeamCreatePointMgr()); }},
        {TipsTableItem::kTable, [] { return std::unique_ptr<ITableManager>(new TipsTableMgr()); }},
        {UnitBase::kTable, [] { return std::unique_ptr<ITableManager>(new UnitBaseManager()); }},
        {UnitCurrencyConfig::kTable,
         [] { return std::unique_ptr<ITableManager>(new UnitCurrencyConfigManager()); }},
        {UnitSkill::kTable, [] { return std::unique_ptr<ITableManager>(new UnitSkillManager()); }},
        {WarLevelItem::kTable, [] { return std::unique_ptr<ITableManager>(new WarLevelMgr()); }},
        {WildMonsterTableItem::kTable,
         [] { return std::unique_ptr<ITableManager>(new WildMonsterTableMgr()); }},
    };
    // The comparison is exact, including case and blanks: "Tips" gives a new TipsTableMgr, while
    // "tips" or "Tips " runs through the whole array and matches nothing. The first match wins, so
    // a second entry with the same table name would never be reached.
    for (const auto& [table, make] : factories)
        if (table == name) return make();
    return nullptr;
}

}  // namespace naval
