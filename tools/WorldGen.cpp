#include "tools/WorldGen.h"

#include <algorithm>
#include <set>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <sstream>

#include "engine/core/ComponentType.h"
#include "engine/nav/NavBuildSettings.h"

namespace tools {
using engine::Value;

namespace {

constexpr const char* kManagerType = "SystemManager";
constexpr float kWall = 0.3f;  // wall thickness of rooms

Value Vec(double x, double y, double z) {
    Value v = Value::MakeArray();
    v.push(Value(x));
    v.push(Value(y));
    v.push(Value(z));
    return v;
}

// Rounds to centimetres so sums of source numbers print the same on every machine.
double Cm(double v) {
    return static_cast<double>(static_cast<long long>(v * 100 + (v < 0 ? -0.5 : 0.5))) / 100;
}

Value Component(const char* type) {
    Value c = Value::MakeObject();
    c.set("type", Value(type));
    return c;
}

Value BoxColliderOf(double sx, double sy, double sz) {
    Value c = Component("BoxCollider");
    c.set("size", Vec(Cm(sx), Cm(sy), Cm(sz)));
    return c;
}

Value NamedObject(const std::string& name) {
    Value o = Value::MakeObject();
    o.set("name", Value(name));
    return o;
}

// A solid box whose centre is given in the parent's space.
Value BoxObject(const std::string& name, double cx, double cy, double cz, double sx, double sy, double sz) {
    Value o = NamedObject(name);
    o.set("position", Vec(Cm(cx), Cm(cy), Cm(cz)));
    Value comps = Value::MakeArray();
    comps.push(BoxColliderOf(sx, sy, sz));
    o.set("components", std::move(comps));
    return o;
}

Value Walkable(double cellSize) {
    Value w = Component("NavWalkable");
    w.set("cellSize", Value(cellSize));
    w.set("cellHeight", Value(0.2));
    return w;
}

// Nav mesh geometry that is never walked on: it only cuts the mesh where it stands.
Value Blocker(double cellSize) {
    Value w = Walkable(cellSize);
    w.set("area", Value(1));
    return w;
}

void AddComponent(Value& object, Value component) {
    Value comps = object.get("components");
    comps.push(std::move(component));
    object.set("components", std::move(comps));
}

double Lo(const Value& range) {
    return range[0].asDouble();
}
double Hi(const Value& range) {
    return range[1].asDouble();
}

// The components of `extra` added to `base`: a type already present gets its fields overridden.
void MergeComponents(Value& base, const Value& extra) {
    if (!base.isArray()) base = Value::MakeArray();
    for (const Value& c : extra.items()) {
        bool merged = false;
        for (Value& b : base.items()) {
            if (b.get("type").asString() != c.get("type").asString()) continue;
            for (const auto& [key, value] : c.members()) b.set(key, value);
            merged = true;
            break;
        }
        if (!merged) base.push(c);
    }
}

// An opening in a wall: its centre along the wall (from the wall's middle) and its width.
struct Gap {
    double at;
    double width;
};

// The walls of a room, of one height, with openings (a door, a stair tower's way in) in the sides
// that have them.
struct Wall {
    double height;

    // A wall along x (south, north) or along z (west, east), `offset` from the room's centre across it.
    void Add(Value& kids, const std::string& side, bool alongX, double offset, double length,
             std::vector<Gap> gaps) const {
        auto box = [&](const std::string& name, double at, double len) {
            kids.push(alongX ? BoxObject("Wall" + name, at, height / 2, offset, len, height, kWall)
                             : BoxObject("Wall" + name, offset, height / 2, at, kWall, height, len));
        };
        if (gaps.empty()) {
            box(side, 0, length);
            return;
        }
        std::sort(gaps.begin(), gaps.end(),
                  [](const Gap& a, const Gap& b) { return a.at - a.width / 2 < b.at - b.width / 2; });
        double from = -length / 2;
        int piece = 0;
        for (const Gap& g : gaps) {
            const double to = g.at - g.width / 2;
            if (to > from) box(side + std::to_string(++piece), (from + to) / 2, to - from);
            from = std::max(from, g.at + g.width / 2);
        }
        if (from < length / 2) box(side + std::to_string(++piece), (from + length / 2) / 2, length / 2 - from);
    }
};

// A walkable upper floor whose top is `top` above the room's base.
Value FloorSlab(const std::string& name, double top, double sx, double sz, double navCell) {
    Value slab = BoxObject(name, 0, top - 0.1, 0, sx, 0.2, sz);
    AddComponent(slab, Walkable(navCell));
    return slab;
}

// A stair tower on the outside of a room's wall, from the ground to every floor of the room: pairs of
// straight flights that turn at a landing, one pair above the other, with a landing at the building on
// each floor (its way in is an opening in the room's wall) and walls round the flights. Laid out in the
// tower's own frame: x along the wall (its middle at 0), z away from it, y up from the ground.
struct StairTower {
    static constexpr double kLanding = 4;  // depth of the landings at the building
    static constexpr double kRun = 10;     // length of one flight
    static constexpr double kTurn = 5;     // from the flights' far end to the middle of the end wall
    static constexpr double kSlab = 0.2;   // thickness of flights and landings

