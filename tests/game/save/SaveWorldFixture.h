#pragma once
// A small world for the save tests: the load request, the world manager (no camera, so its own
// per-frame work stays off), a roster with a few students, a teacher and a clerk, two playable bodies,
// a mission table, an item prototype and three placed pickups, then the save service. The store lives
// in a folder of its own; a restart closes the store and builds the world again in a fresh engine.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/store/SaveStore.h"
#include "engine/store/SqliteStatement.h"
#include "game/character/CharacterStatus.h"
#include "game/character/ItemManager.h"
#include "game/character/ItemSub.h"
#include "game/core/LoadGameManager.h"
#include "game/core/PickupItemActiveManager.h"
#include "game/core/SaveGameManager.h"
#include "game/core/SystemManager.h"
#include "game/npc/StudentManager.h"
#include "game/world/TrophyManager.h"

namespace save_test {

using Bytes = std::vector<uint8_t>;

class SaveWorldFixture : public ::testing::Test {
protected:
    static constexpr int kBoyId = 0;
    static constexpr int kGirlId = 1;
    static constexpr int kStudentId = 5;    // class 11, seat 4
    static constexpr int kStudent2Id = 20;  // class 12, seat 3
    static constexpr int kTeacherId = 113;  // Teacher_Eigo, a girl
    static constexpr int kClerkId = 146;    // Clerks[0]

    SaveWorldFixture() {
        std::random_device rd;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dataDir_ = std::filesystem::temp_directory_path() /
                   (std::string("kv-save-") + (info ? info->name() : "test") + "-" + std::to_string(rd()));
        engine::Log::ClearRecent();
        engine::SaveStore::OpenMain(dataDir_.string());
        BuildWorld(false);
    }
    ~SaveWorldFixture() override {
        engine_.reset();
        engine::Time::setTimeScale(1);
        engine::SaveStore::CloseMain();
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }

    // A new process: the store file is opened again and the world starts anew, loading or not.
    void Restart(bool load) {
        engine_.reset();
        engine::SaveStore::CloseMain();
        engine::Log::ClearRecent();  // what the store says on opening belongs to this run
        engine::SaveStore::OpenMain(dataDir_.string());
        BuildWorld(load);
    }

    void BuildWorld(bool load) {
        bodies_.clear();
        engine::Time::setTimeScale(1);
        engine_ = std::make_unique<engine::Engine>();
        request = Obj("LoadGameManager")->AddComponent<game::LoadGameManager>();
        request->LoadFlag = load;
        world = Obj("SystemManager")->AddComponent<game::SystemManager>();

        roster = Obj("StudentManager")->AddComponent<game::StudentManager>();
        roster->Students1_1.resize(16);
        roster->Students1_2.resize(16);
        roster->Students1_1[4] = Ref(Character("Student5", kStudentId, 0));
        roster->Students1_2[3] = Ref(Character("Student20", kStudent2Id, 1));
        roster->Teacher_Eigo = Ref(Character("Teacher_Eigo", kTeacherId, 0));
        roster->Clerks.push_back(Ref(Character("Clerk146", kClerkId, 0)));

        world->ChangeCharacter = {Ref(Character("PlayerBoy", kBoyId, 0)), Ref(Character("PlayerGirl", kGirlId, 1))};
        world->m_Character = world->ChangeCharacter[0];
        world->m_CharacterStatus = engine::Ref<game::CharacterStatus>(Status(kBoyId));

        missions = Obj("TrophyManager")->AddComponent<game::TrophyManager>();
        missions->trophys = {{game::Trophy::ID::Car230kmh, false, false, false},
                             {game::Trophy::ID::FindBijuuMike, false, false, true}};

        items = Obj("ItemManager")->AddComponent<game::ItemManager>();
        engine::GameObject* proto = Obj("Onigiri");
        proto->SetActive(false);
        game::ItemSub* onigiri = proto->AddComponent<game::ItemSub>();
        onigiri->Name = "Onigiri";
        onigiri->Amount = 1;
        onigiri->Recovery = 10;
        onigiri->value = 120;
        items->itemsubs = {engine::Ref<game::ItemSub>(onigiri)};

        pickups = Obj("PickupItemActiveManager")->AddComponent<game::PickupItemActiveManager>();
        for (int i = 0; i < 3; ++i) pickups->Items.push_back(Ref(Obj("Pickup" + std::to_string(i))));

        save = Obj("SaveGameManager")->AddComponent<game::SaveGameManager>();
        Frames(2);
    }

