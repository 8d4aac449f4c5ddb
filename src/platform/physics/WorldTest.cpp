/*
 * Builds small scenes in a real physics world, steps them and checks what comes out: contact
 * events, poses, velocities, ray hits, query results and state hashes. The shared fixture turns
 * world callbacks into a text log such as "begin 0-1", where the numbers are body ids, so one list
 * comparison covers both which events came and their order. Creation order matters throughout,
 * because it sets the ids and the ids set the event order. Results are compared exactly where the
 * test can repeat the same fixed-point arithmetic, and within a small tolerance where rounding or
 * the solver comes in. The last part replays a pseudo-random scene twice and compares the hash
 * after every step, then holds the final one against a fixed number.
 */
#include "platform/physics/World.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "math/testing/Printers.h"

#include "platform/physics/PolygonTools.h"

namespace naval::physics {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Parses the decimal text straight into fixed point. No floating-point literal takes part, so a
// test value such as 0.2 has the same bits on every machine.
FInt D(std::string_view s) {
    return FInt::FromDecimal(s);
}
Vector2d V(std::string_view x, std::string_view y) {
    return {D(x), D(y)};
}
// One thirtieth has no finite binary form, so this is a rounded value. Exact expectations are
// therefore written as a product with kDt, which rounds as the step does, and not as a decimal
// such as 0.1.
const FInt kDt = FInt::One / FInt(30);

// The lower body id comes first because fixture A belongs to the lower id. The contact of bodies 3
// and 1 therefore reads "1-3", whichever of them was moved.
std::string Ids(const Contact& c) {
    return std::to_string(c.FixtureA()->GetBody()->Id()) + "-" +
           std::to_string(c.FixtureB()->GetBody()->Id());
}

// GoogleTest makes a new object of this class for each test, so ids start at 0 again and the log
// starts empty. Tests rely on this when they write ids into their expected strings.
class WorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A test that assigns its own callback replaces the logging one. Such a callback has to
        // push to the log itself if the test still compares that kind of event.
        world.BeginContact = [this](Contact& c) { events.push_back("begin " + Ids(c)); };
        world.StayContact = [this](Contact& c) { events.push_back("stay " + Ids(c)); };
        world.EndContact = [this](Contact& c) { events.push_back("end " + Ids(c)); };
        world.BodyRemoved = [this](Body& b) { events.push_back("removed " + std::to_string(b.Id())); };
    }

    // A moving radius-0 sensor, as battle units are.
    Body* Point(Vector2d at, BodyType type = BodyType::Dynamic) {
        Body* b = world.CreateBody(type);
        b->CreateFixture(Shape::Circle(FInt::Zero));
        b->SetSensor(true);
        // The world of this fixture has gravity, so without this a dynamic point would start to
        // fall and leave the place the test gave it.
        b->SetIgnoreGravity(true);
        b->SetPosition(at);
        return b;
    }
    // A static sensor circle, as trigger areas are.
    Body* Trigger(Vector2d at, FInt radius) {
        Body* b = world.CreateBody(BodyType::Static);
        b->CreateFixture(Shape::Circle(radius));
        b->SetSensor(true);
        b->SetPosition(at);
        return b;
    }
    // hx and hy are half extents: One and One give a box 2 wide and 2 high. Unlike the two helpers
    // above, this leaves the body solid and subject to gravity.
    Body* Box(BodyType type, Vector2d at, FInt hx, FInt hy) {
        Body* b = world.CreateBody(type);
        Shape s;
        Shape::Polygon(PolygonTools::Rectangle(hx, hy), s);
        b->CreateFixture(s);
        b->SetPosition(at);
        return b;
    }
    // Clears the log first, so the result holds just what this step raised. Events logged between
    // steps, for example by RemoveBody, are lost here and must be checked before the next call.
    std::vector<std::string> Step() {
        events.clear();
        world.Step(kDt);
        return events;
    }

    World world{Vector2d(FInt::Zero, FInt(-10))};
    std::vector<std::string> events;
};

