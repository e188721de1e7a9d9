#pragma once
// Writes the world scene from the compact sources in tools/world/: the town layout (ground, rooms,
// blocks, place boxes, lit interiors, lamps, warp points) and the object trees of the HUD and the
// world's services. Every component type and field it writes is checked against the engine's
// reflection, so the scene can only name what the game really has.
//
// Source conventions beyond the scene file format:
//   "template": "Character/RigPlayerBody"  an object starts from a template's components and children;
//   "ref": "Field" / "Field[]"             the object's path goes into the world manager's field
//                                          (a list field when it ends with []), in source order.
#include <string>
#include <vector>

#include "engine/core/Value.h"
#include "tools/ScheduleGen.h"

namespace tools {

class WorldGen {
public:
    // Reads the sources from `sourceDir` and templates from `assetsDir`; false with errors on failure.
    bool Generate(const std::string& sourceDir, const std::string& assetsDir);
    // The scene as the committed file holds it (pretty JSON with a final newline).
    std::string SceneText() const;
    const std::vector<std::string>& errors() const { return errors_; }

private:
    bool ReadJson(const std::string& path, engine::Value& out);
    void AddLayout(const engine::Value& town);
    void AddGround(const engine::Value& ground);
    void AddRooms(const engine::Value& rooms, engine::Value& parent);
    engine::Value StairTowerObject(const std::string& name, const engine::Value& room, int side, double along,
                                   double width) const;
    void AddBlocks(const engine::Value& blocks, engine::Value& parent);
    void AddMarkerBoxes(const engine::Value& boxes, const std::string& rootName);
    void AddLamps(const engine::Value& lamps);
    void AddWarpPoints(const engine::Value& points);
    void AddObjects(const engine::Value& list);
    bool AddExtraObjects(const std::string& dir);
    void AddCharacters(const engine::Value& chars);
    bool ReadNames(std::vector<std::string>& names);
    engine::Value CharacterBody(const engine::Value& chars, const engine::Value& entry,
                                const std::vector<std::string>& names, bool npc,
                                const ScheduleGen::Extras& extras = {});
    void AttachCrowd(const std::vector<std::string>& mobPaths);
    engine::Value ExpandObject(const engine::Value& source, const std::string& parentPath);
    void CollectRef(const std::string& refName, const std::string& path);
    void AttachRefs();
    void Validate(const engine::Value& object, const std::string& path);
    void ValidateActions(const engine::Value& timetable, const std::string& path);

    std::string assetsDir_;
    double navCell_ = 1;  // cell size of the town's nav mesh (the ground's)
    engine::Value scene_ = engine::Value::MakeObject();
    engine::Value objects_ = engine::Value::MakeArray();
    // Field name -> a path, or a list of paths; in source order.
    engine::Value refs_ = engine::Value::MakeObject();
    std::vector<std::string> errors_;
    ScheduleGen schedule_;
};

}  // namespace tools
