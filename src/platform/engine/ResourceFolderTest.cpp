/*
 * Runs the resource folder inside a real engine: files are written to a temporary directory, Start
 * builds the engine on it, and assets are asked for through the static Resources class. The tests
 * cover path lookup and caching, XML templates with their fields and references, templates with
 * mistakes, a file format registered after the first lookups, and components created by name. A
 * log capture made before the engine lets them check error lines as well as results.
 */
#include "platform/engine/ResourceFolder.h"

#include <gtest/gtest.h>

#include "platform/engine/AssetLoader.h"
#include "platform/engine/Component.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SettingsAsset.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Template.h"
#include "platform/engine/TestSupport.h"
#include "platform/engine/TextAsset.h"

namespace naval {
namespace {

// Has a field of each kind the templates set: numbers, flag, text, vector, object and component.
// awakes is not registered and counts life-cycle starts; power starts at 1, so a value that was
// never assigned can be told from a zero.
class Cannon : public Component {
  public:
    int power = 1;
    float range = 0.0f;
    bool armed = false;
    std::string label;
    Vector3 offset;
    GameObject* muzzle = nullptr;
    Cannon* partner = nullptr;
    int awakes = 0;

  protected:
    void Awake() override { ++awakes; }
};

class ResourceFolderTest : public ::testing::Test {
  protected:
    // Runs once for the suite; the names given here are the ones the XML must use.
    static void SetUpTestSuite() {
        ComponentRegistry::Instance()
            .Register<Cannon>("Cannon")
            .Field("power", &Cannon::power)
            .Field("range", &Cannon::range)
            .Field("armed", &Cannon::armed)
            .Field("label", &Cannon::label)
            .Field("offset", &Cannon::offset)
            .Field("muzzle", &Cannon::muzzle)
            .Field("partner", &Cannon::partner);
    }
    // Members are destroyed in reverse order: the engine goes first, while the clock it was given
    // by address, the directory and the log capture still exist.
    testing::LogCapture log;
    testing::TempDir dir;
    ManualClock clock;
    std::unique_ptr<Engine> engine;
    void Start() { engine = std::make_unique<Engine>(EngineConfig{dir.path(), {}, &clock}); }
};

// References are paths from the template root, whichever object holds the component, and an empty
// one means the root itself. The spaces in the offset, the inactive Muzzle and the second Cannon,
// which partner finds on Deck, are each checked in the template test.
constexpr const char* kShip = R"(<GameObject name="Ship" layer="UI">
  <Transform position="1,2,3" euler="0,90,0" scale="2,2,2"/>
  <Component type="Cannon">
    <Field name="power" value="7"/>
    <Field name="range" value="2.5"/>
    <Field name="armed" value="true"/>
    <Field name="label" value="前炮"/>
    <Field name="offset" value="0, 1 ,0"/>
    <Field name="muzzle" ref="Deck/Muzzle"/>
    <Field name="partner" ref="Deck"/>
  </Component>
  <GameObject name="Deck">
    <Component type="Cannon"><Field name="muzzle" ref=""/></Component>
    <GameObject name="Muzzle" active="false"/>
  </GameObject>
</GameObject>)";

TEST_F(ResourceFolderTest, LoadsEachKindByPathWithoutExtension) {
    dir.Write("TxtTable/Unit.txt", "caption\nfields\n");
    dir.Write("TxtTable/Scenes/Battle.xml", "<Scene><Scenode/></Scene>");
    dir.Write("Config/Physics.json", R"({"gravity": -9.5, "steps": 4, "on": true, "name": "x"})");
    // The explicit length matters because the first byte is NUL, which would end a plain literal.
    dir.Write("ActionConfig/Action_1.bytes", std::string("\x00\x01\x02", 3));
    dir.Write("UI/Prefab/Ship.xml", kShip);
    // The PNG stops after the header's width 3 and height 2, 24 bytes in, so the sprite must get
    // its size without any pixel data.
    dir.Write("UI/Texture/Dot.png",
              std::string("\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR\x00\x00\x00\x03\x00\x00\x00\x02", 24));
    Start();
    auto* t = Resources::Load<TextAsset>("TxtTable/Unit");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->text(), "caption\nfields\n");
    EXPECT_EQ(t->name(), "Unit");
    EXPECT_EQ(Resources::Load("TxtTable/Unit"), t) << "loaded once";
    EXPECT_NE(Resources::Load<TextAsset>("TxtTable/Scenes/Battle"), nullptr);
    auto* s = Resources::Load<SettingsAsset>("Config/Physics");
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->GetFloat("gravity"), -9.5f);
    EXPECT_EQ(s->GetInt("steps"), 4);
    EXPECT_TRUE(s->GetBool("on"));
    // A text value is not turned into a number; the caller's default comes back.
    EXPECT_EQ(s->GetInt("name", -1), -1);
    EXPECT_EQ(Resources::Load<TextAsset>("ActionConfig/Action_1")->bytes().size(), 3u);
    auto* sprite = Resources::Load<Sprite>("UI/Texture/Dot");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->width(), 3);
    EXPECT_EQ(sprite->height(), 2);
    EXPECT_NE(Resources::Load<GameObject>("UI/Prefab/Ship"), nullptr);

    // A missing file gives null, and so does a path that is empty, absolute or contains "..", even
    // one that would lead back to an existing file. The count below shows that none of them logs
    // an error.
    for (const char* bad :
         {"TxtTable/Missing", "../etc/passwd", "/etc/passwd", "TxtTable/../TxtTable/Unit", ""})
        EXPECT_EQ(Resources::Load(bad), nullptr) << bad;
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(ResourceFolderTest, TemplateBuildsComponentsFieldsAndReferences) {
    dir.Write("UI/Prefab/Ship.xml", kShip);
    Start();
    auto* proto = Resources::Load<GameObject>("UI/Prefab/Ship");
    ASSERT_NE(proto, nullptr);
    EXPECT_EQ(proto->scene(), nullptr);
    auto* c = proto->GetComponent<Cannon>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->awakes, 0) << "template objects never run their life cycle";
    EXPECT_EQ(c->power, 7);
    EXPECT_FLOAT_EQ(c->range, 2.5f);
    EXPECT_TRUE(c->armed);
    EXPECT_EQ(c->label, "前炮");
    EXPECT_EQ(c->offset, (Vector3{0, 1, 0}));
    EXPECT_EQ(c->muzzle, proto->transform()->Find("Deck/Muzzle")->gameObject());
    EXPECT_EQ(c->partner, proto->transform()->Find("Deck")->gameObject()->GetComponent<Cannon>());
    EXPECT_EQ(proto->layer(), 5);

    GameObject* parent = GameObject::Create("parent");
    // The copy's references must lead to its own children: a muzzle still pointing into the
    // template would be shared by every ship made from it.
    GameObject* ship = Template::Instantiate(proto, parent->transform());
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(ship->name(), "Ship(Clone)");
    EXPECT_EQ(ship->transform()->parent(), parent->transform());
    EXPECT_EQ(ship->transform()->localPosition(), (Vector3{1, 2, 3}));
    auto* cc = ship->GetComponent<Cannon>();
    ASSERT_NE(cc, nullptr);
    EXPECT_NE(cc, c);
    EXPECT_EQ(cc->awakes, 1);
    EXPECT_EQ(cc->power, 7);
    EXPECT_EQ(cc->label, "前炮");
    EXPECT_EQ(cc->muzzle, ship->transform()->Find("Deck/Muzzle")->gameObject())
        << "references point into the copy";
    EXPECT_EQ(cc->partner, ship->transform()->Find("Deck")->gameObject()->GetComponent<Cannon>());
    EXPECT_FALSE(cc->muzzle->activeSelf());
    EXPECT_EQ(ship->transform()->Find("Deck")->gameObject()->GetComponent<Cannon>()->muzzle, ship)
        << "an empty path is the template root";
}