    double width;    // between the middles of the side walls
    double height;   // of the walls, from the ground
    double navCell;  // cell size of the town's nav mesh
    Value kids = Value::MakeArray();

    // Highest rise of one flight. The nav mesh takes a cell of a slope for a ledge when its two
    // neighbours along the slope differ by more than the agents' climb, so a flight may rise at most
    // half the climb per cell (with a tenth to spare).
    double MaxRise() const { return kRun * 0.9 * engine::NavBuildSettings{}.maxClimb / (2 * navCell); }
    double Inner() const { return width - kWall; }

    void Build(const std::vector<double>& levels) {
        int flight = 0, landing = 0;
        double firstTop = 0;  // where the first pair of flights ends
        for (size_t i = 0; i + 1 < levels.size(); ++i) {
            const double storey = levels[i + 1] - levels[i];
            const int pairs = std::max(1, static_cast<int>(std::ceil(storey / (2 * MaxRise()) - 1e-6)));
            const double rise = storey / (2 * pairs);
            if (i == 0) firstTop = levels[0] + 2 * rise;
            for (int p = 0; p < pairs; ++p) {
                const double base = levels[i] + 2 * p * rise;
                if (base > 0) AddLanding("Landing" + std::to_string(++landing), base, 0, kLanding);
                AddFlight("Flight" + std::to_string(++flight), -width / 4, kLanding, base, kLanding + kRun,
                          base + rise);
                AddLanding("Landing" + std::to_string(++landing), base + rise, kLanding + kRun, EndWall() - kWall / 2);
                AddFlight("Flight" + std::to_string(++flight), width / 4, kLanding + kRun, base + rise, kLanding,
                          base + 2 * rise);
            }
        }
        AddLanding("Landing" + std::to_string(++landing), levels.back(), 0, kLanding);
        const double sideLength = EndWall() + kWall / 2, band = width / 2 - kWall;
        AddWall("WallL", -width / 2, sideLength / 2, kWall, sideLength, 0, height);
        AddWall("WallR", width / 2, sideLength / 2, kWall, sideLength, 0, height);
        AddWall("Divider", 0, kLanding + kRun / 2, kWall, kRun, 0, height);
        AddWall("WallEnd", 0, EndWall(), width + kWall, kWall, 0, height);
        // The top landing has no flight on up beside it, and the ground none under the first one down.
        AddWall("Railing", -width / 4, kLanding, band, kWall, levels.back(), height);
        AddWall("UnderStairs", width / 4, kLanding, band, kWall, 0, firstTop - kSlab);
    }

private:
    static double EndWall() { return kLanding + kRun + kTurn; }

    void AddLanding(const std::string& name, double top, double z0, double z1) {
        Value o = BoxObject(name, 0, top - kSlab / 2, (z0 + z1) / 2, Inner(), kSlab, z1 - z0);
        AddComponent(o, Walkable(navCell));
        kids.push(std::move(o));
    }

    // A flight across half the tower, centred at x, whose top runs from (z0, y0) to (z1, y1).
    void AddFlight(const std::string& name, double x, double z0, double y0, double z1, double y1) {
        const double dz = z1 - z0, dy = y1 - y0, length = std::hypot(dz, dy);
        const double up = dz > 0 ? 1 : -1;  // the top's normal leans back toward the foot of the flight
        const double ny = std::abs(dz) / length, nz = -up * dy / length;
        Value o = BoxObject(name, x, (y0 + y1) / 2 - ny * kSlab / 2, (z0 + z1) / 2 - nz * kSlab / 2, width / 2 - kWall,
                            kSlab, length);
        o.set("rotation", Vec(Cm(-up * std::atan2(dy, std::abs(dz)) * 180 / std::numbers::pi), 0, 0));
        AddComponent(o, Walkable(navCell));
        kids.push(std::move(o));
    }

