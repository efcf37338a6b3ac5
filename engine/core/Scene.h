#pragma once
// A loaded scene: a name and the root objects it owns. Objects created with no
// parent go into the active scene; DontDestroyOnLoad moves a root into the
// separate "DontDestroyOnLoad" scene, which no scene switch touches.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    explicit Scene(std::string sceneName);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    std::string name;

    std::vector<GameObject*> GetRootGameObjects() const;
    int rootCount() const { return static_cast<int>(roots_.size()); }

private:
    friend class GameObject;
    friend class World;
    friend class SceneManager;
    friend class Transform;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