TEST_F(ResourceFolderTest, BadTemplatesGiveErrorLinesNotCrashes) {
    // error is a part of the expected log line, and loads says whether an object still comes back.
    // Only the XML that cannot be parsed gives null; an unknown type, a bad value, a dead
    // reference or an unknown layer is logged and the template loads.
    struct Case {
        const char* file;
        const char* xml;
        bool loads;
        const char* error;
    };
    const Case cases[] = {
        {"Broken", "<GameObject name=\"a\"><Component", false, "bad XML"},
        {"Unknown", "<GameObject name=\"a\"><Component type=\"Torpedo\"/></GameObject>", true, "Torpedo"},
        {"BadField",
         "<GameObject name=\"a\"><Component type=\"Cannon\"><Field name=\"power\" value=\"x\"/>"
         "<Field name=\"nope\" value=\"1\"/></Component></GameObject>",
         true, "bad value \"x\""},
        {"BadRef",
         "<GameObject name=\"a\"><Component type=\"Cannon\"><Field name=\"muzzle\" ref=\"Gone\"/>"
         "</Component></GameObject>",
         true, "\"Gone\""},
        {"BadLayer", "<GameObject name=\"a\" layer=\"Nowhere\"/>", true, "unknown layer"},
    };
    for (const Case& c : cases) dir.Write(std::string("P/") + c.file + ".xml", c.xml);
    Start();
    for (const Case& c : cases) {
        GameObject* t = Resources::Load<GameObject>(std::string("P/") + c.file);
        EXPECT_EQ(t != nullptr, c.loads) << c.file;
        EXPECT_TRUE(log.Has(LogType::Error, c.error)) << c.file;
        EXPECT_TRUE(log.Has(LogType::Error, c.file)) << "the error names the file";
    }
    auto* bad = Resources::Load<GameObject>("P/BadField");
    EXPECT_EQ(bad->GetComponent<Cannon>()->power, 1) << "a bad value keeps the default";

    // A hundred nested objects are well-formed XML but too deep to load. The file can be written
    // after the engine starts because its path has not been asked for yet, so no miss is
    // remembered.
    std::string deep;
    for (int i = 0; i < 100; ++i) deep += "<GameObject name=\"n\">";
    for (int i = 0; i < 100; ++i) deep += "</GameObject>";
    dir.Write("P/Deep.xml", deep);
    EXPECT_EQ(Resources::Load("P/Deep"), nullptr);
}

