#include "platform/engine/GameObject.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <set>
#include <type_traits>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Layers.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

class Receiver : public Component {
  public:
    std::vector<std::string> got;
    Receiver() {
        OnMessage("OnHit", [this](const std::any& a) {
            got.push_back(a.has_value() ? std::any_cast<std::string>(a) : std::string("-"));
        });
    }
};

class Silent : public Component {};

// Receivers from its type's table; one object may add its own for a name of the table.
class TableReceiver : public Component {
  public:
    std::vector<std::string> got;
    TableReceiver() {
        static constexpr MessageEntry kTable[] = {
            {"OnHit",
             [](Component& c, const std::any&) { static_cast<TableReceiver&>(c).got.push_back("hit"); }},
            {"OnSail", [](Component& c, const std::any& a) {
                 static_cast<TableReceiver&>(c).got.push_back("sail " + std::any_cast<std::string>(a));
             }}};
        UseMessageTable(kTable);
    }
    void OwnHit() {
        OnMessage("OnHit", [this](const std::any&) { got.push_back("own hit"); });
    }
};

// A small family of component classes for the lookups: more kinds than a lookup remembers.
class Part : public Component {};
class Hull : public Part {};
class Sail final : public Part {};
class Flag final : public Component {};
template <int N>
class Crate final : public Component {};
template <int N>
class Plank final : public Part {};
// A part whose Component part does not open the object.
class Tally {
  public:
    virtual ~Tally() = default;
    long counted = 0;
};
class Rigged final : public Tally, public Hull {};
// A kind whose own part lies away from its Component part.
class Crew : public Tally, public Component {};
class Mate final : public Crew {};

class GameObjectTest : public ::testing::Test {
  protected:
    testing::LogCapture log;
    ManualClock clock;
    Engine engine{EngineConfig{"data", {}, &clock}};
};

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}

TEST_F(GameObjectTest, ChildrenKeepSiblingOrderAndFindWalksDepthFirst) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", root->transform());
    GameObject* b = GameObject::Create("b", root->transform());
    GameObject* deep = GameObject::Create("x", a->transform());
    GameObject* x2 = GameObject::Create("x", b->transform());
    EXPECT_EQ(root->transform()->GetChild(0), a->transform());
    EXPECT_EQ(b->transform()->GetSiblingIndex(), 1);
    EXPECT_EQ(GameObject::Find("x"), deep);
    EXPECT_EQ(root->transform()->Find("b/x"), x2->transform());
    EXPECT_EQ(GameObject::Find("root/b/x"), x2);

    a->SetActive(false);
    EXPECT_FALSE(deep->activeInHierarchy());
    EXPECT_TRUE(deep->activeSelf());
    EXPECT_EQ(GameObject::Find("x"), x2) << "Find skips inactive objects";
    EXPECT_EQ(GameObject::FindIncludingInactive("x"), deep);
    EXPECT_EQ(GameObject::FindInHierarchy(root, "x"), deep);

    b->transform()->SetAsFirstSibling();
    EXPECT_EQ(root->transform()->GetChild(0), b->transform());
    EXPECT_EQ(GameObject::FindIncludingInactive("x"), x2);
}

TEST_F(GameObjectTest, ReparentingKeepsWorldOrLocalPose) {
    GameObject* p = GameObject::Create("p");
    p->transform()->SetPosition({10, 0, 0});
    p->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    p->transform()->SetLocalScale({2, 2, 2});
    GameObject* c = GameObject::Create("c");
    c->transform()->SetPosition({10, 0, 4});

    c->transform()->SetParent(p->transform(), true);
    ExpectNear(c->transform()->position(), {10, 0, 4});
    ExpectNear(c->transform()->localPosition(), {-2, 0, 0});
    ExpectNear(c->transform()->lossyScale(), {1, 1, 1});

    GameObject* d = GameObject::Create("d");
    d->transform()->SetLocalPosition({1, 0, 0});
    d->transform()->SetParent(p->transform(), false);
    ExpectNear(d->transform()->localPosition(), {1, 0, 0});
    ExpectNear(d->transform()->position(), {10, 0, -2});

    // A cycle is refused.
    p->transform()->SetParent(c->transform());
    EXPECT_EQ(p->transform()->parent(), nullptr);
    EXPECT_TRUE(log.Has(LogType::Error, "descendant"));
}