    engine::GameObject* Obj(const std::string& name) { return engine_->CreateGameObject(name); }
    static engine::Ref<engine::GameObject> Ref(engine::GameObject* go) { return engine::Ref<engine::GameObject>(go); }

    engine::GameObject* Character(const std::string& name, int id, int sex) {
        engine::GameObject* go = Obj(name);
        game::CharacterStatus* status = go->AddComponent<game::CharacterStatus>();
        status->ID = id;
        status->Sex = sex;
        bodies_[id] = engine::Ref<game::CharacterStatus>(status);
        return go;
    }

    game::CharacterStatus* Status(int id) { return bodies_.count(id) ? bodies_[id].get() : nullptr; }

    game::ItemSub* MakeItem(const std::string& name, int amount, int recovery, game::ItemSub::Type type, int value) {
        engine::GameObject* go = Obj(name);
        go->SetActive(false);
        game::ItemSub* item = go->AddComponent<game::ItemSub>();
        item->Name = name;
        item->Amount = amount;
        item->Recovery = recovery;
        item->itemType = type;
        item->value = value;
        return item;
    }

    // Presses nothing: asks the service for a save as the touch rig's button does and lets it finish.
    void SaveNow() {
        ASSERT_TRUE(save->Save(true));
        Frames(2);
        ASSERT_FALSE(save->isSaving);
    }

    void Frames(int n) { engine_->StepFrames(n); }

    // The stored bytes of a key (empty when it is absent).
    static Bytes Raw(const std::string& key) {
        engine::SqliteStatement st(engine::SaveStore::Main().database(),
                                   "SELECT value FROM save_values WHERE key = ?1");
        st.BindText(1, key);
        if (!st.Step()) return {};
        const std::span<const uint8_t> bytes = st.ColumnBlob(0);
        return Bytes(bytes.begin(), bytes.end());
    }

    // Every key with its type and bytes.
    static std::map<std::string, Bytes> Snapshot() {
        std::map<std::string, Bytes> all;
        for (const std::string& key : engine::SaveStore::Main().Keys()) all[key] = Raw(key);
        return all;
    }

    // Replaces the stored bytes of a key, keeping its type tag (a file damaged on disk).
    static void Overwrite(const std::string& key, const Bytes& bytes) {
        engine::SqliteStatement st(engine::SaveStore::Main().database(),
                                   "UPDATE save_values SET value = ?2 WHERE key = ?1");
        st.BindText(1, key).BindBlob(2, bytes).Run();
    }

    // Error lines that mention `text` (refused data is reported at error level, naming its key).
    static size_t Errors(const std::string& text) {
        size_t n = 0;
        for (const auto& e : engine::Log::Recent())
            if (e.level == engine::LogLevel::Error && e.text.find(text) != std::string::npos) ++n;
        return n;
    }

    std::filesystem::path dataDir_;
    std::unique_ptr<engine::Engine> engine_;
    std::map<int, engine::Ref<game::CharacterStatus>> bodies_;
    game::LoadGameManager* request = nullptr;
    game::SystemManager* world = nullptr;
    game::StudentManager* roster = nullptr;
    game::TrophyManager* missions = nullptr;
    game::ItemManager* items = nullptr;
    game::PickupItemActiveManager* pickups = nullptr;
    game::SaveGameManager* save = nullptr;
};

}  // namespace save_test
