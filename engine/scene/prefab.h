#pragma once
// A template: a named builder that fills a fresh root object with its components and
// children. The builder also sets the root's local placement, which instantiation keeps
// unless a position and rotation are given.

#include <functional>
#include <memory>
#include <string>

namespace engine {

class SceneObject;

class Prefab {
public:
    using Builder = std::function<void(SceneObject& root)>;

    Prefab(std::string name, Builder builder)
        : _name(std::move(name)), _builder(std::move(builder)) {}

    const std::string& Name() const { return _name; }
    void Build(SceneObject& root) const { _builder(root); }

private:
    std::string _name;
    Builder _builder;
};

using PrefabPtr = std::shared_ptr<const Prefab>;

}  // namespace engine
