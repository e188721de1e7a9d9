#pragma once
// Content under assets/: templates under resources/ loaded by path without regard to case,
// text assets, and the asset root itself.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;

class Resources {
public:
    // The template at "Folder/Name" (file resources/Folder/Name.json), loaded once; null when missing.
    static GameObject* Load(std::string_view path);
    // Every template directly in a folder, in name order.
    static void LoadAll(std::string_view folder, std::vector<GameObject*>& out);
    // A text asset under resources/ ("Text/CharacterNameList" finds .txt, .tsv, .csv or .json); false when missing.
    static bool LoadText(std::string_view path, std::string& out);
    // Resource paths (without extension) directly in a folder, in name order, any extension.
    static void List(std::string_view folder, std::vector<std::string>& out);

    static const std::string& AssetRoot();
    static void SetAssetRoot(std::string root);
    // Reads a file below the asset root; false when missing.
    static bool ReadAssetFile(std::string_view relative, std::string& out);
    // Forgets the file index (after tests write files).
    static void Rescan();

    // The path a loaded template was loaded by ("" for other objects).
    static std::string PathOf(const GameObject& templateRoot);
};

}  // namespace engine