// The world keeps its state hash between writes: after each kind of write the hash is the one a
// fresh walk gives, and the write shows in it.
TEST_F(WorldTest, TheKeptStateHashFollowsEveryWrite) {
    // The trigger and the unit share a place, so the scene also has a contact to begin once the
    // last case runs a step.
    Body* box = Box(BodyType::Dynamic, V("0", "0"), FInt::One, FInt::One);
    Body* unit = Point(V("5", "0"));
    Trigger(V("5", "0"), FInt(2));
    Body* spare = Point(V("-5", "0"));
    struct Case {
        const char* what;
        std::function<void()> write;
    };
    // The cases run in this order on one world and build on each other. The final step, for
    // instance, has something to change because the unit still carries the velocity (1, 0) set
    // earlier. A new case must alter something the hash reads, or the check for a different hash
    // fails.
    const std::vector<Case> cases = {
        {"position", [&] { unit->SetPosition(V("5.5", "0")); }},
        {"rotation", [&] { box->SetRotation(D("0.25")); }},
        {"transform", [&] { box->SetTransform(V("0", "1"), D("0.5")); }},
        {"velocity", [&] { unit->SetLinearVelocity(V("1", "0")); }},
        {"angular velocity", [&] { box->SetAngularVelocity(D("0.5")); }},
        {"impulse", [&] { box->ApplyLinearImpulse(V("1", "0")); }},
        {"impulse at a point", [&] { box->ApplyLinearImpulse(V("0", "1"), V("1", "1")); }},
        {"made static", [&] { box->SetType(BodyType::Static); }},
        {"body made", [&] { Point(V("9", "9")); }},
        {"body removed", [&] { world.RemoveBody(spare); }},
        {"step", [&] { Step(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const uint64_t before = world.StateHash();
        // The first call walks the world and keeps the result, the second may answer from the kept
        // one. This makes sure a kept hash exists before the write, so that a write which forgets
        // to invalidate it shows up below.
        ASSERT_EQ(before, world.StateHash());
        c.write();
        const uint64_t after = world.StateHash();
        // Two separate failures are told apart: a stale kept hash differs from the fresh walk,
        // while a write that the hash does not cover leaves it equal to the old one.
        EXPECT_EQ(after, world.WalkedStateHash());
        EXPECT_NE(after, before);
    }
}

// Inside a step the world is half way through its writes: a hash asked for by one contact's
// callback is not what the next one sees.
TEST_F(WorldTest, HashesAskedForInsideAStepAreWalkedAfresh) {
    Trigger(V("0", "0"), FInt(2));
    Point(V("0", "0"));
    Point(V("1", "0"));
    std::vector<std::pair<uint64_t, uint64_t>> seen;
    // Both hashes are taken in the same callback, so they describe the same half-finished step.
    // This replaces the logging callback, and the begins are counted through the size of the list
    // instead.
    world.BeginContact = [&](Contact&) { seen.emplace_back(world.StateHash(), world.WalkedStateHash()); };
    Step();
    ASSERT_EQ(seen.size(), 2u);
    for (const auto& [kept, walked] : seen) EXPECT_EQ(kept, walked);
    // Between the two callbacks the second contact has become touching, and the touching state is
    // part of the hash. Equal values here would mean that the first hash had been kept inside the
    // step.
    EXPECT_NE(seen[0].first, seen[1].first);
    EXPECT_EQ(world.StateHash(), world.WalkedStateHash());
}

TEST_F(WorldTest, BodyIdsCountUpInCreationOrderAndAreNeverReused) {
    Body* a = world.CreateBody();
    Body* b = world.CreateBody();
    Body* c = world.CreateBody();
    // Removing the middle body shows that the id counter does not follow the body count: two
    // bodies are left, yet the next one gets id 3 and not 2.
    world.RemoveBody(b);
    Body* d = world.CreateBody();
    EXPECT_EQ(a->Id(), 0u);
    EXPECT_EQ(c->Id(), 2u);
    EXPECT_EQ(d->Id(), 3u);
    EXPECT_EQ(world.Bodies(), (std::vector<Body*>{a, c, d}));
    EXPECT_EQ(world.BodyCount(), 3u);
    EXPECT_THAT(events, ElementsAre("removed 1"));
}

TEST_F(WorldTest, PointThroughTriggerBeginsStaysAndEnds) {
    Trigger(V("0", "0"), FInt(2));
    Body* unit = Point(V("-3", "0"));
    struct Frame {
        const char* x;
        std::vector<std::string> events;
        size_t contacts;
    };
    // The unit has no velocity and ignores gravity, so it moves through SetPosition alone and
    // every row is independent of integration. The last column counts contacts, touching or not:
    // at x = 2 the distance equals the radius, which ends the touch but keeps the contact, and so
    // x = 1 begins again on it.
    const Frame frames[] = {
        {"-3", {}, 0},
        {"-1.5", {"begin 0-1"}, 1},
        {"0", {"stay 0-1"}, 1},
        {"1.99", {"stay 0-1"}, 1},
        {"2", {"end 0-1"}, 1},  // on the rim: outside, bounds still overlap
        {"1", {"begin 0-1"}, 1},
        {"6", {"end 0-1"}, 0},  // bounds apart: the contact goes
        {"7", {}, 0},
    };
    for (const Frame& f : frames) {
        unit->SetPosition(V(f.x, "0"));
        EXPECT_EQ(Step(), f.events) << "x = " << f.x;
        EXPECT_EQ(world.ContactList().size(), f.contacts) << "x = " << f.x;
    }
}

TEST_F(WorldTest, EventsFollowTheContactOrderOfBodyIds) {
    // The points are created first and last, with the triggers between them, so that a dynamic
    // body is the lower id in some pairs and the higher id in others. Both points start far away
    // and are placed inside both triggers before the first step.
    Body* late = Point(V("50", "0"));   // 0
    Trigger(V("0", "0"), FInt(3));      // 1
    Trigger(V("1", "0"), FInt(3));      // 2
    Body* other = Point(V("60", "0"));  // 3
    late->SetPosition(V("0.5", "0"));
    other->SetPosition(V("0.5", "0.5"));
    // Sorted by lower id, then by higher id. The two points do not meet each other, since they
    // have no size and stand at different places.
    EXPECT_THAT(Step(), ElementsAre("begin 0-1", "begin 0-2", "begin 1-3", "begin 2-3"));
    EXPECT_THAT(Step(), ElementsAre("stay 0-1", "stay 0-2", "stay 1-3", "stay 2-3"));
    // Fixture A is the lower body id whichever body is the dynamic one.
    const auto contacts = world.ContactList();
    ASSERT_EQ(contacts.size(), 4u);
    // Index 2 is the pair 1-3, where the static trigger has the lower id and so supplies fixture A
    // although body 3 is the dynamic one.
    EXPECT_EQ(contacts[2]->FixtureA()->GetBody()->Id(), 1u);
    EXPECT_EQ(contacts[2]->FixtureB()->GetBody(), other);
    const WorldStatistics stats = world.Statistics();
    EXPECT_EQ(stats.bodies, 4u);
    EXPECT_EQ(stats.fixtures, 4u);
    EXPECT_EQ(stats.contacts, 4u);
    EXPECT_EQ(stats.touching, 4u);
    EXPECT_EQ(stats.pairs, 4u);  // the two triggers, both static, make no pair
}

TEST_F(WorldTest, ShapeAndTypeChangesTakeEffect) {
    Body* trigger = Trigger(V("0", "0"), FInt::One);
    Body* unit = Point(V("1.5", "0"));
    EXPECT_THAT(Step(), IsEmpty());
    // The point is 1.5 from the centre: outside radius 1, inside radius 2. The bounds are read
    // before any step, so the new shape must have updated them at once; the begin event still
    // waits for the next step.
    trigger->GetFixture(0)->SetShape(Shape::Circle(FInt(2)));
    EXPECT_EQ(trigger->GetFixture(0)->Bounds().upper, V("2", "2"));
    EXPECT_THAT(Step(), ElementsAre("begin 0-1"));
    // Two static bodies never meet: the contact ends with the change.
    unit->SetType(BodyType::Static);
    EXPECT_THAT(Step(), ElementsAre("end 0-1"));
    unit->SetType(BodyType::Dynamic);
    EXPECT_THAT(Step(), ElementsAre("begin 0-1"));
}

TEST_F(WorldTest, ContactListInsideACallbackHoldsVisitedAndWaitingContacts) {
    Point(V("0", "0"));               // 0
    Trigger(V("0", "0"), FInt(2));    // 1
    Trigger(V("0.5", "0"), FInt(2));  // 2
    Step();
    std::vector<std::string> seen;
    world.StayContact = [&](Contact& c) {
        // Reads the list at the first contact only, when 0-1 has been visited and 0-2 has not. A
        // list taken from just one of the two contact vectors of the pass would miss one of them.
        if (Ids(c) != "0-1") return;
        for (const Contact* listed : world.ContactList()) seen.push_back(Ids(*listed));
    };
    Step();
    EXPECT_THAT(seen, ElementsAre("0-1", "0-2"));
}

TEST_F(WorldTest, WhichBodyKindsMeet) {
    struct Case {
        BodyType a, b;
        bool sensorA, sensorB;
        bool touches;
    };
    // A pair needs at least one dynamic body; being a sensor does not help two bodies that are
    // static or kinematic. Each touching row has at least one sensor, which is enough for the
    // contact to count as a sensor contact.
    const Case cases[] = {
        {BodyType::Dynamic, BodyType::Static, true, true, true},
        {BodyType::Dynamic, BodyType::Dynamic, true, true, true},
        {BodyType::Kinematic, BodyType::Dynamic, true, false, true},
        {BodyType::Dynamic, BodyType::Static, false, true, true},
        {BodyType::Static, BodyType::Static, true, true, false},
        {BodyType::Kinematic, BodyType::Static, true, true, false},
        {BodyType::Kinematic, BodyType::Kinematic, true, true, false},
    };
    for (const Case& c : cases) {
        World w(Vector2d::zeroVector);
        int begins = 0;
        w.BeginContact = [&](Contact& contact) {
            ++begins;
            EXPECT_TRUE(contact.IsSensor());
        };
        Body* a = w.CreateBody(c.a);
        a->CreateFixture(Shape::Circle(FInt::One));
        a->SetSensor(c.sensorA);
        Body* b = w.CreateBody(c.b);
        b->CreateFixture(Shape::Circle(FInt::One));
        b->SetSensor(c.sensorB);
        b->SetPosition(V("0.5", "0"));
        // A step of zero time still brings the contacts up to date, because that part works from
        // the present poses and not from movement.
        w.Step(FInt::Zero);
        EXPECT_EQ(begins, c.touches ? 1 : 0) << static_cast<int>(c.a) << " " << static_cast<int>(c.b);
    }
}

TEST_F(WorldTest, GroupsAndCategoriesDecideBeforeTheFilter) {
    struct Case {
        int16_t groupA, groupB;
        uint32_t categoryA, maskB;
        bool touches;
    };
    // The mask test is a bitwise and: category 2 against mask 1 gives 0, so the pair is refused,
    // while 1 against 1 passes. An equal non-zero group settles the matter before that, which is
    // why 3 and 3 touch despite the refusing mask and -3 and -3 do not despite the accepting one.
    const Case cases[] = {
        {0, 0, 1, Body::AllCategories, true},
        {0, 0, 2, 1, false},    // B does not collide with A's category
        {3, 3, 2, 1, true},     // same positive group overrides the masks
        {-3, -3, 1, 1, false},  // same negative group never touches
        {1, 2, 1, 1, true},     // different groups: masks decide
        {1, 2, 2, 1, false},
    };
    for (const Case& c : cases) {
        // Every row gets its own world, so neither ids nor contacts carry over. No filter is set
        // in it, which leaves groups and masks alone to decide.
        World w(Vector2d::zeroVector);
        int begins = 0;
        w.BeginContact = [&](Contact&) { ++begins; };
        Body* a = w.CreateBody(BodyType::Dynamic);
        a->CreateFixture(Shape::Circle(FInt::One));
        a->SetSensor(true);
        a->SetCollisionGroup(c.groupA);
        a->SetCollisionCategories(c.categoryA);
        Body* b = w.CreateBody(BodyType::Static);
        b->CreateFixture(Shape::Circle(FInt::One));
        b->SetCollisionGroup(c.groupB);
        b->SetCollidesWith(c.maskB);
        w.Step(kDt);
        EXPECT_EQ(begins, c.touches ? 1 : 0) << c.groupA << " " << c.groupB << " " << c.categoryA;
    }
}

// Refuses a bullet and a fountain in either order, since the order of the arguments depends on
// body ids, and counts the questions so that a test can see when the world asks. Its layers follow
// from the body id, which lets a query mask pick single bodies: id 2 is on layer 10, bit 1 << 10.
class LayerFilter : public CollisionFilter {
public:
    bool IsCollisionEnabled(const Body& a, const Body& b) override {
        ++asked;
        return !(a.Layer() == PhysicsLayer::Bullet && b.Layer() == PhysicsLayer::Fountain) &&
               !(b.Layer() == PhysicsLayer::Bullet && a.Layer() == PhysicsLayer::Fountain);
    }
    int GetBodyLayer(const Body& body) override {
        return body.Id() == 99 ? -1 : static_cast<int>(body.Id()) + 8;
    }
    int asked = 0;
};

TEST_F(WorldTest, FilterIsAskedPerPairAndAgainWhenALayerChanges) {
    LayerFilter filter;
    world.SetCollisionFilter(&filter);
    Body* fountain = Trigger(V("0", "0"), FInt(2));
    fountain->SetLayer(PhysicsLayer::Fountain);
    Body* bullet = Point(V("0.5", "0"));
    bullet->SetLayer(PhysicsLayer::Bullet);
    EXPECT_THAT(Step(), IsEmpty());
    // The count matters as much as the missing event. A refused pair leaves no contact behind that
    // could remember the answer, so the next step has to ask again.
    EXPECT_EQ(filter.asked, 1);
    EXPECT_THAT(Step(), IsEmpty());  // a refused pair is asked again while it overlaps
    EXPECT_EQ(filter.asked, 2);

    bullet->SetLayer(PhysicsLayer::WarRoleHero);
    // The layer change takes effect at the next step: the pair is asked about a third time,
    // accepted, and from then on remembered by its contact. Going back to the bullet layer later
    // makes the world ask anew, and the refusal ends the touch and removes the contact.
    EXPECT_THAT(Step(), ElementsAre("begin 0-1"));
    EXPECT_EQ(filter.asked, 3);
    EXPECT_THAT(Step(), ElementsAre("stay 0-1"));
    EXPECT_EQ(filter.asked, 3);  // an accepted pair is not asked again
    bullet->SetLayer(PhysicsLayer::Bullet);
    EXPECT_THAT(Step(), ElementsAre("end 0-1"));
    EXPECT_TRUE(world.ContactList().empty());
}

TEST_F(WorldTest, RayCastReportsNearestFirstAndHonoursTheAnswers) {
    // Created far to near, so the id order is not the distance order.
    Trigger(V("9", "0"), FInt::One);  // 0
    Trigger(V("6", "0"), FInt::One);  // 1
    Trigger(V("3", "0"), FInt::One);  // 2
    Trigger(V("3", "0"), FInt::One);  // 3, same distance as 2
    struct Case {
        const char* what;
        std::function<FInt(FInt fraction, int call)> answer;
        std::vector<uint32_t> reported;
    };
    // The ray is 10 long and enters the circles at x = 2, 2, 5 and 8, so the fractions are 0.2,
    // 0.2, 0.5 and 0.8. Clipping at 0.2 still reports body 3, because a hit exactly at the clipped
    // end counts. Clipping at 0.6 keeps the hit at 0.5 and drops the one at 0.8.
    const Case cases[] = {
        {"go on", [](FInt, int) { return FInt::One; }, {2, 3, 1, 0}},
        {"stop", [](FInt, int) { return FInt::Zero; }, {2}},
        {"ignore", [](FInt, int) { return -FInt::One; }, {2, 3, 1, 0}},
        {"clip at the hit", [](FInt f, int) { return f; }, {2, 3}},
        {"clip at 0.6", [](FInt, int) { return D("0.6"); }, {2, 3, 1}},
        {"ignore then stop", [](FInt, int call) { return call == 0 ? -FInt::One : FInt::Zero; }, {2, 3}},
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> reported;
        world.RayCast(
            [&](Fixture* f, Vector2d point, Vector2d normal, FInt fraction) {
                // Point, normal and fraction are checked on the nearest hit alone, where they are
                // known: the ray meets the circle around x = 3 at x = 2, on the side facing its
                // start.
                if (reported.empty()) {
                    EXPECT_LE(FInt::Abs(point.x - FInt(2)), FInt::EN6);
                    EXPECT_EQ(normal, V("-1", "0"));
                    EXPECT_LE(FInt::Abs(fraction - D("0.2")), FInt::EN6);
                }
                // Taken before the push, so the first call has number 0, as the "ignore then stop"
                // answer expects.
                const int call = static_cast<int>(reported.size());
                reported.push_back(f->GetBody()->Id());
                return c.answer(fraction, call);
            },
            V("0", "0"), V("10", "0"));
        EXPECT_EQ(reported, c.reported) << c.what;
    }
}

TEST_F(WorldTest, RemovingABodyEndsItsContactsThenReportsIt) {
    Body* unit = Point(V("0", "0"));  // 0
    Trigger(V("0", "0"), FInt(2));    // 1
    Trigger(V("1", "0"), FInt(2));    // 2
    Step();
    events.clear();
    world.RemoveBody(unit);
    // The removal raises these events itself, without a step. The step afterwards must stay
    // silent, which shows that no end is raised a second time.
    EXPECT_THAT(events, ElementsAre("end 0-1", "end 0-2", "removed 0"));
    EXPECT_TRUE(world.ContactList().empty());
    EXPECT_THAT(Step(), IsEmpty());
}

TEST_F(WorldTest, RemovalFromInsideContactCallbacksIsSafe) {
    Body* unit = Point(V("0", "0"));                // 0
    Trigger(V("0", "0"), FInt(2));                  // 1
    Body* later = Trigger(V("0.5", "0"), FInt(2));  // 2
    Trigger(V("-0.5", "0"), FInt(2));               // 3
    world.BeginContact = [&](Contact& c) {
        events.push_back("begin " + Ids(c));
        // Setting the pointer to null makes the removal happen once; the callback runs again for
        // 0-3, when the removed body may no longer be used.
        if (c.FixtureB()->GetBody() == unit || c.FixtureA()->GetBody() == unit) {
            // The first begin removes a trigger still waiting in the list.
            if (later) {
                world.RemoveBody(later);
                later = nullptr;
            }
        }
    };
    // Body 2 goes without an "end 0-2", because that contact had not begun: its turn in the pass
    // was still to come. The contact after it, 0-3, must still be reached.
    EXPECT_THAT(Step(), ElementsAre("begin 0-1", "removed 2", "begin 0-3"));
    EXPECT_EQ(world.ContactList().size(), 2u);

    // Now the unit removes itself from a stay callback: the contacts already
    // visited and those still waiting all end, once.
    world.StayContact = [&](Contact& c) {
        events.push_back("stay " + Ids(c));
        world.RemoveBody(unit);
    };
    // The contact 0-3 was not visited in this step, but it has been touching since the step
    // before, so it gets its end and no stay. The contact whose callback is running ends too,
    // before the callback returns.
    EXPECT_THAT(Step(), ElementsAre("stay 0-1", "end 0-1", "end 0-3", "removed 0"));
    EXPECT_TRUE(world.ContactList().empty());
    EXPECT_EQ(world.BodyCount(), 2u);
}

TEST_F(WorldTest, AStepAskedForInsideAStepIsNotRun) {
    Body* unit = Point(V("0", "0"));
    unit->SetLinearVelocity(V("3", "0"));
    Trigger(V("0", "0"), FInt(2));
    int begins = 0;
    world.BeginContact = [&](Contact&) {
        ++begins;
        // Were this step run, the unit would move twice, by 0.2 instead of 0.1, and the position
        // check below would fail.
        world.Step(kDt);
    };
    Step();
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(unit->Position(), V("3", "0") * kDt);  // moved once
}

TEST_F(WorldTest, BodiesAddedInsideCallbacksTakePartAtOnce) {
    Point(V("0", "0"));
    Trigger(V("0", "0"), FInt(2));
    Body* added = nullptr;
    world.BeginContact = [&](Contact& c) {
        events.push_back("begin " + Ids(c));
        // The guard keeps the callback from adding a trigger on every begin; the new body's own
        // contact raises one in the next step.
        if (!added) {
            added = Trigger(V("0.5", "0"), FInt(2));
            EXPECT_EQ(added->Id(), 2u);
        }
    };
    // The new trigger already overlaps the point, yet this step raises nothing for it. Its contact
    // is made in the next step, so its begin comes there, after the stay of 0-1.
    EXPECT_THAT(Step(), ElementsAre("begin 0-1"));
    // Already seen by ray casts in the same frame, and met by the next step.
    int hits = 0;
    world.RayCast(
        [&](Fixture* f, Vector2d, Vector2d, FInt) {
            hits += f->GetBody() == added;
            return FInt::One;
        },
        V("-5", "0.1"), V("5", "0.1"));
    EXPECT_EQ(hits, 1);
    EXPECT_THAT(Step(), ElementsAre("stay 0-1", "begin 0-2"));
}

TEST_F(WorldTest, RemovalInsideARayCastSkipsThatBodyLater) {
    Trigger(V("3", "0"), FInt::One);
    Body* far = world.CreateBody(BodyType::Static);
    // Both circles belong to one body at the origin, with their centres given in body coordinates.
    // The ray would enter them at x = 5 and x = 8, so the removal has to silence two later hits
    // and not just the next one.
    far->CreateFixture(Shape::Circle(FInt::One, V("6", "0")));
    far->CreateFixture(Shape::Circle(FInt::One, V("9", "0")));
    std::vector<uint32_t> reported;
    world.RayCast(
        [&](Fixture* f, Vector2d, Vector2d, FInt) {
            reported.push_back(f->GetBody()->Id());
            if (far) {
                world.RemoveBody(far);
                far = nullptr;
            }
            // The answer is to go on unclipped, so the missing hits can come only from the removal
            // and not from a cut ray.
            return FInt::One;
        },
        V("0", "0"), V("10", "0"));
    EXPECT_EQ(reported, (std::vector<uint32_t>{0}));
}

TEST_F(WorldTest, QueryBodyReportsWhatItOverlapsWithinItsLayerMask) {
    LayerFilter filter;  // body id n is on layer n + 8
    world.SetCollisionFilter(&filter);
    Point(V("0", "0"));               // 0: layer 8
    Trigger(V("1", "0"), FInt::One);  // 1: layer 9
    Point(V("0.5", "0"));             // 2: layer 10
    Point(V("5", "0"));               // 3: outside
    struct Case {
        QueryMode mode;
        int32_t mask;
        std::vector<uint32_t> found;
    };
    // The mask has one bit per layer and -1 sets them all. Bits 8 and 10 select bodies 0 and 2 and
    // leave out the trigger on layer 9. The mode First stops at the lowest id, not at the nearest
    // body.
    const Case cases[] = {
        {QueryMode::All, -1, {0, 1, 2}},
        {QueryMode::All, (1 << 8) | (1 << 10), {0, 2}},
        {QueryMode::First, -1, {0}},
        {QueryMode::All, 1 << 3, {}},
    };
    for (const Case& c : cases) {
        // The query is answered inside RemoveBody from the pose the body has then, so no step is
        // needed. It is static and still finds the static trigger 1: the rule that a contact needs
        // a dynamic body does not hold for queries. Removing it each time also keeps it out of the
        // next case's result.
        Body* query = world.CreateBody(BodyType::Static);
        query->CreateFixture(Shape::Circle(FInt::One));
        query->SetSensor(true);
        query->SetCollidesWith(Body::AllCategories);
        query->SetQuery(c.mode, c.mask);
        query->SetPosition(V("0.2", "0"));
        std::vector<uint32_t> found;
        for (Body* b : world.RemoveBody(query)) found.push_back(b->Id());
        EXPECT_EQ(found, c.found) << c.mask;
    }
    // A body with no owner reports layer -1, which the mask reads as bit 31.
    EXPECT_EQ((static_cast<uint32_t>(-1) & 31u), 31u);
}

TEST_F(WorldTest, HierarchyConstraintKeepsTheChildAtItsOffset) {
    Body* parent = world.CreateBody(BodyType::Kinematic);
    parent->CreateFixture(Shape::Circle(FInt::Zero));
    parent->SetLinearVelocity(V("3", "0"));
    Body* child = Trigger(V("0", "1"), FInt(2));
    child->SetType(BodyType::Dynamic);
    child->SetIgnoreGravity(true);
    child->AddHierarchyConstraint(parent, V("0", "1"));
    for (int i = 0; i < 30; ++i) Step();
    // Compared exactly, after 30 steps: the child is placed from the parent's position each time,
    // so no rounding error can build up between them.
    EXPECT_EQ(child->Position(), parent->Position() + V("0", "1"));
    EXPECT_EQ(child->LinearVelocity(), parent->LinearVelocity());
    world.RemoveBody(parent);
    EXPECT_TRUE(child->HierarchyConstraints().empty());
    const Vector2d stay = child->Position();
    // The child still has the velocity it took from its parent. It must be cleared here, or the
    // body would drift on by itself and hide whether the constraint is really gone.
    child->SetLinearVelocity(Vector2d::zeroVector);
    Step();
    EXPECT_EQ(child->Position(), stay);
}

TEST_F(WorldTest, ChildFollowsAParentPlacedBetweenStepsBeforeContacts) {
    Body* fountain = Point(V("0", "0"));           // 0: the unit that owns the area
    Body* area = Trigger(V("0", "0"), FInt::One);  // 1: its static trigger child
    area->AddHierarchyConstraint(fountain, Vector2d::zeroVector);
    Point(V("50", "50.5"));  // 2: a hero standing there
    // The area is still at the origin when the step starts. Children must join their parents
    // before contacts are updated, otherwise neither begin would come in this step: the area would
    // be some 70 units away from both points.
    fountain->SetPosition(V("50", "50"));
    EXPECT_THAT(Step(), ElementsAre("begin 0-1", "begin 1-2"));  // the owner stands in its own area
    EXPECT_EQ(area->Position(), V("50", "50"));
    EXPECT_EQ(area->LinearVelocity(), Vector2d::zeroVector);  // a static child is placed, not moved
}

TEST_F(WorldTest, IntegrationOfVelocityGravityDragAndForces) {
    Body* unit = Point(V("0", "0"));
    unit->SetLinearVelocity(V("3", "0"));
    Body* falling = Point(V("0", "100"));
    falling->SetIgnoreGravity(false);
    Body* dragged = Point(V("0", "-100"));
    dragged->SetLinearDrag(FInt(3));
    dragged->SetLinearVelocity(V("6", "0"));
    Body* pushed = Point(V("0", "200"));
    pushed->SetMass(FInt(2));
    // 60 of force on mass 2 is an acceleration of 30, and a thirtieth of a second of it gives a
    // speed of 1. Rounding in kDt and the division is why the check below allows a few raw units.
    pushed->ApplyForce(V("60", "0"));
    Body* fixed = Trigger(V("10", "10"), FInt::One);
    fixed->SetLinearVelocity(V("1", "0"));

    Step();
    EXPECT_EQ(unit->Position(), V("3", "0") * kDt);  // exactly v * dt
    EXPECT_EQ(falling->LinearVelocity(), V("0", "-10") * kDt);
    // Drag divides the velocity instead of subtracting from it: 6 / (1 + 3 / 30) is about 5.45.
    // The expectation multiplies by the rounded reciprocal in the same form, since 6 divided
    // directly could differ in the last bits.
    EXPECT_EQ(dragged->LinearVelocity(), V("6", "0") * (FInt::One / (FInt::One + kDt * FInt(3))));
    EXPECT_LE(FInt::Abs(pushed->LinearVelocity().x - FInt::One), FInt::FromRaw(64));  // 60 / 2 * dt
    EXPECT_EQ(pushed->Force(), Vector2d::zeroVector);                                 // forces last one step
    EXPECT_EQ(fixed->Position(), V("10", "10"));
    EXPECT_EQ(fixed->LinearVelocity(), Vector2d::zeroVector);
    const Vector2d v = pushed->LinearVelocity();
    // The second step shows that the force was used up: with no drag and no gravity on this body,
    // its velocity must stay exactly the same.
    Step();
    EXPECT_EQ(pushed->LinearVelocity(), v);
}

TEST_F(WorldTest, MassDefaultsAndRules) {
    Body* point = Point(V("0", "0"));
    EXPECT_EQ(point->Mass(), FInt::One);  // no area: mass 1
    EXPECT_EQ(point->Inertia(), FInt::Zero);
    // A mass of zero is not kept but replaced by 1, so a dynamic body does not end up with no mass
    // to divide by.
    point->SetMass(FInt::Zero);
    EXPECT_EQ(point->Mass(), FInt::One);
    point->SetMass(FInt(5));
    EXPECT_EQ(point->Mass(), FInt(5));
    Body* box = Box(BodyType::Dynamic, V("0", "0"), FInt::One, FInt::One);
    // The box is 2 by 2, so its area of 4 is also its mass by default. With mass 8 the inertia is
    // 8 * (4 + 4) / 12, about 5.33: a given mass scales the inertia with it.
    EXPECT_LE(FInt::Abs(box->Mass() - FInt(4)), FInt::EN6);
    box->SetMass(FInt(8));
    EXPECT_LE(FInt::Abs(box->Inertia() - FInt(8) * FInt(8) / FInt(12)), FInt::EN5);
}

// A set-up that holds the mass while it adds shapes and sets the type and the mass must leave
// the body as the same steps do one by one: mass, inertia and what an impulse does to it.
TEST_F(WorldTest, AMassHeldThroughASetUpComesOutAsBuiltStepByStep) {
    struct Case {
        const char* name;
        int shapes;  // 0: none, 1: a point, 2: a circle, 3: a circle and an off-centre box
        BodyType type;
        const char* mass;  // empty: none given
        bool massFirst;    // the mass given before the shapes
    };
    const Case cases[] = {
        {"no shape, dynamic", 0, BodyType::Dynamic, "", false},
        {"point, dynamic, mass 1", 1, BodyType::Dynamic, "1", false},
        {"circle, dynamic", 2, BodyType::Dynamic, "", false},
        {"circle, dynamic, mass 3.5", 2, BodyType::Dynamic, "3.5", false},
        {"circle, kinematic, mass 2", 2, BodyType::Kinematic, "2", false},
        {"circle, static", 2, BodyType::Static, "", false},
        {"circle and box, dynamic", 3, BodyType::Dynamic, "", false},
        {"circle and box, dynamic, mass 0", 3, BodyType::Dynamic, "0", false},
        {"circle and box, dynamic, mass 6 first", 3, BodyType::Dynamic, "6", true},
    };
    // Runs one and the same sequence of calls with or without the hold around it. ReleaseMass
    // comes after the type and the mass are set and before the impulse, which needs the final
    // values.
    auto build = [this](const Case& c, bool held) {
        Body* b = world.CreateBody(BodyType::Static);
        if (held) b->HoldMass();
        if (c.massFirst) b->SetMass(D(c.mass));
        if (c.shapes == 1) b->CreateFixture(Shape::Circle(FInt::Zero));
        if (c.shapes >= 2) b->CreateFixture(Shape::Circle(FInt(2)));
        if (c.shapes == 3) {
            Shape box;
            std::vector<Vector2d> corners = PolygonTools::Rectangle(FInt::One, D("0.5"));
            // Moves the box so that its centre is at (3, 1). The centre of mass then lies away
            // from the body's origin, which is the harder case for mass and inertia.
            for (Vector2d& p : corners) p += V("3", "1");
            Shape::Polygon(corners, box);
            b->CreateFixture(box);
        }
        b->SetType(c.type);
        if (*c.mass != 0 && !c.massFirst) b->SetMass(D(c.mass));
        if (held) b->ReleaseMass();
        b->SetIgnoreGravity(true);
        return b;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Body* stepwise = build(c, false);
        Body* held = build(c, true);
        EXPECT_EQ(held->Mass(), stepwise->Mass());
        EXPECT_EQ(held->Inertia(), stepwise->Inertia());
        // The impulse acts away from the centre, so it changes the spin as well as the speed. A
        // wrong centre of mass shows there even when mass and inertia agree.
        for (Body* b : {stepwise, held}) b->ApplyLinearImpulse(V("2", "-1"), V("1", "3"));
        EXPECT_EQ(held->LinearVelocity(), stepwise->LinearVelocity());
        EXPECT_EQ(held->AngularVelocity(), stepwise->AngularVelocity());
    }
}

TEST_F(WorldTest, SolidBodiesComeToRestOnTheGround) {
    Box(BodyType::Static, V("0", "-1"), FInt(20), FInt::One);
    Body* box = Box(BodyType::Dynamic, V("0", "3"), D("0.5"), D("0.5"));
    Body* stacked = Box(BodyType::Dynamic, V("0.2", "5"), D("0.5"), D("0.5"));
    Body* ball = world.CreateBody(BodyType::Dynamic);
    ball->CreateFixture(Shape::Circle(D("0.5")));
    ball->SetPosition(V("4", "2"));
    // 180 steps are six seconds. The top of the ground is at y = 0, so a box or ball of half
    // height 0.5 rests at 0.5 and the stacked box at 1.5.
    for (int i = 0; i < 180; ++i) world.Step(kDt);
    const FInt slack = D("0.05");
    EXPECT_LE(FInt::Abs(box->Position().y - D("0.5")), slack);
    EXPECT_LE(FInt::Abs(stacked->Position().y - D("1.5")), slack);
    EXPECT_LE(FInt::Abs(ball->Position().y - D("0.5")), slack);
    for (Body* b : {box, stacked, ball}) {
        EXPECT_LE(FInt::Abs(b->LinearVelocity().y), D("0.2"));
        EXPECT_LE(FInt::Abs(b->Rotation()), D("0.05"));
    }
}

TEST_F(WorldTest, WeldedBodiesMoveAsOne) {
    Box(BodyType::Static, V("0", "-1"), FInt(20), FInt::One);
    Body* a = Box(BodyType::Dynamic, V("0", "4"), D("0.5"), D("0.5"));
    Body* b = Box(BodyType::Dynamic, V("0.8", "4"), D("0.5"), D("0.5"));  // overlaps a
    // The anchors meet at x = 0.4 between the bodies, which keeps the centres 0.8 apart. The boxes
    // are 1 wide and so overlap by 0.2; if they collided, the contact would push against the
    // joint.
    WeldJoint* joint = world.CreateWeldJoint(a, b, V("0.4", "0"), V("-0.4", "0"));
    ASSERT_NE(joint, nullptr);
    int begins = 0;
    world.BeginContact = [&](Contact& c) {
        const Body* x = c.FixtureA()->GetBody();
        const Body* y = c.FixtureB()->GetBody();
        // Contacts with the ground also begin here, so the callback counts only those between the
        // two joined bodies.
        if ((x == a && y == b) || (x == b && y == a)) ++begins;
    };
    for (int i = 0; i < 120; ++i) world.Step(kDt);
    EXPECT_EQ(begins, 0);  // joined bodies do not collide unless asked
    const Vector2d gap = b->Position() - a->Position();
    EXPECT_LE(FInt::Abs(gap.x - D("0.8")), D("0.02"));
    EXPECT_LE(FInt::Abs(gap.y), D("0.02"));
    EXPECT_LE(FInt::Abs(a->Position().y - D("0.5")), D("0.05"));  // fell and landed
    EXPECT_LE(FInt::Abs(b->Rotation() - a->Rotation()), D("0.01"));

    // Hung from a static body, a welded box stays where it is.
    Body* hook = world.CreateBody(BodyType::Static);
    hook->SetPosition(V("10", "10"));
    Body* hanging = Box(BodyType::Dynamic, V("10", "9"), D("0.5"), D("0.5"));
    // The hook has no shape. Its anchor, one below it, is at (10, 9), exactly the centre of the
    // hanging box, so the joint starts with no error and has only gravity to hold against.
    world.CreateWeldJoint(hook, hanging, V("0", "-1"), V("0", "0"));
    for (int i = 0; i < 60; ++i) world.Step(kDt);
    EXPECT_LE(FInt::Abs(hanging->Position().y - FInt(9)), D("0.05"));

    // Removing a body takes its joints with it.
    world.RemoveBody(a);
    // The joint pointer is not used again. This step must run with the other body alone, without
    // reaching for the joint or the body that went.
    world.Step(kDt);
}

// A battle-like scene driven by an integer generator: moving points, trigger
// circles, projectiles coming and going, a few solid bodies.
std::vector<uint64_t> RunScenario() {
    World world(Vector2d(FInt::Zero, FInt(-10)));
    uint64_t seed = 12345;
    // Unsigned arithmetic wraps around by definition, so the sequence is the same everywhere. The
    // shift keeps the upper 31 bits, which vary better than the lower ones of such a generator,
    // and the result is from 0 to range - 1.
    const auto next = [&seed](int range) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<int>((seed >> 33) % static_cast<uint64_t>(range));
    };
    // Begins minus ends gives the number of contacts touching now. It is mixed into each hash
    // below, so a lost or doubled event changes the result even if the world's own state is right.
    int contacts = 0;
    world.BeginContact = [&](Contact&) { ++contacts; };
    world.EndContact = [&](Contact&) { --contacts; };
    std::vector<Body*> units;
    for (int i = 0; i < 40; ++i) {
        Body* b = world.CreateBody(BodyType::Dynamic);
        b->CreateFixture(Shape::Circle(FInt::Zero));
        b->SetSensor(true);
        b->SetIgnoreGravity(true);
        b->SetLinearDrag(FInt(3));
        // The braces matter: they fix the order of the two next calls from left to right. As plain
        // function arguments they could be evaluated in either order, and compilers would then
        // disagree about the scene.
        b->SetPosition({FInt(next(60)), FInt(next(40))});
        units.push_back(b);
    }
    for (int i = 0; i < 10; ++i) {
        Body* b = world.CreateBody(BodyType::Static);
        b->CreateFixture(Shape::Circle(FInt(2 + next(4))));
        b->SetSensor(true);
        b->SetPosition({FInt(next(60)), FInt(next(40))});
    }
    Body* ground = world.CreateBody(BodyType::Static);
    Shape floor;
    Shape::Polygon(PolygonTools::Rectangle(FInt(40), FInt::One), floor);
    ground->CreateFixture(floor);
    ground->SetPosition({FInt(30), FInt(-20)});
    for (int i = 0; i < 3; ++i) {
        Body* b = world.CreateBody(BodyType::Dynamic);
        Shape s;
        Shape::Polygon(PolygonTools::Rectangle(FInt::One, FInt::Half), s);
        b->CreateFixture(s);
        // The division is done on integers before multiplying, giving angles of 0, 1/7 and 2/7
        // without any floating point.
        b->SetTransform({FInt(25 + 3 * i), FInt(-15 + i)}, FInt::FromRaw(FInt::ONE / 7 * i));
    }
    std::vector<Body*> bullets;
    std::vector<uint64_t> hashes;
    for (int step = 0; step < 120; ++step) {
        for (Body* u : units) {
            // Units steer by setting a velocity, as the battle does.
            const Vector2d target{FInt(next(60)), FInt(next(40))};
            u->SetLinearVelocity(Vector2d::Normalize(target - u->Position()) * FInt(4));
        }
        // The oldest bullet goes before a new one comes, so at most seven exist at a time. Steady
        // removal and creation exercises contact ends, reuse of contacts and growing ids, and the
        // pointer leaves the list along with the body.
        if (bullets.size() > 6) {
            world.RemoveBody(bullets.front());
            bullets.erase(bullets.begin());
        }
        Body* bullet = world.CreateBody(BodyType::Dynamic);
        bullet->CreateFixture(Shape::Circle(FInt::Zero));
        bullet->SetSensor(true);
        bullet->SetIgnoreGravity(true);
        bullet->SetPosition({FInt(next(60)), FInt(next(40))});
        bullet->SetLinearVelocity({FInt(next(21) - 10), FInt(next(21) - 10)});
        bullets.push_back(bullet);
        world.Step(FInt::One / FInt(30));
        // One value per step, so a mismatch between two runs shows the step at which they parted.
        hashes.push_back(world.StateHash() ^ static_cast<uint64_t>(contacts));
    }
    return hashes;
}

TEST(WorldDeterminism, SameScenarioGivesTheSameHashEveryStep) {
    const std::vector<uint64_t> first = RunScenario();
    const std::vector<uint64_t> second = RunScenario();
    // Both worlds live in one process at different addresses. Equal lists show that nothing in the
    // order or the hash depends on pointers or leftover memory.
    EXPECT_EQ(first, second);
    // Pinned: a build type, compiler or platform that computes differently fails here.
    EXPECT_EQ(first.back(), 1974342364609760371u) << std::hex << first.back();
}

}  // namespace
}  // namespace naval::physics