    void AddWall(const std::string& name, double x, double z, double sx, double sz, double y0, double y1) {
        Value o = BoxObject(name, x, (y0 + y1) / 2, z, sx, y1 - y0, sz);
        AddComponent(o, Blocker(navCell));
        kids.push(std::move(o));
    }
};

Value CeilingLight(double roomHeight, double reach) {
    Value light = NamedObject("RoomLight");
    light.set("position", Vec(0, Cm(roomHeight - 0.5), 0));
    Value comps = Value::MakeArray();
    Value l = Component("Light");
    l.set("lightType", Value("Point"));
    l.set("range", Value(Cm(reach)));
    comps.push(std::move(l));
    light.set("components", std::move(comps));
    return light;
}

const engine::FieldInfo* FindFieldInChain(const engine::ComponentType& type, const std::string& name) {
    for (const engine::ComponentType* t = &type; t; t = t->base())
        if (const engine::FieldInfo* f = t->findField(name)) return f;
    return nullptr;
}

// A touch button from a row [field, name, button name, x, y, shown]; an empty field names no reference.
Value TouchButtonObject(const Value& row) {
    Value o = NamedObject(row[1].asString());
    if (!row[0].asString().empty()) o.set("ref", row[0]);
    if (!row[5].asBool()) o.set("active", Value(false));
    Value comps = Value::MakeArray();
    Value rect = Component("RectTransform");
    Value pos = Value::MakeArray();
    pos.push(row[3]);
    pos.push(row[4]);
    rect.set("anchoredPosition", std::move(pos));
    Value size = Value::MakeArray();
    size.push(Value(120));
    size.push(Value(120));
    rect.set("sizeDelta", std::move(size));
    comps.push(std::move(rect));
    Value image = Component("Image");
    image.set("sprite", Value("btn_" + row[2].asString()));
    comps.push(std::move(image));
    Value button = Component("TouchButton");
    button.set("buttonName", row[2]);
    comps.push(std::move(button));
    o.set("components", std::move(comps));
    return o;
}

}  // namespace

bool WorldGen::ReadJson(const std::string& path, Value& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors_.push_back("cannot read " + path);
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    if (Value::Parse(text.str(), out, error)) return true;
    errors_.push_back(path + ": " + error);
    return false;
}

bool WorldGen::Generate(const std::string& sourceDir, const std::string& assetsDir) {
    assetsDir_ = assetsDir;
    Value town;
    Value world;
    Value hud;
    Value characters;
    Value schedules;
    if (!ReadJson(sourceDir + "/town.json", town) || !ReadJson(sourceDir + "/world.json", world) ||
        !ReadJson(sourceDir + "/hud.json", hud) || !ReadJson(sourceDir + "/characters.json", characters) ||
        !ReadJson(sourceDir + "/schedules.json", schedules) || !schedule_.Read(schedules, errors_))
        return false;
    scene_.set("name", Value("wkarstvale"));
    scene_.set("materials", world.get("materials"));
    scene_.set("renderSettings", world.get("renderSettings"));
    AddObjects(world.get("objects"));
    AddLayout(town);
    AddObjects(hud.get("objects"));
    if (!AddExtraObjects(sourceDir + "/objects")) return false;
    AddCharacters(characters);
    AttachRefs();
    for (const Value& o : objects_.items()) Validate(o, o.get("name").asString());
    scene_.set("objects", objects_);
    return errors_.empty();
}

// Every file of the folder (sorted by name) adds its "objects" at the top of the scene, and its
// "materials" to the scene's, so each part of the world can keep its own source.
bool WorldGen::AddExtraObjects(const std::string& dir) {
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return true;
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec))
        if (e.path().extension() == ".json") files.push_back(e.path().string());
    std::sort(files.begin(), files.end());
    for (const std::string& f : files) {
        Value v;
        if (!ReadJson(f, v)) return false;
        AddObjects(v.get("objects"));
        if (const Value* materials = v.find("materials")) {
            Value all = scene_.get("materials");
            for (const Value& m : materials->items()) all.push(m);
            scene_.set("materials", std::move(all));
        }
    }
    return true;
}

std::string WorldGen::SceneText() const {
    return scene_.toJson(true) + "\n";
}

// ---- The town layout ---------------------------------------------------------------------------

void WorldGen::AddLayout(const Value& town) {
    AddGround(town.get("ground"));
    Value root = NamedObject("Town");
    root.set("children", Value::MakeArray());
    AddRooms(town.get("rooms"), root);
    AddBlocks(town.get("blocks"), root);
    objects_.push(std::move(root));
    AddMarkerBoxes(town.get("places"), "Places");
    AddMarkerBoxes(town.get("roomLights"), "RoomLights");
    AddMarkerBoxes(town.get("parkMusic"), "ParkMusic");
    AddLamps(town.get("lamps"));
    AddWarpPoints(town.get("warpPoints"));
}

// The ground: one walkable slab under the whole town, its top at y = 0.
void WorldGen::AddGround(const Value& g) {
    const Value& x = g.get("x");
    const Value& z = g.get("z");
    const double depth = 1;
    Value o =
        BoxObject("Ground", (Lo(x) + Hi(x)) / 2, -depth / 2, (Lo(z) + Hi(z)) / 2, Hi(x) - Lo(x), depth, Hi(z) - Lo(z));
    navCell_ = g.get("cellSize").asDouble();
    AddComponent(o, Walkable(navCell_));
    objects_.push(std::move(o));
}

