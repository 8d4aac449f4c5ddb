#include "battle/loop/BattleState.h"

#include <charconv>
#include <cstdlib>
#include <sstream>
#include <string_view>
#include <vector>

#include "battle/actions/skills/SkillManager.h"
#include "battle/attributes/buffs/BuffManager.h"
#include "battle/common/BattleSession.h"
#include "battle/common/LockStepTools.h"
#include "battle/common/RoomInformation.h"
#include "battle/common/StateHasher.h"
#include "battle/loop/SceneObjSprite.h"
#include "battle/objects/capture/OccupyPointMgr.h"
#include "battle/objects/monsters/DropBoxManager.h"
#include "battle/objects/monsters/WildMonsterAreaMgr.h"
#include "battle/objects/projectiles/BulletManager.h"
#include "battle/objects/vision/VisionSetUp.h"
#include "battle/roles/HeroReviveMgr.h"
#include "battle/roles/IBattleEconomy.h"
#include "battle/roles/SimpleAI.h"
#include "battle/roles/WarRoleMgr.h"
#include "battle/roles/ai/GameAICommon.h"
#include "battle/space/RoleMarch.h"
#include "battle/space/SpaceStateHash.h"
#include "platform/engine/Debug.h"

namespace naval {

namespace {

// Writes every value with the scope and label named last; the values of one label are numbered.
class DumpTap final : public StateHashTap {
  public:
    explicit DumpTap(std::ostringstream& out) : out_(out) {}
    void Scope(std::string_view scope) override {
        scope_ = scope;
        parts_.clear();
        label_.clear();
        index_ = 0;
    }
    void Label(std::string_view label) override {
        label_ = parts_;
        label_ += label;
        index_ = 0;
    }
    void BeginPart(std::string_view part) override {
        partEnds_.push_back(parts_.size());
        parts_ += part;
        parts_ += '.';
        label_ = parts_;
        label_.pop_back();
        index_ = 0;
    }
    void EndPart() override {
        if (partEnds_.empty()) return;
        // Values after the part and before the next label read as the part's.
        label_ = parts_;
        label_.pop_back();
        index_ = 0;
        parts_.resize(partEnds_.back());
        partEnds_.pop_back();
    }
    void Value(uint64_t v) override {
        Head();
        out_ << static_cast<int64_t>(v) << '\n';
    }
    void Text(std::string_view s) override {
        Head();
        out_ << '"' << s << "\"\n";
    }
    // The folded part's values are listed already; its kept hash follows under "fold".
    void EndFold(uint64_t fresh, uint64_t kept) override {
        if (fresh != kept)
            out_ << "# stale fold: kept " << static_cast<int64_t>(kept) << ", its values give "
                 << static_cast<int64_t>(fresh) << '\n';
        label_ = parts_ + "fold";
        index_ = 0;
    }

  private:
    void Head() {
        out_ << (scope_.empty() ? "battle" : scope_) << ' ' << (label_.empty() ? "-" : label_);
        if (index_ > 0) out_ << '#' << index_;
        out_ << ' ';
        ++index_;
    }
    std::ostringstream& out_;
    std::string scope_;
    // The open parts, each followed by a dot, and where each began.
    std::string parts_;
    std::vector<size_t> partEnds_;
    std::string label_;
    int index_ = 0;
};

// Finds a kept hash that its values no longer give (a write that did not reach it), and names
// where it was.
class FoldCheckTap final : public StateHashTap {
  public:
    void Scope(std::string_view scope) override {
        scope_ = scope;
        parts_.clear();
        label_.clear();
    }
    void Label(std::string_view label) override { label_ = parts_ + std::string(label); }
    // A part names what follows until a label inside it: a part kept whole ("skills[3]").
    void BeginPart(std::string_view part) override {
        partEnds_.push_back(parts_.size());
        parts_ += part;
        label_ = parts_;
        parts_ += '.';
    }
    void EndPart() override {
        if (partEnds_.empty()) return;
        label_ = parts_;
        label_.pop_back();
        parts_.resize(partEnds_.back());
        partEnds_.pop_back();
    }
    void Value(uint64_t) override {}
    void Text(std::string_view) override {}
    // The part is named by the label before its values.
    void BeginFold() override { folds_.push_back(label_); }
    void EndFold(uint64_t fresh, uint64_t kept) override {
        if (folds_.empty()) return;
        if (fresh != kept && where.empty()) where = scope_ + ' ' + folds_.back();
        label_ = folds_.back();
        folds_.pop_back();
    }
    void EndKeptRun(bool stale) override {
        if (stale && where.empty()) where = scope_ + ' ' + label_;
    }
    std::string where;

