#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/object.h"

namespace snug {

class Json;

// The description of an object and all below it (docs/content.md). A cheap handle: the file is read
// when it is first needed. Whatever is wrong with it throws a ContentError that names the file.
class Template {
public:
    Template() = default;

    // By resource path, such as "Prefabs/Pets/Agent".
    static Template Load(std::string_view path);
    static bool Exists(std::string_view path);
    // One that is written in place; `origin` names it in errors.
    static Template FromJson(Json description, std::string origin);

    explicit operator bool() const { return _source != nullptr; }

    // Builds it whole, with its own local placement, and only then runs the `OnCreated` calls.
    Ref<Object> Instantiate(Object* parent = nullptr) const;
    // The same at a world position.
    Ref<Object> InstantiateAt(Vec3 position, Object* parent = nullptr) const;
    // Builds it and returns its root's `T`.
    template <class T>
    Ref<T> Instantiate(Object* parent = nullptr) const {
        return Instantiate(parent)->template Get<T>();
    }

    // With every "extends" and "rig" worked in.
    const Json& Description() const;
    const std::string& Origin() const;

private:
    struct Source;

    const Source& Required() const;

    std::shared_ptr<Source> _source;
};

}  // namespace snug