// A room: four walls (one with a door gap) and walkable slabs for its upper floors, around a box
// given in world space; an optional ceiling light inside. A room with "stairs" ({"side": "north",
// "along": [x0, x1]}, the middles of the tower's side walls along that wall, in world space) gets a
// stair tower outside that wall, from the ground to each of its floors, through an opening in it.
void WorldGen::AddRooms(const Value& rooms, Value& parent) {
    static const char* const kSides[] = {"south", "north", "west", "east"};
    Value children = parent.get("children");
    for (const Value& r : rooms.items()) {
        const double x0 = Lo(r.get("x")), x1 = Hi(r.get("x")), z0 = Lo(r.get("z")), z1 = Hi(r.get("z"));
        const double y0 = r.get("y").asDouble(), h = r.get("height").asDouble();
        const double sx = x1 - x0, sz = z1 - z0, door = r.has("doorWidth") ? r.get("doorWidth").asDouble() : 2;
        const std::string name = r.get("name").asString();
        const Value* stairs = r.find("stairs");
        const std::string stairSide = stairs ? stairs->get("side").asString() : std::string();
        if (stairs && std::find(std::begin(kSides), std::end(kSides), stairSide) == std::end(kSides)) {
            errors_.push_back(name + ": stairs side \"" + stairSide + "\" is not south, north, west or east");
            stairs = nullptr;
        }
        std::vector<Gap> gaps[4];
        for (int side = 0; side < 4; ++side)
            if (r.get("door").asString() == kSides[side]) gaps[side].push_back({0, door});
        Value room = NamedObject(name);
        room.set("position", Vec(Cm((x0 + x1) / 2), Cm(y0), Cm((z0 + z1) / 2)));
        Value tower;
        if (stairs) {
            const int side = static_cast<int>(std::find(std::begin(kSides), std::end(kSides), stairSide) - kSides);
            const Value& along = stairs->get("along");
            const double centre = (Lo(along) + Hi(along)) / 2, width = Hi(along) - Lo(along);
            gaps[side].push_back({centre - (side < 2 ? (x0 + x1) / 2 : (z0 + z1) / 2), width - kWall});
            tower = StairTowerObject(name + "Stairs", r, side, centre, width);
        }
        Value kids = Value::MakeArray();
        // Walls sit just inside the box, so the box's strict bounds hold everything inside it.
        const double inX = sx / 2 - kWall, inZ = sz / 2 - kWall;
        const Wall wall{h};
        wall.Add(kids, "S", true, -inZ + kWall / 2, sx - 2 * kWall, gaps[0]);
        wall.Add(kids, "N", true, inZ - kWall / 2, sx - 2 * kWall, gaps[1]);
        wall.Add(kids, "W", false, -inX + kWall / 2, sz - 2 * kWall, gaps[2]);
        wall.Add(kids, "E", false, inX - kWall / 2, sz - 2 * kWall, gaps[3]);
        int level = 2;
        for (const Value& f : r.get("floors").items())
            kids.push(FloorSlab("Floor" + std::to_string(level++), f.asDouble() - y0, sx - 2 * kWall, sz - 2 * kWall,
                                navCell_));
        if (r.get("light").asBool()) kids.push(CeilingLight(h, std::max(sx, sz)));
        room.set("children", std::move(kids));
        children.push(std::move(room));
        if (stairs) children.push(std::move(tower));
    }
    parent.set("children", std::move(children));
}

// The stair tower of a room on side 0 to 3 (south, north, west, east), centred at `along` on that
// wall, `width` between its side walls: the tower's frame turned so that its z points away from the
// room, its origin on the wall's outer face.
Value WorldGen::StairTowerObject(const std::string& name, const Value& room, int side, double along,
                                 double width) const {
    const double x0 = Lo(room.get("x")), x1 = Hi(room.get("x")), z0 = Lo(room.get("z")), z1 = Hi(room.get("z"));
    static const double kYaw[] = {180, 0, -90, 90};
    const double origin[4][2] = {{along, z0 + kWall}, {along, z1 - kWall}, {x0 + kWall, along}, {x1 - kWall, along}};
    std::vector<double> levels = {0};
    for (const Value& f : room.get("floors").items())
        if (f.asDouble() > levels.back()) levels.push_back(f.asDouble());
    StairTower tower{width, room.get("y").asDouble() + room.get("height").asDouble(), navCell_};
    tower.Build(levels);
    Value o = NamedObject(name);
    o.set("position", Vec(Cm(origin[side][0]), 0, Cm(origin[side][1])));
    o.set("rotation", Vec(0, kYaw[side], 0));
    o.set("children", std::move(tower.kids));
    return o;
}

