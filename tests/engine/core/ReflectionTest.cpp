/*
 * Checks how a component's reflected fields convert to and from JSON values, how its methods run
 * by name, and how layer names map to numbers and masks. Holder's Reflect ties names to members.
 * The field tests look a name up in StaticType, parse a text into a Value and pass both to
 * WriteField; the round trip then reads the member through ReadField. PathRefCodec sits between
 * object references and path strings. Layers is tested through its static functions alone.
 */
#include <gtest/gtest.h>

#include <array>

#include "TestComponents.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneBuilder.h"

using namespace engine;

namespace {

enum class Mood : int16_t { Calm, Happy, Angry = 7 };
// The gap before 7 tells a value apart from a position in this table: "Angry" is third here but is
// stored as 7.
KV_ENUM_VALUES(Mood, {"Calm", 0}, {"Happy", 1}, {"Angry", 7});

struct Item {
    std::string name;
    int amount = 0;
    static void Reflect(RecordReflector<Item>& r) { r.field("name", &Item::name).field("amount", &Item::amount); }
};

class Holder : public Component {
    KV_COMPONENT(Holder, Component)
public:
    static void Reflect(Reflector<Holder>& r) {
        r.field("b", &Holder::b)
            .field("i8", &Holder::i8)
            .field("u16", &Holder::u16)
            .field("i32", &Holder::i32)
            .field("i64", &Holder::i64)
            .field("f", &Holder::f)
            .field("d", &Holder::d)
            .field("mood", &Holder::mood)
            .field("v2", &Holder::v2)
            .field("q", &Holder::q)
            .field("color", &Holder::color)
            .field("items", &Holder::items)
            .field("likes", &Holder::likes)
            .field("friends", &Holder::friends)
            .field("best", &Holder::best)
            .method("SetLabel", &Holder::SetLabel)
            .method("Scale", &Holder::Scale);
    }
    void SetLabel(std::string s) { label = std::move(s); }
    void Scale(float by) { f *= by; }
    bool b = false;
    int8_t i8 = 0;
    uint16_t u16 = 0;
    int32_t i32 = 0;
    int64_t i64 = 0;
    float f = 0;
    double d = 0;
    Mood mood = Mood::Calm;
    Vec2 v2{0, 0};
    Quat q{1, 0, 0, 0};
    Color color;
    std::vector<Item> items;
    std::array<int16_t, 3> likes{};
    std::vector<Ref<GameObject>> friends;
    Item best;
    // Not one of the reflected fields, so the method test sees it change through SetLabel alone.
    std::string label;
};
KV_REGISTER_COMPONENT(Holder);

struct Case {
    const char* field;
    const char* json;
    const char* readsBack;  // null: the same text
};

}  // namespace

TEST(Reflection, EveryFieldKindReadsBackWhatWasWritten) {
    Engine e;
    GameObject* go = e.CreateGameObject("H");
    e.CreateGameObject("Pal");
    auto* h = go->AddComponent<Holder>();
    // A field may read back differently from how it was written: mood accepts the number 1 but
    // gives the name "Happy", and whole numbers in float vectors gain a decimal, so -2 returns as
    // -2.0. A float 0.1 must return as 0.1, not as the longer decimal that widening it to double
    // would show.
    const Case cases[] = {
        {"b", "true", nullptr},
        {"i8", "-12", nullptr},
        {"i32", "-1", nullptr},
        {"u16", "65535", nullptr},
        {"i64", "9000000000", nullptr},
        {"f", "0.1", nullptr},
        {"d", "2.5", nullptr},
        {"mood", "\"Angry\"", nullptr},
        {"mood", "1", "\"Happy\""},
        {"v2", "[1.5,-2]", "[1.5,-2.0]"},
        {"q", "[0,0,0,1]", "[0.0,0.0,0.0,1.0]"},
        {"color", "[1,0.5,0,1]", "[1.0,0.5,0.0,1.0]"},
        {"items", "[{\"name\":\"Bread\",\"amount\":2},{\"name\":\"Milk\",\"amount\":0}]", nullptr},
        {"likes", "[1,-999,999]", nullptr},
        {"friends", "[\"Pal\",null]", nullptr},
        {"best", "{\"name\":\"Cake\",\"amount\":3}", nullptr},
    };
    PathRefCodec codec;
    for (const auto& c : cases) {
        const FieldInfo* f = Holder::StaticType().findField(c.field);
        ASSERT_NE(f, nullptr) << c.field;
        Value v;
        std::string error;
        ASSERT_TRUE(Value::Parse(c.json, v, error));
        ASSERT_TRUE(WriteField(*f, h, v, &codec, error)) << c.field << ": " << error;
        EXPECT_EQ(ReadField(*f, h, &codec).toJson(), c.readsBack ? c.readsBack : c.json) << c.field;
    }
    // Equal text could come from a stored path; this shows that the reference holds the object
    // itself.
    EXPECT_EQ(h->friends[0].get(), e.Find("Pal"));
}

