#pragma once

#include <vector>

#include "platform/core/template.h"

namespace snug {

class ComponentType;

// Turns a template into objects, in two steps. Internal to the runtime.
class TemplateBuilder {
public:
    // Builds the objects and sets their fields, or throws and leaves nothing behind.
    TemplateBuilder(const Template& source, Object* parent);

    Object& Root() const { return *_root; }
    // Runs the callbacks.
    Ref<Object> Awaken();

private:
    struct Made {
        Component* component;
        const ComponentType* type;
        const Json* fields;
    };

    void Build(Object& object, const Json& description);
    void Apply(Object& object, const std::string& key, const Json& value);
    void AddComponent(Object& object, const std::string& typeName, const Json& fields);
    void SetFields(const Made& made);

    std::string _origin;
    Object* _root = nullptr;
    std::vector<Made> _made;
};

}  // namespace snug