// Solid buildings: one box collider from the ground to the roof.
void WorldGen::AddBlocks(const Value& blocks, Value& parent) {
    Value children = parent.get("children");
    for (const Value& b : blocks.items()) {
        const double x0 = Lo(b.get("x")), x1 = Hi(b.get("x")), z0 = Lo(b.get("z")), z1 = Hi(b.get("z"));
        const double h = b.get("height").asDouble();
        children.push(BoxObject(b.get("name").asString(), (x0 + x1) / 2, h / 2, (z0 + z1) / 2, x1 - x0, h, z1 - z0));
    }
    parent.set("children", std::move(children));
}

// Boxes the game tests by position (place boxes, lit interiors, the park's music box): plain objects
// whose position is the box's centre and whose scale is its size, for the map and for people reading
// the scene; the game keeps the bounds themselves.
void WorldGen::AddMarkerBoxes(const Value& boxes, const std::string& rootName) {
    Value root = NamedObject(rootName);
    Value kids = Value::MakeArray();
    for (const Value& b : boxes.items()) {
        const Value& x = b.get("x");
        const Value& z = b.get("z");
        const Value& y = b.get("y");
        const double y0 = y.isArray() ? Lo(y) : 0, y1 = y.isArray() ? Hi(y) : 0;
        Value o = NamedObject(b.get("name").asString());
        o.set("position", Vec(Cm((Lo(x) + Hi(x)) / 2), Cm((y0 + y1) / 2), Cm((Lo(z) + Hi(z)) / 2)));
        o.set("scale", Vec(Cm(Hi(x) - Lo(x)), Cm(std::max(y1 - y0, 0.01)), Cm(Hi(z) - Lo(z))));
        kids.push(std::move(o));
    }
    root.set("children", std::move(kids));
    objects_.push(std::move(root));
}

// Street lamps in rows: each row gives a start, a step and a count; lamps start switched off.
void WorldGen::AddLamps(const Value& lamps) {
    Value root = NamedObject("Lamps");
    Value groups = Value::MakeArray();
    for (const auto& [group, rows] : lamps.members()) {
        Value g = NamedObject(group);
        Value kids = Value::MakeArray();
        int n = 0;
        for (const Value& row : rows.items()) {
            const Value& from = row.get("from");
            const Value& step = row.get("step");
            for (int i = 0; i < row.get("count").asInt(); ++i) {
                char name[32];
                std::snprintf(name, sizeof name, "Lamp%02d", ++n);
                Value lamp = NamedObject(name);
                lamp.set("active", Value(false));
                lamp.set("position", Vec(Cm(from[0].asDouble() + i * step[0].asDouble()), Cm(from[1].asDouble()),
                                         Cm(from[2].asDouble() + i * step[2].asDouble())));
                Value comps = Value::MakeArray();
                Value l = Component("Light");
                l.set("lightType", Value("Point"));
                l.set("range", Value(12.0));
                comps.push(std::move(l));
                lamp.set("components", std::move(comps));
                CollectRef(row.get("ref").asString() + "[]", "Lamps/" + group + "/" + name);
                kids.push(std::move(lamp));
            }
        }
        g.set("children", std::move(kids));
        groups.push(std::move(g));
    }
    root.set("children", std::move(groups));
    objects_.push(std::move(root));
}

void WorldGen::AddWarpPoints(const Value& points) {
    Value root = NamedObject("WarpPoints");
    Value kids = Value::MakeArray();
    for (const auto& [name, pos] : points.members()) {
        Value o = NamedObject(name);
        o.set("position", pos);
        CollectRef(name, "WarpPoints/" + name);
        kids.push(std::move(o));
    }
    root.set("children", std::move(kids));
    objects_.push(std::move(root));
}

// ---- Authored object trees ----------------------------------------------------------------------

void WorldGen::AddObjects(const Value& list) {
    for (const Value& o : list.items()) objects_.push(ExpandObject(o, ""));
}

// A character body's ragdoll generator gets the template ragdoll of its rig family (the passers-by's
// rig, or everyone else's) by sex, unless the source names one.
static void AddRagdollTemplate(Value& comps, const std::string& bodyTemplate) {
    bool girl = false;
    bool hasGenerator = false;
    for (const Value& c : comps.items()) {
        const std::string type = c.get("type").asString();
        if (type == "CharacterStatus" && c.has("Sex")) girl = c.get("Sex").asInt() == 1;
        if (type == "RagdollGenerater") {
            if (c.has("RagdollCopy")) return;
            hasGenerator = true;
        }
    }
    if (!hasGenerator) return;
    const bool mob = bodyTemplate == "Character/NPCMobBody";
    Value ragdoll = Component("RagdollGenerater");
    ragdoll.set("RagdollCopy",
                Value(std::string("RagdollManager/Ragdoll") + (girl ? "Girl" : "Boy") + (mob ? "Mixamo" : "")));
    Value extra = Value::MakeArray();
    extra.push(std::move(ragdoll));
    MergeComponents(comps, extra);
}