// Under parents at the origin, unturned and unscaled, a world position is taken as the local one;
// it must be, bit for bit, what the inverse transform gives, whatever the signs of the parents'
// zeros, and anything else (a negative zero, a moved, turned or scaled parent) takes the transform.
TEST_F(GameObjectTest, APositionUnderIdentityParentsIsWhatTheInverseTransformGives) {
    const auto bits = [](Vector3 v) {
        return std::vector<uint32_t>{std::bit_cast<uint32_t>(v.x), std::bit_cast<uint32_t>(v.y),
                                     std::bit_cast<uint32_t>(v.z)};
    };
    struct Parent {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    const Parent identity{{0, 0, 0}, {}, {1, 1, 1}};
    const Parent signedZeros{{-0.0f, 0, -0.0f}, {-0.0f, 0, -0.0f, 1}, {1, 1, 1}};
    const std::vector<std::vector<Parent>> chains = {
        {identity},
        {signedZeros},
        {identity, signedZeros, identity},
        {{{3, 0, 0}, {}, {1, 1, 1}}},
        {{{0, 0, 0}, Quaternion::Euler(0, 90, 0), {1, 1, 1}}},
        {identity, {{0, 0, 0}, {}, {2, 1, 1}}},
    };
    const float inf = std::numeric_limits<float>::infinity();
    const Vector3 points[] = {{0, 0, 0},          {12.5f, 0, -7.25f}, {-0.0f, 0, 3}, {1e-30f, -1e30f, 5},
                              {-3, -0.0f, -0.0f}, {inf, 0, 1},        {0, NAN, 0},   {-1e-45f, 1, 2}};
    for (size_t c = 0; c < chains.size(); ++c) {
        GameObject* parent = nullptr;
        for (const Parent& p : chains[c]) {
            GameObject* level = GameObject::Create("level", parent ? parent->transform() : nullptr);
            level->transform()->SetLocalPosition(p.position);
            level->transform()->SetLocalRotation(p.rotation);
            level->transform()->SetLocalScale(p.scale);
            parent = level;
        }
        GameObject* body = GameObject::Create("body", parent->transform());
        for (const Vector3& point : points) {
            body->transform()->SetPosition(point);
            EXPECT_EQ(bits(body->transform()->localPosition()),
                      bits(parent->transform()->InverseTransformPoint(point)))
                << "chain " << c << " point " << point.x << "," << point.y << "," << point.z;
        }
    }
}

TEST_F(GameObjectTest, EulerAnglesRoundTrip) {
    const Vector3 cases[] = {{0, 0, 0}, {30, 45, 60}, {350, 10, 200}, {0, 180, 0}, {89, 0, 0}, {0, 270, 15}};
    for (Vector3 e : cases) {
        const Quaternion q = Quaternion::Euler(e);
        const Quaternion back = Quaternion::Euler(q.eulerAngles());
        EXPECT_LT(Quaternion::Angle(q, back), 0.05f) << e.x << "," << e.y << "," << e.z;
    }
    // z, then x, then y: a point on +z turned by x=90 then y=90 ends on +x... via -y.
    const Vector3 v = Quaternion::Euler(90, 90, 0) * Vector3{0, 0, 1};
    ExpectNear(v, {0, -1, 0});
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3{0, 0, 1}, {1, 0, 0});
}

TEST_F(GameObjectTest, MessagesReachEveryComponentOfActiveObjects) {
    GameObject* go = GameObject::Create("go");
    auto* r1 = go->AddComponent<Receiver>();
    go->AddComponent<Silent>();
    auto* r2 = go->AddComponent<Receiver>();
    r2->SetEnabled(false);
    go->SendMessage("OnHit", std::string("ship"));
    go->SendMessage("OnHit");
    go->SendMessage("NoSuchMethod", 1);  // no receiver: not an error
    EXPECT_EQ(r1->got, (std::vector<std::string>{"ship", "-"}));
    EXPECT_EQ(r2->got, r1->got) << "disabled components still receive";
    EXPECT_EQ(log.Count(LogType::Error), 0);

    GameObject* child = GameObject::Create("child", go->transform());
    auto* r3 = child->AddComponent<Receiver>();
    go->BroadcastMessage("OnHit", std::string("all"));
    EXPECT_EQ(r3->got, (std::vector<std::string>{"all"}));
    go->SetActive(false);
    go->SendMessage("OnHit", std::string("lost"));
    EXPECT_EQ(r1->got.size(), 3u);
}