TEST(Reflection, BadValuesAreRefusedAndLeaveTheFieldAlone) {
    Engine e;
    auto* h = e.CreateGameObject("H")->AddComponent<Holder>();
    h->i8 = 5;
    // Here readsBack holds a piece of the expected error message. 300 is past the 127 of int8_t
    // and would wrap to 44; 18446744073709551615 is 2^64 - 1 and would wrap to -1, which looks
    // like a good value.
    const Case bad[] = {
        {"i8", "300", "does not fit"},      {"i8", "1.5", "expected an integer"}, {"b", "\"yes\"", "expected true"},
        {"mood", "\"Sad\"", "unknown enumeration"}, {"v2", "[1]", "array of 2"},    {"likes", "[1,2,3,4]", "at most 3"},
        {"friends", "[\"Nobody\"]", "no object at path"},
        // Numbers beyond the field's type are refused as they are, never wrapped or saturated.
        {"i8", "1e20", "value 1e+20 does not fit"}, {"i8", "18446744073709551615", "does not fit"},
        {"f", "1e300", "does not fit"},
    };
    PathRefCodec codec;
    for (const auto& c : bad) {
        Value v;
        std::string error;
        // The text must parse, so the refusal that follows comes from WriteField and not from bad
        // JSON.
        ASSERT_TRUE(Value::Parse(c.json, v, error));
        EXPECT_FALSE(WriteField(*Holder::StaticType().findField(c.field), h, v, &codec, error)) << c.field;
        EXPECT_NE(error.find(c.readsBack), std::string::npos) << c.field << ": " << error;
    }
    EXPECT_EQ(h->i8, 5);
}

TEST(Reflection, MethodsAreCalledByNameWithTheirArgument) {
    Engine e;
    auto* h = e.CreateGameObject("H")->AddComponent<Holder>();
    h->f = 2;
    EXPECT_TRUE(e.CallMethod(*h, "SetLabel", Value("hello")));
    EXPECT_TRUE(e.CallMethod(*h, "Scale", Value(1.5)));
    EXPECT_EQ(h->label, "hello");
    EXPECT_FLOAT_EQ(h->f, 3);
    EXPECT_FALSE(e.CallMethod(*h, "Nope"));
    EXPECT_EQ(ComponentType::Find("Holder"), &Holder::StaticType());
}

TEST(Layers, NamesAndMasks) {
    EXPECT_EQ(Layers::NameToLayer("Ignore Raycast"), 2);
    Layers::SetName(30, "Enemy");
    EXPECT_EQ(Layers::NameToLayer("Enemy"), 30);
    // Bits 0 and 30 give 1 + 1073741824 = 1073741825.
    EXPECT_EQ(Layers::GetMask({"Default", "Enemy"}), (1u << 0) | (1u << 30));
    // An unknown name gives -1, so a caller must test the result before shifting by it.
    EXPECT_EQ(Layers::NameToLayer("Nothing"), -1);
    EXPECT_EQ(Layers::LayerToName(40), "");
}