Value WorldGen::ExpandObject(const Value& source, const std::string& parentPath) {
    Value out = Value::MakeObject();
    Value components = Value::MakeArray();
    Value children = Value::MakeArray();
    if (const Value* t = source.find("template")) {
        Value tmpl;
        if (ReadJson(assetsDir_ + "/resources/" + t->asString() + ".json", tmpl)) {
            for (const char* key : {"tag", "layer"})
                if (tmpl.has(key)) out.set(key, tmpl.get(key));
            components = tmpl.get("components");
            children = tmpl.get("children");
        }
    }
    const std::string name = source.get("name").asString();
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    for (const auto& [key, value] : source.members()) {
        if (key == "template" || key == "ref" || key == "components" || key == "children" || key == "touchButtons")
            continue;
        out.set(key, value);
    }
    MergeComponents(components, source.get("components"));
    if (const Value* t = source.find("template")) AddRagdollTemplate(components, t->asString());
    if (components.size() > 0) out.set("components", std::move(components));
    Value expanded = Value::MakeArray();
    for (const Value& k : children.items()) expanded.push(k);
    for (const Value& k : source.get("children").items()) expanded.push(ExpandObject(k, path));
    for (const Value& row : source.get("touchButtons").items())
        expanded.push(ExpandObject(TouchButtonObject(row), path));
    if (expanded.size() > 0) out.set("children", std::move(expanded));
    if (const Value* ref = source.find("ref")) {
        if (ref->isArray()) {
            for (const Value& r : ref->items()) CollectRef(r.asString(), path);
        } else {
            CollectRef(ref->asString(), path);
        }
    }
    return out;
}

// ---- The characters the save looks up ----------------------------------------------------------

// The English names of the character name table, one row per ID from 1.
bool WorldGen::ReadNames(std::vector<std::string>& names) {
    const std::string path = assetsDir_ + "/resources/Text/CharacterNameList.tsv";
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors_.push_back("cannot read " + path);
        return false;
    }
    std::string line;
    while (std::getline(in, line)) names.push_back(line.substr(0, line.find('\t')));
    return true;
}

// A body: a status record carrying the ID (and sex and class room where given), the shared body
// components, for characters nobody plays the NPC body template and behaviour, and what the school
// day gives the character (its timetable, seat, home).
Value WorldGen::CharacterBody(const Value& chars, const Value& entry, const std::vector<std::string>& names, bool npc,
                              const ScheduleGen::Extras& extras) {
    const int id = entry.get("id").asInt();
    if (id < 1 || id > static_cast<int>(names.size())) {
        errors_.push_back("character ID " + std::to_string(id) + " has no row in the name table");
        return NamedObject("Character" + std::to_string(id));
    }
    // A body may carry its own object name (the game tells the child and the cat butler, and the
    // officers, by their names); a playable body also its body template.
    Value source = NamedObject(entry.has("name") ? entry.get("name").asString() : names[static_cast<size_t>(id - 1)]);
    // Extra children of one body (the officers' pistols).
    if (entry.has("children")) source.set("children", entry.get("children"));
    if (!npc && entry.has("template")) {
        source.set("template", entry.get("template"));
    } else if (npc && !extras.bodyTemplate.empty()) {
        source.set("template", Value(extras.bodyTemplate));
    } else if (npc && chars.has("npcTemplate")) {
        source.set("template", chars.get("npcTemplate"));
    }
    Value comps = chars.get("bodyComponents");
    if (npc) MergeComponents(comps, chars.get("npcComponents"));
    Value status = Component("CharacterStatus");
    status.set("ID", Value(id));
    if (entry.has("sex")) status.set("Sex", entry.get("sex"));
    if (entry.has("classRoom")) status.set("ClassRoom", entry.get("classRoom"));
    comps.push(std::move(status));
    MergeComponents(comps, extras.components);
    MergeComponents(comps, chars.get("componentsById").get(std::to_string(id)));
    MergeComponents(comps, entry.get("components"));
    source.set("components", std::move(comps));
    Value body = ExpandObject(source, "");
    body.set("layer", chars.get("layer"));
    const Value& at = extras.position.isArray() ? extras.position : entry.get("at");
    body.set("position", Vec(Cm(at[0].asDouble()), Cm(at[1].asDouble()), Cm(at[2].asDouble())));
    if (extras.startsInactive) body.set("active", Value(false));
    if (extras.children.size() > 0) {
        Value kids = body.get("children");
        if (!kids.isArray()) kids = Value::MakeArray();
        for (const Value& k : extras.children.items()) kids.push(k);
        body.set("children", std::move(kids));
    }
    return body;
}