TEST_F(GameObjectTest, ATypesMessageTableReachesEachObjectAndAnOwnReceiverComesFirst) {
    GameObject* go = GameObject::Create("go");
    auto* plain = go->AddComponent<TableReceiver>();
    auto* own = go->AddComponent<TableReceiver>();
    own->OwnHit();
    go->SendMessage("OnHit");
    go->SendMessage("OnSail", std::string("east"));
    go->SendMessage("OnDock");
    EXPECT_EQ(plain->got, (std::vector<std::string>{"hit", "sail east"}));
    EXPECT_EQ(own->got, (std::vector<std::string>{"own hit", "sail east"}));
    EXPECT_TRUE(plain->HasMessageHandler("OnSail"));
    EXPECT_FALSE(plain->HasMessageHandler("OnDock"));
    EXPECT_TRUE(plain->ReceiveMessage("OnHit", {}));
    EXPECT_FALSE(plain->ReceiveMessage("OnDock", {}));
    // A receiver that throws is logged as an exception, as an own receiver's is.
    go->SendMessage("OnSail", 3);
    EXPECT_EQ(log.Count(LogType::Exception), 2);
    EXPECT_EQ(plain->got.size(), 3u);
}

// Lookups by class find what a cast over the components in order finds: for a base class, a
// final class and a class no component is, on objects whose components are many kinds, looked
// up in turns so that what a lookup remembers of one object meets the next.
TEST_F(GameObjectTest, ComponentLookupsFindWhatACastFinds) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    a->AddComponent<Crate<1>>();
    a->AddComponent<Flag>();
    a->AddComponent<Crate<2>>();
    a->AddComponent<Crate<3>>();
    a->AddComponent<Sail>();
    a->AddComponent<Hull>();
    for (int i = 0; i < 2; ++i) {
        b->AddComponent<Crate<4>>();
        b->AddComponent<Crate<5>>();
        b->AddComponent<Crate<6>>();
        b->AddComponent<Crate<7>>();
        b->AddComponent<Crate<8>>();
        b->AddComponent<Crate<9>>();
        b->AddComponent<Silent>();
    }
    b->AddComponent<Hull>();
    b->AddComponent<Part>();
    // More kinds of part than a lookup remembers, in turns with the others.
    GameObject* c = GameObject::Create("c");
    c->AddComponent<Plank<1>>();
    c->AddComponent<Rigged>();
    c->AddComponent<Plank<2>>();
    c->AddComponent<Crate<1>>();
    c->AddComponent<Plank<3>>();
    c->AddComponent<Plank<4>>();
    c->AddComponent<Plank<5>>();
    c->AddComponent<Plank<6>>();
    c->AddComponent<Plank<7>>();
    c->AddComponent<Plank<8>>();
    c->AddComponent<Plank<9>>();
    c->AddComponent<Mate>();
    c->AddComponent<Rigged>();
    c->AddComponent<Crew>();
    const auto cast = [](GameObject* go, auto* none) {
        using T = std::remove_pointer_t<decltype(none)>;
        std::vector<T*> out;
        for (std::size_t i = 0; i < go->componentCount(); ++i)
            if (auto* t = dynamic_cast<T*>(go->componentAt(i))) out.push_back(t);
        return out;
    };
    for (int round = 0; round < 3; ++round) {
        for (GameObject* go : {a, b, c, a, c}) {
            EXPECT_EQ(go->GetComponents<Part>(), cast(go, static_cast<Part*>(nullptr))) << go->name();
            EXPECT_EQ(go->GetComponents<Sail>(), cast(go, static_cast<Sail*>(nullptr))) << go->name();
            EXPECT_EQ(go->GetComponents<Hull>(), cast(go, static_cast<Hull*>(nullptr))) << go->name();
            EXPECT_EQ(go->GetComponents<Receiver>(), cast(go, static_cast<Receiver*>(nullptr))) << go->name();
            EXPECT_EQ(go->GetComponents<Crew>(), cast(go, static_cast<Crew*>(nullptr))) << go->name();
        }
        EXPECT_EQ(a->GetComponent<Part>(), a->GetComponent<Sail>());
        EXPECT_EQ(b->GetComponent<Part>(), b->GetComponent<Hull>());
        EXPECT_EQ(b->GetComponent<Sail>(), nullptr);
        EXPECT_EQ(c->GetComponent<Hull>(), static_cast<Hull*>(c->GetComponent<Rigged>()));
        EXPECT_EQ(c->GetComponent<Crew>(), static_cast<Crew*>(c->GetComponent<Mate>()));
    }
    EXPECT_EQ(b->GetComponents<Part>().size(), 2u);
}

