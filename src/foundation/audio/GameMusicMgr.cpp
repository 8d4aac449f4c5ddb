/*
 * Turns row ids and scene names into calls on the static MusicMgr, which does the playing, with
 * the rows and battle facts fetched through SoundServices callbacks. Logic, called again and
 * again, carries the music forward: it starts queued music, and once a track is over it plays the
 * next queued id or goes back to the rows of musicScene. A row that is not found makes no sound.
 * Init comes before the rest, since it creates the listener and calls MusicMgr::Init.
 */
#include "foundation/audio/GameMusicMgr.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "foundation/CommonFunc.h"
#include "foundation/Constant.h"
#include "foundation/TimerMgr.h"
#include "foundation/audio/MusicEnum.h"
#include "foundation/audio/MusicMgr.h"
#include "platform/audio/AudioListener.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace naval {

GameMusicMgr::GameMusicMgr()
    : ran(static_cast<std::mt19937::result_type>(
          std::chrono::steady_clock::now().time_since_epoch().count())) {}

GameMusicMgr& GameMusicMgr::GetInstance() {
    static GameMusicMgr instance;
    return instance;
}

std::optional<GameMusicRow> GameMusicMgr::Row(int rowId) {
    if (rowId < 0) return std::nullopt;
    const auto& fn = SoundServices::Instance().gameMusicRow;
    return fn ? fn(rowId) : std::nullopt;
}

void GameMusicMgr::Init() {
    SetMusicListener();
    WarBloodQueue.clear();
    MusicMgr::Init();
}

void GameMusicMgr::Reset() {
    WarBloodQueue.clear();
    bWarBlooding = false;
    musicScene.clear();
    pCurAudioListener = nullptr;
}

void GameMusicMgr::SetMusicListener() {
    // StopOtherListener spares a listener by this object name, not by pointer, so the two strings
    // must stay equal.
    GameObject* go = GameObject::Create("AudioListener");
    pCurAudioListener = go->AddComponent<AudioListener>();
    go->AddComponent<TimerMgr>();
    if (const auto& init = SoundServices::Instance().noviceGuideInit) init();
    if (Engine* e = Engine::Current()) e->sceneManager().DontDestroyOnLoad(go);
}

void GameMusicMgr::StopOtherListener() {
    Engine* e = Engine::Current();
    if (!e) return;
    // The listeners of the loaded scenes' objects, active or not: those whose root is a live
    // root object of a loaded scene. The music's next track asks for this on every frame while
    // nothing plays, so the few listeners are looked at instead of every object.
    const std::vector<Scene*> loaded = e->sceneManager().loadedScenes();
    const std::vector<AudioListener*> listeners = AudioListener::All();
    for (AudioListener* l : listeners) {
        const GameObject* root = l->gameObject();
        if (root == nullptr) continue;
        while (root->parent() != nullptr) root = root->parent();
        if (root->IsDestroyed() || std::find(loaded.begin(), loaded.end(), root->scene()) == loaded.end()) continue;
        if (l->gameObject()->name() != "AudioListener") l->SetEnabled(false);
    }
}

void GameMusicMgr::PlayMusicByScene(const std::string& sceneName) {
    std::string name = sceneName;
    if (name.empty()) {
        Engine* e = Engine::Current();
        name = e ? e->sceneManager().activeSceneName() : std::string();
        if (name.empty()) return;
    }
    StopOtherListener();
    const auto& rowsFn = SoundServices::Instance().gameMusicRows;
    if (!rowsFn) return;
    const std::vector<GameMusicRow> rows = rowsFn(name);
    if (rows.empty()) return;
    // Set only once rows are found, so a scene without music leaves both the running track and the
    // scene to return to as they were.
    musicScene = name;
    // Both bounds are included, hence size - 1; with no rows it would wrap round, which the empty
    // check above prevents.
    std::uniform_int_distribution<std::size_t> pick(0, rows.size() - 1);
    const GameMusicRow& r = rows[pick(ran)];
    MusicMgr::Play_Music(r.MusicTable_Path, r.MusicTable_Loop);
}

void GameMusicMgr::AddWarBlood(int rowId) {
    if (!bWarBlooding) WarBloodQueue.push_back(rowId);
}