// The roster root "Roster" (class rooms by seat, teachers, other lists) with the school roster's
// component pointing at them, and the extra playable bodies appended to the world manager's list.
void WorldGen::AddCharacters(const Value& chars) {
    std::vector<std::string> names;
    if (!ReadNames(names)) return;
    Value root = NamedObject("Roster");
    Value groups = Value::MakeArray();
    Value roster = Component("StudentManager");
    auto addGroup = [&](const std::string& groupName, Value kids) {
        Value g = NamedObject(groupName);
        g.set("children", std::move(kids));
        groups.push(std::move(g));
    };
    auto pathOf = [](const std::string& group, const Value& body) {
        return Value("Roster/" + group + "/" + body.get("name").asString());
    };

    Value playables = Value::MakeArray();
    Value changeCharacter = refs_.has("ChangeCharacter") ? refs_.get("ChangeCharacter") : Value::MakeArray();
    for (const Value& p : chars.get("playable").items()) {
        const auto index = static_cast<size_t>(p.get("index").asInt());
        while (changeCharacter.size() <= index) changeCharacter.push(Value());
        if (!p.has("id")) continue;  // a hole: no body at this number
        Value body = CharacterBody(chars, p, names, false);
        changeCharacter.items()[index] = pathOf("Playables", body);
        playables.push(std::move(body));
    }
    refs_.set("ChangeCharacter", std::move(changeCharacter));
    addGroup("Playables", std::move(playables));

    const Value& classes = chars.get("classes");
    int classIndex = 0;
    const int columns = classes.get("seatColumns").asInt();
    const Value& step = classes.get("seatStep");
    constexpr int kSeats = 16;
    for (const Value& room : classes.get("rooms").items()) {
        const std::string group = "Class" + room.get("roster").asString().substr(8);
        const Value& first = room.get("firstSeat");
        Value kids = Value::MakeArray();
        Value list = Value::MakeArray();
        for (int seat = 0; seat < kSeats; ++seat) {
            const int64_t id = room.get("firstId").asInt() + seat;
            // The two avatars are students too: their seats in the roster are the playable bodies.
            const Value seatAt =
                Vec(Cm(first[0].asDouble() + (seat % columns) * step[0].asDouble()), Cm(first[1].asDouble()),
                    Cm(first[2].asDouble() + (seat / columns) * step[2].asDouble()));
            if (const Value* avatar = classes.get("avatarSeats").find(std::to_string(id))) {
                list.push(avatar->get("body"));
                schedule_.AvatarSeat(static_cast<int>(id), classIndex, avatar->get("seat").asString(), seatAt);
                continue;
            }
            Value entry = Value::MakeObject();
            entry.set("id", Value(id));
            entry.set("classRoom", room.get("classRoom"));
            entry.set("at", seatAt);
            Value body = CharacterBody(chars, entry, names, true,
                                       schedule_.Student(static_cast<int>(id), classIndex, seat, seatAt));
            list.push(pathOf(group, body));
            kids.push(std::move(body));
        }
        roster.set(room.get("roster").asString(), std::move(list));
        addGroup(group, std::move(kids));
        ++classIndex;
    }

    Value teachers = Value::MakeArray();
    for (const Value& t : chars.get("teachers").items()) {
        Value body =
            CharacterBody(chars, t, names, true, schedule_.Teacher(t.get("field").asString(), t.get("id").asInt()));
        roster.set(t.get("field").asString(), pathOf("Teachers", body));
        teachers.push(std::move(body));
    }
    addGroup("Teachers", std::move(teachers));

    // Lists keep their authored indices; numbers with nobody stay empty. An entry with a "ref" names a
    // body authored with another part of the world.
    for (const auto& [field, entries] : chars.get("lists").members()) {
        Value kids = Value::MakeArray();
        Value list = Value::MakeArray();
        for (const Value& e : entries.items()) {
            const auto index = static_cast<size_t>(e.get("index").asInt());
            while (list.size() <= index) list.push(Value());
            if (e.has("ref")) {
                list.items()[index] = e.get("ref");
                continue;
            }
            Value body = CharacterBody(chars, e, names, true, schedule_.Staff(field, e.get("id").asInt(), e.get("at")));
            list.items()[index] = pathOf(field, body);
            kids.push(std::move(body));
        }
        roster.set(field, std::move(list));
        addGroup(field, std::move(kids));
    }

    // Passers-by: the crowd that follows the player between the town's outdoor areas.
    Value passers = Value::MakeArray();
    std::vector<std::string> mobPaths;
    for (int id : schedule_.PasserIds()) {
        Value e = Value::MakeObject();
        e.set("id", Value(id));
        Value body = CharacterBody(chars, e, names, true, schedule_.Passer(id));
        mobPaths.push_back(pathOf("Passers", body).asString());
        passers.push(std::move(body));
    }
    addGroup("Passers", std::move(passers));

    schedule_.RosterFields(roster);
    Value comps = Value::MakeArray();
    comps.push(std::move(roster));
    root.set("components", std::move(comps));
    root.set("children", std::move(groups));
    objects_.push(std::move(root));
    objects_.push(schedule_.Objects());
    AttachCrowd(mobPaths);
}