  private:
    std::string scope_ = "battle";
    std::string parts_, label_;
    std::vector<size_t> partEnds_;
    std::vector<std::string> folds_;
};

#ifndef NDEBUG
constexpr bool kCheckFolds = true;
#else
constexpr bool kCheckFolds = false;
#endif
// Every 64th frame hash of a checking build walks the state a second time with every part's
// values (a first one at once).
constexpr uint32_t kFoldCheckEvery = 64;

}  // namespace

std::string BattleState::StaleFold() {
    return StaleFold([](StateHasher& h) { Hash(h); });
}

std::string BattleState::StaleFold(const std::function<void(StateHasher&)>& walk) {
    FoldCheckTap tap;
    StateHasher h(&tap);
    walk(h);
    return tap.where;
}

void BattleState::Hash(StateHasher& h) {
    BattleSession::Current().Hash(h);
    if (const auto* room = dynamic_cast<const RoomInformation*>(LockStepTools::roomInformation())) {
        h.Scope("room");
        room->Hash(h);
    }
    if (const WarRoleMgr* registry = WarRoleMgr::CurrentInstance()) registry->Hash(h);
    if (const SceneObjSprite* scene = SceneObjSprite::Instance()) scene->Hash(h);
    h.Scope("revive");
    if (const HeroReviveMgr* revive = HeroReviveMgr::CurrentInstance()) revive->Hash(h);
    // The installed economy hashes its managers (none outside a battle).
    IBattleEconomy::Current().Hash(h);
    if (const BulletManager* bullets = BulletManager::Instance()) bullets->Hash(h);
    if (const OccupyPointMgr* points = OccupyPointMgr::CurrentInstance()) points->Hash(h);
    if (const GameAICommon* ai = GameAICommon::Instance()) ai->Hash(h);
    h.Scope("skills");
    h.Label("SkillManager");
    SkillManager::Instance().Hash(h);
    h.Scope("buffs");
    h.Label("BuffManager");
    BuffManager::Instance().Hash(h);
    HashVision(h);
    h.Scope("monster areas");
    if (const WildMonsterAreaMgr* areas = WildMonsterAreaMgr::CurrentInstance()) areas->Hash(h);
    h.Scope("drop boxes");
    if (const DropBoxManager* boxes = DropBoxManager::CurrentInstance()) boxes->Hash(h);
    h.Scope("space");
    h.Label("SpaceStateHash");
    h.AddFolded(SpaceStateHash::Compute(), [](StateHasher& f) { SpaceStateHash::AddFresh(f); });
    h.Label("RoleMarch");
    h.Add(RoleMarch::GetInstance().StateHash(StateHasher::Seed));
    // The units under simple steering: nothing while no role has it.
    SimpleAI::HashAll(h);
}

uint64_t BattleState::FrameHash() {
    if constexpr (kCheckFolds) {
        thread_local uint32_t hashes = 0;
        if (hashes++ % kFoldCheckEvery == 0) {
            if (const std::string where = StaleFold(); !where.empty()) {
                Debug::LogError("state hash: a kept part hash is stale at " + where);
                std::abort();
            }
        }
    }
    StateHasher h;
    Hash(h);
    return h.Value();
}

std::string BattleState::Dump() {
    std::ostringstream out;
    DumpTap tap(out);
    StateHasher h(&tap);
    Hash(h);
    return out.str();
}

std::string BattleState::FrameDump(uint32_t frame) {
    return "# frame " + std::to_string(frame) + "\n" + Dump();
}

std::optional<uint32_t> BattleState::DumpedFrame(const std::string& dump) {
    constexpr std::string_view head = "# frame ";
    if (dump.rfind(head, 0) != 0) return std::nullopt;
    uint32_t frame = 0;
    const char* begin = dump.data() + head.size();
    const char* end = dump.data() + dump.size();
    const auto [p, ec] = std::from_chars(begin, end, frame);
    if (ec != std::errc() || p == begin || (p != end && *p != '\n')) return std::nullopt;
    return frame;
}

BattleState::DumpDifference BattleState::FirstDifference(const std::string& dumpA, const std::string& dumpB) {
    std::istringstream a(dumpA), b(dumpB);
    std::string la, lb;
    // The next line that is not a "#" line.
    const auto next = [](std::istringstream& in, std::string& line) {
        while (std::getline(in, line))
            if (line.empty() || line[0] != '#') return true;
        return false;
    };
    for (long line = 0;; ++line) {
        const bool ga = next(a, la);
        const bool gb = next(b, lb);
        if (!ga && !gb) return {};
        if (!ga) la.clear();
        if (!gb) lb.clear();
        if (!ga || !gb || la != lb) return {line, la, lb};
    }
}

}  // namespace naval
