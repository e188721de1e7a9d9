/*
 * Turns the running world into one line of text and gives callers its clock, its day and a way to
 * move the player. Every query starts from the SystemManager singleton and falls back to a neutral
 * answer when there is none, so no call needs a world check first. The status line is put together
 * from small helpers that append their own segments, with "-", "none" or "?" standing in for
 * absent objects and unknown ids.
 */
#include "app/WorldStatus.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/CharacterStatus.h"
#include "game/character/rig/Abilities/Carry.h"
#include "game/character/rig/Abilities/Fly.h"
#include "game/character/rig/Inventory.h"
#include "game/character/rig/RigidbodyCharacterController.h"
#include "game/conversation/TalkStatus.h"
#include "game/core/SaveGameManager.h"
#include "game/core/SystemManager.h"
#include "game/npc/NpcCensus.h"
#include "game/npc/StudentManager.h"
#include "game/world/TrophyManager.h"
#include "game/vehicles/VehicleController.h"

namespace app {
namespace {

using game::SystemManager;

// The table is indexed by the enum's value, so its order has to follow PlaceID. The cast to size_t
// turns a negative value into a huge one, and the single upper bound check then catches both ends.
const char* PlaceName(SystemManager::PlaceID p) {
    static const char* names[] = {"None",         "SchoolOut",      "SchoolIn", "SchoolGym", "SchoolClub",
                                  "SchoolGround", "SchoolBaseBall", "Yuhodo",   "Jutaku",    "Yuenchi"};
    const auto i = static_cast<size_t>(p);
    return i < std::size(names) ? names[i] : "?";
}

// Same lookup as PlaceName: a new music id needs its name at the matching index, or the line shows
// "?" or a wrong name.
const char* MusicName(SystemManager::BGM_MainID m) {
    static const char* names[] = {"None",  "main_Morning", "main_Afternoon", "main_AfterShool", "main4",
                                  "main5", "Yuenchi",      "Battle1",        "BattleUFO"};
    const auto i = static_cast<size_t>(m);
    return i < std::size(names) ? names[i] : "?";
}

// The look of the sky phases by their id (the same ids serve the morning and the evening).
const char* SkyName(int id) {
    static const char* names[] = {"day", "low sun", "golden", "red sky", "twilight", "night"};
    return id >= 0 && id < static_cast<int>(std::size(names)) ? names[id] : "?";
}

const char* WeekdayName(int w) {
    static const char* names[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    // Day 0 is Sunday, so a week value of 1 prints "Mon".
    return w >= 0 && w < 7 ? names[w] : "?";
}

// " | body NAME (N) | camera MODE" and " | panel NAME" while a panel is open.
std::string BodySegment(const SystemManager& sm) {
    const engine::GameObject* body = sm.m_Character.get();
    // The number in brackets comes from the manager, not from the body, so it is printed even when
    // the body is missing and shows as "-".
    std::string text = " | body " + (body ? body->name() : std::string("-")) + " (" +
                       std::to_string(sm.GetPlayerNum()) + ") | camera " + sm.CameraModeName();
    const std::string panel = sm.OpenPanelName();
    if (!panel.empty()) text += " | panel " + panel;
    return text;
}

// The weapon in the played body's hand and, for a firearm, its loaded and unloaded rounds.
// The player's way about: flying, the body carried on the shoulder, the car driven.
std::string RideText(const SystemManager& sm) {
    const engine::GameObject* player = sm.m_Character.get();
    // Either ability may be absent from the played body; a null one just leaves its segment out.
    const auto* fly = player ? player->GetComponent<game::PlayerRig::Abilities::Fly>() : nullptr;
    const auto* carry = player ? player->GetComponent<game::PlayerRig::Abilities::Carry>() : nullptr;
    std::string text;
    if (fly && fly->m_Flying) text += " | flying";
    if (const engine::GameObject* carried = carry ? carry->m_CarryObject.get() : nullptr)
        text += " | carrying " + carried->name();
    // The vehicle reference counts only while DriveModeNow is set; a car still referenced after
    // the drive is not reported.
    if (const game::VehicleController* car = sm.DriveModeNow ? sm.m_Vehicle.get() : nullptr)
        text += " | driving " + car->gameObject().name();
    return text;
}

// A missing body, a body without an inventory and an empty primary slot all read as "weapon none".
std::string WeaponText(const SystemManager& sm) {
    const engine::GameObject* player = sm.m_Character.get();
    const auto* inventory = player ? player->GetComponent<game::PlayerRig::Inventory>() : nullptr;
    const game::PlayerRig::Item* item =
        inventory ? inventory->GetCurrentItem(game::PlayerRig::Item::ItemKind::Primary) : nullptr;
    if (!item) return " | weapon none";
    std::string text = " | weapon " + item->m_ItemType;
    // An item without a consumable type has no rounds to count. Otherwise the loaded rounds come
    // first, so 12 loaded and 30 spare print as "12/30".
    if (!item->m_ConsumableItemType.empty())
        text += " " + std::to_string(inventory->GetRounds(item->m_ItemType, true)) + "/" +
                std::to_string(inventory->GetRounds(item->m_ItemType, false));
    return text;
}

}  // namespace

bool WorldStatus::InWorld() {
    return SystemManager::Instance() != nullptr;
}

float WorldStatus::GameTime() {
    SystemManager* sm = SystemManager::Instance();
    return sm ? sm->GameTime : 0;
}

int WorldStatus::Day() {
    SystemManager* sm = SystemManager::Instance();
    return sm ? sm->day : 0;
}

std::string WorldStatus::Line() {
    SystemManager* sm = SystemManager::Instance();
    if (!sm) return "not in the world";
    // Fractions of a second are dropped. A GameTime of 26460 gives 26460 / 3600 = 7 hours and 1260
    // / 60 = 21 minutes, printed as 07:21.
    const int t = static_cast<int>(sm->GameTime);
    const game::CharacterStatus* status = sm->m_CharacterStatus.get();
    char text[256];
    // The day is stored from 0 and shown from 1. The temporary strings behind the c_str() calls
    // live until this statement ends, which is long enough for snprintf to copy them; longer text
    // is cut at the buffer's size.
    std::snprintf(text, sizeof text, "day %d %s %02d:%02d | place %s | money %s | items %s | music %s | sky %d %s",
                  sm->day + 1, WeekdayName(sm->week), t / 3600, (t % 3600) / 60, PlaceName(sm->m_CharaPlace),
                  status ? std::to_string(status->Money).c_str() : "-",
                  status ? std::to_string(status->items.size()).c_str() : "-", MusicName(sm->Sound_BGM_MainID),
                  sm->skyboxID, SkyName(sm->skyboxID));
    // BodySegment, WeaponText and RideText bring their own leading " | ", so no separator is added
    // before them here.
    return text + BodySegment(*sm) + std::string(" | save ") + game::SaveGameManager::StateText() + " | " +
           game::TrophyManager::StatusText() + game::TalkStatus::Segment(*sm) + " | " + game::NpcCensus::StatusText() +
           game::StudentManager::StatusText() + WeaponText(*sm) + RideText(*sm);
}

bool WorldStatus::ClockLineShowsHour(int hour) {
    SystemManager* sm = SystemManager::Instance();
    if (!sm) return false;
    char text[8];
    // The dash before and the colon after tie the match to the hour field: hour 7 looks for " -
    // 07:", which minutes of 07 do not satisfy.
    std::snprintf(text, sizeof text, " - %02d:", hour);
    return sm->TimeStr.find(text) != std::string::npos;
}

bool WorldStatus::ParseClock(const std::string& text, float& seconds) {
    auto digit = [&](size_t i) { return text[i] >= '0' && text[i] <= '9'; };
    // The length test must come first, because the digit checks index up to position 4.
    if (text.size() != 5 || text[2] != ':' || !digit(0) || !digit(1) || !digit(3) || !digit(4)) return false;
    const int h = (text[0] - '0') * 10 + (text[1] - '0');
    const int m = (text[3] - '0') * 10 + (text[4] - '0');
    // 24:00 is accepted as the end of the day (86400 seconds), while 24:01 is refused. On refusal
    // `seconds` keeps its old value.
    if (h > 24 || m > 59 || (h == 24 && m != 0)) return false;
    seconds = static_cast<float>(h * 3600 + m * 60);
    return true;
}

bool WorldStatus::Warp(float x, float y, float z, std::string& error) {
    SystemManager* sm = SystemManager::Instance();
    if (!sm) {
        error = "warp: not in the world";
        return false;
    }
    engine::GameObject* body = sm->m_Character.get();
    if (!body) {
        error = "warp: the world has no player body";
        return false;
    }
    const engine::Vec3 to{x, y, z};
    // A body with a character controller is moved through it; the bare transform is written only
    // when there is no controller.
    if (auto* controller = body->GetComponent<game::PlayerRig::RigidbodyCharacterController>()) {
        controller->SetPosition(to);
    } else {
        body->transform().setPosition(to);
    }
    // Clears the speed the body had before the warp, so a fall or a run does not continue at the
    // new place.
    if (auto* rb = body->GetComponent<engine::Rigidbody>()) rb->setVelocity(engine::Vec3{0, 0, 0});
    return true;
}

}  // namespace app