// The crowd relocation's object (authored with the world's services) gets the mobs and their templates.
void WorldGen::AttachCrowd(const std::vector<std::string>& mobPaths) {
    std::function<bool(Value&)> attach = [&](Value& o) {
        Value comps = o.get("components");
        for (Value& c : comps.items()) {
            if (c.get("type").asString() != "MobPeopleManager") continue;
            schedule_.CrowdFields(c, mobPaths);
            o.set("components", std::move(comps));
            return true;
        }
        if (!o.has("children")) return false;
        Value kids = o.get("children");
        for (Value& k : kids.items()) {
            if (!attach(k)) continue;
            o.set("children", std::move(kids));
            return true;
        }
        return false;
    };
    for (Value& o : objects_.items())
        if (attach(o)) return;
    errors_.push_back("no object carries the crowd relocation");
}

void WorldGen::CollectRef(const std::string& refName, const std::string& path) {
    const bool list = refName.size() > 2 && refName.compare(refName.size() - 2, 2, "[]") == 0;
    const std::string field = list ? refName.substr(0, refName.size() - 2) : refName;
    if (!list) {
        if (refs_.has(field)) errors_.push_back("the world manager's field " + field + " is given twice");
        refs_.set(field, Value(path));
        return;
    }
    Value paths = refs_.has(field) ? refs_.get(field) : Value::MakeArray();
    paths.push(Value(path));
    refs_.set(field, std::move(paths));
}

// The collected references go into the world manager's component (the first object carrying one).
void WorldGen::AttachRefs() {
    for (Value& o : objects_.items()) {
        if (!o.has("components")) continue;
        Value comps = o.get("components");
        for (Value& c : comps.items()) {
            if (c.get("type").asString() != kManagerType) continue;
            for (const auto& [field, value] : refs_.members()) c.set(field, value);
            o.set("components", std::move(comps));
            return;
        }
    }
    errors_.push_back("no object carries the world manager");
}

void WorldGen::Validate(const Value& object, const std::string& path) {
    for (const Value& c : object.get("components").items()) {
        const std::string& typeName = c.get("type").asString();
        const engine::ComponentType* type = engine::ComponentType::Find(typeName);
        if (!type || type->isAbstract()) {
            errors_.push_back(path + ": no component type " + typeName);
            continue;
        }
        for (const auto& [key, value] : c.members()) {
            if (key == "type" || key == "enabled") continue;
            if (!FindFieldInChain(*type, key)) errors_.push_back(path + ": " + typeName + " has no field " + key);
        }
        if (typeName == "CharacterAI_Time") ValidateActions(c, path);
    }
    for (const Value& k : object.get("children").items()) Validate(k, path + "/" + k.get("name").asString());
}

// The actions an NPC never performs (they do nothing and never finish) may not stand in a timetable.
void WorldGen::ValidateActions(const Value& timetable, const std::string& path) {
    static const std::set<std::string> kOpen = {
        "Eat",        "Drink",         "Kiss",          "ShakeHands",    "Dance1",      "LookAt",
        "ChangeDougi", "ChangeKendou", "ChangeKyudou",  "ChangeTaisougi", "ChangeVolleyball", "ChangeKickBoxing",
        "ObjUnVisible", "BaskeDribble2", "BaskeDribble3", "BaseBall1",   "BaseBall2",   "BaseBall3",
        "Tennis1",    "Tennis2",       "Tennis3",       "GetGotoSchool", "GetLunch",    "VisibleMe",
        "SitSleep",   "SitCheek",      "Eat01",         "Eat03",         "Eat04",       "Eat05",
        "Eat_stand",  "Eat_standLoop", "Drink_stand",   "Drink_standLoop"};
    int index = 0;
    for (const Value& entry : timetable.get("nextMove").items()) {
        for (const char* key : {"actionMode", "nextActionMode"}) {
            const Value* action = entry.find(key);
            if (action && action->isString() && kOpen.count(action->asString()))
                errors_.push_back(path + ": timetable entry " + std::to_string(index) + " \"" +
                                  entry.get("title").asString() + "\" uses the action " + action->asString() +
                                  ", which no NPC performs");
        }
        ++index;
    }
}

}  // namespace tools