// Notes its object's components stamp when it is destroyed.
class StampWitness : public Component {
  public:
    std::vector<uint64_t>* seen = nullptr;
    void OnDestroy() override { seen->push_back(gameObject()->ComponentsStamp()); }
};

// A kept look at a component holds while its object's components stamp stays: every change to the
// list or to whether a component is destroyed moves it, to a value that no object had before. A
// witness notes the stamp at its own destruction (its flag is set by then), so that each
// component of a destroyed object is seen to move it.
TEST_F(GameObjectTest, EveryChangeToAnObjectsComponentsMovesItsStampToANewValue) {
    std::set<uint64_t> seen;
    std::vector<uint64_t> witnessed;
    const auto fresh = [&seen](uint64_t stamp) { return seen.insert(stamp).second; };
    GameObject* go = GameObject::Create("go");
    GameObject* other = GameObject::Create("other");
    const auto witness = [&witnessed, go] {
        auto* w = go->AddComponent<StampWitness>();
        w->seen = &witnessed;
        return w;
    };
    StampWitness* now = witness();
    StampWitness* atFrameEnd = witness();
    witness();
    witness();
    ASSERT_TRUE(fresh(go->ComponentsStamp()));
    ASSERT_TRUE(fresh(other->ComponentsStamp()));
    GameObject* made = nullptr;
    struct Write {
        const char* name;
        std::function<void()> write;
        GameObject* const* moved;  // the object whose stamp moves
        std::size_t witnesses;     // stamps noted by witnesses on the way
    };
    const Write writes[] = {
        {"a component added", [&] { go->AddComponent<Silent>(); }, &go, 0},
        {"a component added to another object", [&] { other->AddComponent<Silent>(); }, &other, 0},
        {"a component destroyed at once", [&] { Object::DestroyImmediate(now); }, &go, 1},
        {"a component destroyed at the frame's end",
         [&] {
             Object::Destroy(atFrameEnd);
             engine.Tick(0.02f);
         },
         &go, 1},
        {"an object made", [&] { made = GameObject::Create("made"); }, &made, 0},
    };
    const auto noteWitnessed = [&](std::size_t from, std::size_t count) {
        ASSERT_EQ(witnessed.size(), from + count);
        for (std::size_t i = from; i < witnessed.size(); ++i) EXPECT_TRUE(fresh(witnessed[i])) << "witness " << i;
    };
    for (const Write& w : writes) {
        SCOPED_TRACE(w.name);
        const std::size_t from = witnessed.size();
        w.write();
        noteWitnessed(from, w.witnesses);
        EXPECT_TRUE(fresh((*w.moved)->ComponentsStamp()));
    }
    // The object goes with its two last witnesses.
    const std::size_t from = witnessed.size();
    Object::DestroyImmediate(go);
    noteWitnessed(from, 2);
}

TEST_F(GameObjectTest, LayersByNumberAndName) {
    GameObject* go = GameObject::Create("go");
    go->SetLayer(40);
    EXPECT_EQ(go->layer(), 0);
    EXPECT_TRUE(log.Has(LogType::Error, "[0...31]"));
    ASSERT_TRUE(Layers::SetLayerName(9, "Sight"));
    EXPECT_EQ(Layers::NameToLayer("Sight"), 9);
    EXPECT_EQ(Layers::NameToLayer("UI"), 5);
    EXPECT_EQ(Layers::NameToLayer("Nope"), -1);
    EXPECT_EQ(Layers::GetMask({"Default", "Sight"}), (1 << 0) | (1 << 9));
}

}  // namespace
}  // namespace naval