// A queued id starts at once, without waiting for the running track to end. The second branch
// waits for that end, and also covers plain scene music, which is then picked anew. After a
// deliberate stop bAllMusicStopped keeps it from starting a track.
void GameMusicMgr::Logic() {
    if (!bWarBlooding && !WarBloodQueue.empty()) {
        bWarBlooding = true;
        PlayNextWarBlood();
    } else if (MusicMgr::bCurActitveMusicOver && !MusicMgr::bAllMusicStopped) {
        PlayNextWarBlood();
    }
}

// With one id queued, the first call plays it and the next, at its end, finds the queue empty,
// clears the flag so that AddWarBlood accepts ids again, and returns to the scene music.
void GameMusicMgr::PlayNextWarBlood() {
    if (!WarBloodQueue.empty()) {
        const int row = WarBloodQueue.front();
        WarBloodQueue.pop_front();
        music(row);
        return;
    }
    bWarBlooding = false;
    PlayMusicByScene(musicScene);
}

void GameMusicMgr::music(int rowId) {
    const auto r = Row(rowId);
    if (r && r->MusicTable_Type == 0) MusicMgr::Play_Music(r->MusicTable_Path, r->MusicTable_Loop);
}

void GameMusicMgr::effect_(int rowId) {
    const auto r = Row(rowId);
    if (r && r->MusicTable_Type == 1 && r->MusicTable_2D == 0)
        MusicMgr::Play_Effect(r->MusicTable_Path, r->MusicTable_Loop);
}

void GameMusicMgr::effect(int rowId, bool onlyLocalPlayer, const SoundRole* role) {
    if (onlyLocalPlayer) {
        const auto& local = SoundServices::Instance().localPlayerId;
        // Without a role or the callback the player cannot be told to be local, so nothing plays.
        if (!role || !local || role->PlayerID != local()) return;
    }
    GetInstance().effect_(rowId);
}

void GameMusicMgr::Stop_effect(int rowId, int roleId) {
    const auto r = Row(rowId);
    if (r && r->MusicTable_Type == 1) MusicMgr::Stop_Effect(r->MusicTable_Path, roleId);
}

bool GameMusicMgr::IsPlayEffect() {
    return MusicMgr::CurActitveEffectCout <= Constant::MusicEffectLimit;
}

void GameMusicMgr::effect3D(int rowId, float x, float y, float z, int roleId) {
    const auto r = Row(rowId);
    if (!r || r->MusicTable_Type != 1 || r->MusicTable_2D != 1) return;
    // Over the limit just a role that is found and has Quality 1 is dropped; ids below 1 and
    // unknown roles still play.
    if (roleId >= 1 && !IsPlayEffect()) {
        const auto& find = SoundServices::Instance().findRole;
        const std::optional<SoundRole> role = find ? find(roleId) : std::nullopt;
        if (role && role->Quality == 1) return;
    }
    MusicMgr::Play_Effect3D(r->MusicTable_Path, x, y, z, r->MusicTable_Loop, roleId);
}

void GameMusicMgr::RoleDieTrigger(const SoundRole& role) {
    if (!role.HasUnit) return;
    const auto sub = static_cast<SoundUnitSubType>(role.SubType);
    const auto& camp = SoundServices::Instance().localCamp;
    // Without a localCamp callback a fallen port counts as an enemy's. The port also gets its
    // death sound in the switch below.
    if (sub == SoundUnitSubType::Port && (!camp || role.Camp != camp())) AddWarBlood(MusicEnum_WarBlood);
    const Vector3& p = role.Position;
    switch (sub) {
        case SoundUnitSubType::Monster:
        case SoundUnitSubType::Soldier:
            effect3D(MusicEnum_Effect_Soldier_Die, p.x, p.y, p.z, role.Index);
            break;
        case SoundUnitSubType::Tower:
        case SoundUnitSubType::Port:
        case SoundUnitSubType::Base:
            effect3D(MusicEnum_Effect_Architecture_Die, p.x, p.y, p.z, role.Index);
            break;
        default:
            break;
    }
}

void GameMusicMgr::GameOver() {
    // Read before the next line overwrites it. The effects are stopped before the result sound
    // starts, or it would be cut off with them.
    temp_IsStopMusic = MusicMgr::is_music_stop();
    MusicMgr::set_is_music_stop(true);
    MusicMgr::Stop_All_Effect();
    const auto& result = SoundServices::Instance().battleResult;
    const int r = result ? result() : 0;
    if (r == 1) effect(MusicEnum_Effect_Success);
    if (r == 2) effect(MusicEnum_Effect_Defeat);
}

}  // namespace naval
