/*
 * Builds a tree of objects from a template's description, then wakes its components in a separate
 * step. The constructor goes from the root down, placing each object, attaching its components and
 * noting each with its written fields; the fields are set once the whole tree stands. The notes
 * point into the description, which therefore has to stay in place until then. Awaken comes last,
 * and hands over the components in the order in which they were attached.
 */
#include "platform/core/template_builder.h"

#include <fmt/core.h>

#include "platform/core/registry.h"
#include "platform/core/resources.h"

namespace snug {

TemplateBuilder::TemplateBuilder(const Template& source, Object* parent)
    : _origin(source.Origin()) {
    const Json& description = source.Description();
    // The root is named after the file, so "Prefabs/Pets/Agent.json" gives "Agent", unless a
    // "name" key replaces it. The description is read first: if that throws, there is no object to
    // remove.
    _root = &Object::Create(std::filesystem::path(_origin).stem(), parent);
    try {
        Build(*_root, description);
        // The readers are given the root too, so no field is set before every object and component
        // exists.
        for (const Made& made : _made) {
            SetFields(made);
        }
    } catch (...) {
        // No destructor runs for a constructor that throws, so the half-built tree is removed
        // here.
        _root->Remove();
        throw;
    }
}

Ref<Object> TemplateBuilder::Awaken() {
    std::vector<Component*> components;
    components.reserve(_made.size());
    for (const Made& made : _made) {
        components.push_back(made.component);
    }
    Object::Awaken(components);
    return _root;
}

void TemplateBuilder::Build(Object& object, const Json& description) {
    for (const auto& [key, value] : description.AsObject()) {
        try {
            Apply(object, key, value);
        } catch (const JsonError& error) {
            throw ContentError(_origin, fmt::format("{}: {}: {}", object.name, key, error.what()));
        }
    }
    // Last, so that they win over "position" and follow their parent wherever they are written.
    if (const Json& z = description["z"]; z.IsNumber()) {
        object._position.z = z.AsFloat();
    }
    // The placement keys write straight to the members, so the object is told once, after the last
    // of them.
    object.NoteMoved();
    if (const Json* children = description.Find("children")) {
        for (const auto& [name, child] : children->AsObject()) {
            Build(Object::Create(name, &object), child);
        }
    }
}

void TemplateBuilder::Apply(Object& object, const std::string& key, const Json& value) {
    if (key == "components") {
        for (const auto& [typeName, fields] : value.AsObject()) {
            AddComponent(object, typeName, fields);
        }
    } else if (key == "position") {
        object._position = ReadVec3(value);
    } else if (key == "z") {
        // A "position" that comes later overwrites this, and Build then puts it back.
        object._position.z = value.AsFloat();
    } else if (key == "rotation") {
        object._rotation = value.AsFloat();
    } else if (key == "scale") {
        object._scale = ReadVec2(value);
    } else if (key == "mirrored") {
        object._isMirrored = value.AsBool();
    } else if (key == "active") {
        object.SetActive(value.AsBool());
    } else if (key == "rehearsedHidden") {
        object.SetRehearsedHidden(value.AsBool());
    } else if (key == "name") {
        object.name = value.AsString();
    } else if (key == "tag") {
        object.tag = value.AsString();
    } else if (key != "children") {
        // Build sees to "children" itself; a misspelled key ends here instead of being ignored.
        throw JsonError("an object has no such key");
    }
}

void TemplateBuilder::AddComponent(Object& object, const std::string& typeName,
                                   const Json& fields) {
    const ComponentType* type = ComponentType::Named(typeName);
    if (!type || !type->make) {
        throw JsonError("there is no component " + typeName);
    }
    if (!fields.IsObject()) {
        throw JsonError("the fields of " + typeName + " must be an object");
    }
    _made.push_back({&object.Attach(type->make(), type->callbacks, type->kind), type, &fields});
}

void TemplateBuilder::SetFields(const Made& made) {
    Component& component = *made.component;
    for (const auto& [name, value] : made.fields->AsObject()) {
        try {
            // The type's own fields are looked up first, so one named "enabled" would win over the
            // common switch below.
            if (const ComponentType::FieldReader read = made.type->FindField(name)) {
                read(component, {value, component.Owner(), *_root, _origin});
            } else if (name == "enabled") {
                component.SetEnabled(value.AsBool());
            } else {
                throw JsonError("there is no such field");
            }
        } catch (const std::exception& error) {
            // Whatever standard exception a reader throws, the error names the object, component
            // and field.
            throw ContentError(_origin, fmt::format("{}: {}.{}: {}", component.Owner().name,
                                                    made.type->name, name, error.what()));
        }
    }
}

}  // namespace snug
