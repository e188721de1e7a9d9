#include "app/WorldMap.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/WorldStatus.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavWalkable.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/CharacterStatus.h"
#include "game/character/RagdollGenerater.h"
#include "game/character/rig/Abilities/Sit.h"
#include "game/character/rig/Health.h"
#include "game/core/SystemManager.h"
#include "game/npc/CharacterAI.h"
#include "game/npc/EntryPlacement.h"
#include "game/vehicles/CarMainController.h"
#include "game/vehicles/Controller.h"
#include "game/vehicles/PlayerCar.h"
#include "game/vehicles/VehicleController.h"

namespace app {
namespace {

constexpr double kLongSide = 1800;  // pixels of the longer side of the town
constexpr double kMargin = 40;

struct Frame {
    double minX = 0, maxZ = 0, scale = 1;
    double px(double x) const { return kMargin + (x - minX) * scale; }
    double py(double z) const { return kMargin + (maxZ - z) * scale; }
};

bool IsFloor(const engine::GameObject& go) {
    for (const engine::Transform* t = &go.transform(); t; t = t->parent())
        if (t->gameObject().GetComponent<engine::NavWalkable>()) return true;
    return false;
}

void Rect(cairo_t* cr, const Frame& f, const engine::Bounds& b) {
    const engine::Vec3 lo = b.min();
    const engine::Vec3 hi = b.max();
    cairo_rectangle(cr, f.px(lo.x), f.py(hi.z), (hi.x - lo.x) * f.scale, (hi.z - lo.z) * f.scale);
}

// Floors first (ground level, then upper floors in a warmer tone), then walls and buildings, outlined
// so that thin walls still show.
void DrawColliders(cairo_t* cr, const Frame& f, const std::vector<engine::BoxCollider*>& boxes) {
    for (int pass = 0; pass < 2; ++pass) {
        for (engine::BoxCollider* c : boxes) {
            if (c->isTrigger) continue;
            if (c->attachedRigidbody()) continue;  // loose props, bodies and cars
            const bool floor = IsFloor(c->gameObject());
            if (floor != (pass == 0)) continue;
            const engine::Bounds b = c->bounds();
            Rect(cr, f, b);
            if (!floor) {
                cairo_set_source_rgb(cr, 0.4, 0.4, 0.46);
                cairo_fill_preserve(cr);
                cairo_set_line_width(cr, 1.5);
                cairo_stroke(cr);
            } else if (b.max().y > 0.5f) {
                cairo_set_source_rgb(cr, 0.93, 0.86, 0.72);
                cairo_fill(cr);
            } else {
                cairo_set_source_rgb(cr, 0.86, 0.88, 0.82);
                cairo_fill(cr);
            }
        }
    }
}

struct LabelBox {
    double x0, y0, x1, y1;
    bool overlaps(const LabelBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// Each place box outlined, its name inside its top-left corner, or its bottom-left one when that
// would cover an earlier label.
void DrawPlaces(cairo_t* cr, const Frame& f) {
    engine::GameObject* root = engine::Engine::Get().FindPath("Places");
    if (!root) return;
    cairo_set_line_width(cr, 2);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 18);
    std::vector<LabelBox> labels;
    for (size_t i = 0; i < root->transform().childCount(); ++i) {
        const engine::GameObject& box = root->transform().GetChild(i)->gameObject();
        const engine::Vec3 c = box.transform().position();
        const engine::Vec3 s = box.transform().localScale();
        const double x0 = f.px(c.x - s.x / 2), y0 = f.py(c.z + s.z / 2), h = s.z * f.scale;
        cairo_rectangle(cr, x0, y0, s.x * f.scale, h);
        cairo_set_source_rgb(cr, 0.1, 0.35, 0.8);
        cairo_stroke(cr);
        cairo_text_extents_t ext;
        cairo_text_extents(cr, box.name().c_str(), &ext);
        LabelBox label{x0 + 4, y0 + 2, x0 + 8 + ext.x_advance, y0 + 24};
        for (const LabelBox& other : labels) {
            if (!label.overlaps(other)) continue;
            label = LabelBox{x0 + 4, y0 + h - 26, x0 + 8 + ext.x_advance, y0 + h - 2};
            break;
        }
        labels.push_back(label);
        cairo_rectangle(cr, label.x0, label.y0, label.x1 - label.x0, label.y1 - label.y0);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.75);
        cairo_fill(cr);
        cairo_move_to(cr, label.x0 + 2, label.y1 - 5);
        cairo_set_source_rgb(cr, 0.1, 0.35, 0.8);
        cairo_show_text(cr, box.name().c_str());
    }
}

// Characters standing away from where their timetable entry sends them (not there and not walking
// there) are violet; the others red.
bool StandsAway(const engine::GameObject& go) {
    const auto* ai = go.GetComponent<game::CharacterAI>();
    if (!ai || !go.activeInHierarchy()) return false;
    const game::EntryPlacement::Judgement j = game::EntryPlacement::Judge(*ai);
    return !j.atGoal && !j.walking;
}

bool IsPlayable(const engine::GameObject& go) {
    const game::SystemManager* sm = game::SystemManager::Instance();
    return sm && sm->GetPlayerNum(&go) != game::SystemManager::kNoBody;
}

// How a character's body is: dead, lying limp, seated, or up.
enum class BodyMark { Up, Dead, Limp, Seated };

BodyMark MarkOf(const engine::GameObject& go) {
    const auto* health = go.GetComponent<game::PlayerRig::Health>();
    if (health && go.activeInHierarchy() && health->m_CurrentHealth <= 0) return BodyMark::Dead;
    const auto* ragdoll = go.GetComponent<game::RagdollGenerater>();
    if (ragdoll && ragdoll->isRagDoll) return BodyMark::Limp;
    const auto* sit = go.GetComponent<game::PlayerRig::Abilities::Sit>();
    return sit && sit->m_Active ? BodyMark::Seated : BodyMark::Up;
}

// Dead bodies get a black cross, limp ones a black ring, seated ones a small green square.
void DrawBodyMark(cairo_t* cr, double x, double y, BodyMark mark) {
    if (mark == BodyMark::Up) return;
    cairo_save(cr);
    if (mark == BodyMark::Seated) {
        cairo_set_source_rgb(cr, 0.1, 0.6, 0.2);
        cairo_rectangle(cr, x - 2.5, y - 2.5, 5, 5);
        cairo_fill(cr);
    } else if (mark == BodyMark::Limp) {
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, y, 7.5, 0, 2 * M_PI);
        cairo_stroke(cr);
    } else {
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_move_to(cr, x - 6, y - 6);
        cairo_line_to(cr, x + 6, y + 6);
        cairo_move_to(cr, x + 6, y - 6);
        cairo_line_to(cr, x - 6, y + 6);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void DrawCharacters(cairo_t* cr, const Frame& f, const engine::GameObject* player) {
    std::vector<game::CharacterStatus*> people;
    engine::Engine::Get().FindObjectsOfType(people, true);
    cairo_set_line_width(cr, 1.5);
    // Characters switched off (out of sight, in a closed interior) are hollow.
    for (game::CharacterStatus* s : people) {
        const engine::GameObject& go = s->gameObject();
        if (&go == player) continue;
        const engine::Vec3 p = go.transform().position();
        const auto* ai = go.GetComponent<game::CharacterAI>();
        if (IsPlayable(go)) {
            cairo_set_source_rgb(cr, 0.1, 0.65, 0.2);  // a playable body left behind: green
        } else if (ai && ai->isAttacker()) {
            cairo_set_source_rgb(cr, 0.95, 0.5, 0.05);  // fighting: orange
        } else if (ai && ai->isMoveMode == game::CharacterAI::MoveMode::Runaway) {
            cairo_set_source_rgb(cr, 0.1, 0.75, 0.85);  // fleeing: cyan
        } else if (ai && ai->DefendHuman && ai->DefendCharacter) {
            cairo_set_source_rgb(cr, 0.95, 0.45, 0.7);  // escorting: pink
        } else if (StandsAway(go)) {
            cairo_set_source_rgb(cr, 0.6, 0.1, 0.85);
        } else {
            cairo_set_source_rgb(cr, 0.85, 0.2, 0.15);
        }
        cairo_new_sub_path(cr);
        cairo_arc(cr, f.px(p.x), f.py(p.z), 5, 0, 2 * M_PI);
        if (go.activeInHierarchy()) {
            cairo_fill(cr);
        } else {
            cairo_stroke(cr);
        }
        DrawBodyMark(cr, f.px(p.x), f.py(p.z), MarkOf(go));
    }
}

void DrawPlayer(cairo_t* cr, const Frame& f, const engine::GameObject& player) {
    const engine::Vec3 p = player.transform().position();
    const engine::Vec3 fw = player.transform().forward();
    const double angle = std::atan2(-fw.z, fw.x);  // image y grows southwards
    cairo_save(cr);
    cairo_translate(cr, f.px(p.x), f.py(p.z));
    cairo_rotate(cr, angle);
    cairo_move_to(cr, 14, 0);
    cairo_line_to(cr, -8, 8);
    cairo_line_to(cr, -3, 0);
    cairo_line_to(cr, -8, -8);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 1, 0.85, 0);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void DrawClockLine(cairo_t* cr, const std::string& text) {
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 20);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    cairo_rectangle(cr, 8, 8, ext.x_advance + 16, 32);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_fill(cr);
    cairo_move_to(cr, 16, 31);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_show_text(cr, text.c_str());
}

// A car seen from above: a box along its forward with a line to its nose; filled in its colour while
// its driving component is on, an outline while parked.
void DrawCar(cairo_t* cr, const Frame& f, const engine::Component& car, double r, double g, double b) {
    const engine::Transform& t = car.transform();
    const engine::Vec3 p = t.position();
    const engine::Vec3 fw = t.forward();
    constexpr double kHalfWidth = 1.0, kHalfLength = 2.2;
    cairo_save(cr);
    cairo_translate(cr, f.px(p.x), f.py(p.z));
    cairo_rotate(cr, std::atan2(-fw.z, fw.x));
    cairo_scale(cr, f.scale, f.scale);
    cairo_rectangle(cr, -kHalfLength, -kHalfWidth, 2 * kHalfLength, 2 * kHalfWidth);
    cairo_move_to(cr, kHalfLength, 0);
    cairo_line_to(cr, kHalfLength - 1.2, 0);
    cairo_restore(cr);  // the path stays; the outline's width is in pixels again
    cairo_set_source_rgb(cr, r, g, b);
    if (car.isActiveAndEnabled()) cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

template <typename T>
void DrawCarsOf(cairo_t* cr, const Frame& f, double r, double g, double b) {
    std::vector<T*> cars;
    engine::Engine::Get().FindObjectsOfType(cars);
    for (const T* car : cars) DrawCar(cr, f, *car, r, g, b);
}

// The layer's cars orange, the simple car green, the test cars grey-blue.
void DrawCars(cairo_t* cr, const Frame& f) {
    DrawCarsOf<game::VehicleController>(cr, f, 0.95, 0.55, 0.1);
    DrawCarsOf<game::PlayCar::PlayerCar>(cr, f, 0.2, 0.7, 0.3);
    DrawCarsOf<game::CarMainController>(cr, f, 0.45, 0.55, 0.75);
    DrawCarsOf<game::Controller>(cr, f, 0.45, 0.55, 0.75);
}

// The drawing's extent: the floors' boxes (the whole town), else every box.
bool Extent(const std::vector<engine::BoxCollider*>& boxes, engine::Vec3& lo, engine::Vec3& hi) {
    bool any = false;
    for (int pass = 0; pass < 2 && !any; ++pass) {
        for (engine::BoxCollider* c : boxes) {
            if (pass == 0 && !IsFloor(c->gameObject())) continue;
            const engine::Bounds b = c->bounds();
            lo = any ? glm::min(lo, b.min()) : b.min();
            hi = any ? glm::max(hi, b.max()) : b.max();
            any = true;
        }
    }
    return any;
}

}  // namespace

bool WorldMap::Draw(const std::string& file, std::string& error) {
    // Outside the world (no world manager) only the colliders and the cars are drawn.
    game::SystemManager* sm = game::SystemManager::Instance();
    std::vector<engine::BoxCollider*> boxes;
    engine::Engine::Get().FindObjectsOfType(boxes);
    engine::Vec3 lo{-100, 0, -100};
    engine::Vec3 hi{100, 0, 100};
    Extent(boxes, lo, hi);
    Frame f;
    f.minX = lo.x;
    f.maxZ = hi.z;
    f.scale = kLongSide / std::max({hi.x - lo.x, hi.z - lo.z, 1.0f});
    const int width = static_cast<int>((hi.x - lo.x) * f.scale + 2 * kMargin);
    const int height = static_cast<int>((hi.z - lo.z) * f.scale + 2 * kMargin);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.55, 0.7, 0.85);  // water and the edge of the world
    cairo_paint(cr);
    DrawColliders(cr, f, boxes);
    if (sm) {
        DrawPlaces(cr, f);
        const engine::GameObject* player = sm->m_Character.get();
        DrawCharacters(cr, f, player);
        if (player) {
            DrawPlayer(cr, f, *player);
            DrawBodyMark(cr, f.px(player->transform().position().x), f.py(player->transform().position().z),
                         MarkOf(*player));
        }
    }
    DrawCars(cr, f);
    // The status form of the clock line: the game's own line needs CJK glyphs a headless box may lack.
    if (sm) DrawClockLine(cr, WorldStatus::Line());
    cairo_destroy(cr);
    const cairo_status_t status = cairo_surface_write_to_png(surface, file.c_str());
    cairo_surface_destroy(surface);
    if (status == CAIRO_STATUS_SUCCESS) return true;
    error = "map: cannot write \"" + file + "\": " + cairo_status_to_string(status);
    return false;
}

}  // namespace app