// A format registered after the folder was first asked (the view's model reader, added once the
// battle runs) serves the paths it now resolves, as if it had been there from the start: a model
// wins over the template of its path, a path only the new format reads is no longer a miss, and
// the template handed out before stays alive for those who hold it.
TEST_F(ResourceFolderTest, AFormatRegisteredLaterIsServedAsIfItHadBeenThereFirst) {
    dir.Write("Model/Unit/Hull.xml", R"(<GameObject name="Placeholder"/>)");
    dir.Write("Model/Unit/Hull.hullmodel", "full hull");
    dir.Write("Model/Unit/Mast.hullmodel", "mast only");
    dir.Write("Model/Unit/Deck.xml", R"(<GameObject name="Deck"/>)");
    Start();
    const auto* placeholder = Resources::Load<GameObject>("Model/Unit/Hull");
    ASSERT_NE(placeholder, nullptr);
    // This miss is remembered, so the later Mast load succeeds only if the new format makes the
    // folder forget it.
    EXPECT_EQ(Resources::Load("Model/Unit/Mast"), nullptr);
    const auto* deck = Resources::Load<GameObject>("Model/Unit/Deck");
    ASSERT_NE(deck, nullptr);

    // The reader returns a TextAsset, so the type alone shows which file was served:
    // Load<TextAsset> on the Hull template would give null.
    AssetLoader::RegisterFormat("hullmodel", [](std::string name, std::string bytes, std::string_view) {
        return std::unique_ptr<Object>(std::make_unique<TextAsset>(std::move(name), std::move(bytes)));
    });
    const auto* hull = Resources::Load<TextAsset>("Model/Unit/Hull");
    ASSERT_NE(hull, nullptr);
    EXPECT_EQ(hull->text(), "full hull");
    const auto* mast = Resources::Load<TextAsset>("Model/Unit/Mast");
    ASSERT_NE(mast, nullptr);
    EXPECT_EQ(mast->text(), "mast only");
    EXPECT_EQ(Resources::Load("Model/Unit/Deck"), deck) << "a path that resolves as before keeps its asset";
    // Reads the old template after its replacement, so it must still be alive.
    EXPECT_EQ(placeholder->name(), "Placeholder");
    EXPECT_EQ(Resources::Load("Model/Unit/Hull"), hull) << "loaded once";
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

// A registered name gives a component of its type; an unknown one gives null and an error line
// naming it.
TEST_F(ResourceFolderTest, ComponentsByNameComeOnlyFromTheRegistry) {
    Start();
    GameObject* go = GameObject::Create("go");
    EXPECT_NE(dynamic_cast<Cannon*>(go->AddComponent("Cannon")), nullptr);
    EXPECT_EQ(go->AddComponent("system"), nullptr);
    EXPECT_TRUE(log.Has(LogType::Error, "\"system\""));
    // The refused name leaves nothing behind, so the count stays at the one Cannon.
    EXPECT_EQ(go->componentCount(), 1u);
}

}  // namespace
}  // namespace naval
