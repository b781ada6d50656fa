#include "platform/core/template.h"

#include <algorithm>
#include <map>
#include <set>

#include "platform/core/resources.h"
#include "platform/core/runtime.h"
#include "platform/core/template_builder.h"
#include "platform/gfx/rig.h"

namespace snug {

struct Template::Source {
    std::string origin;
    // The resource path; empty for a template that was written in place.
    std::string path;
    Json written;
    // Shared with the library's file of the same path wherever there is no rig to work in.
    std::shared_ptr<const Json> description;
};

namespace {

constexpr int kMostNesting = 32;

// Works the "extends" and "rig" keys into plain descriptions, reading each file once in a run, but
// for one with a rig that another file extends only after its own template was described.
class TemplateLibrary {
public:
    std::map<std::string, Template, std::less<>> loaded;

    std::shared_ptr<const Json> Describe(const std::string& path, const Json& written) {
        // A file with no rig in it describes its template as it stands: a copy of it would be a
        // second one of the same for the run.
        if (!path.empty() && !HasRigs(*File(path, 0))) {
            return File(path, 0);
        }
        Json description = path.empty() ? Extended(Json::Object(), written, 0) : *File(path, 0);
        // Its form without the rigs is wanted again only by the files that extend it.
        if (!_bases.contains(path)) {
            _files.erase(path);
        }
        ExpandRigs(description);
        // Kept for the run, as every file below.
        description.ShrinkToFit();
        return std::make_shared<const Json>(std::move(description));
    }

private:
    const std::shared_ptr<const Json>& File(const std::string& path, int depth) {
        if (const auto known = _files.find(path); known != _files.end()) {
            return known->second;
        }
        try {
            Json file = Extended(Json::Object(), Resources::ReadJson(path), depth + 1);
            file.ShrinkToFit();
            return _files[path] = std::make_shared<const Json>(std::move(file));
        } catch (const JsonError& error) {
            throw ContentError(path + ".json", error.what());
        }
    }

    // `inherited`, then what `node` extends, then `node` itself; and so on down its children.
    Json Extended(Json inherited, const Json& node, int depth) {
        if (depth > kMostNesting) {
            throw JsonError("it contains or extends itself");
        }
        if (const Json* base = node.Find("extends")) {
            _bases.insert(base->AsString());
            inherited.Merge(*File(base->AsString(), depth));
        }
        for (const auto& [key, value] : node.AsObject()) {
            if (key == "children") {
                ExtendChildren(inherited, value, depth);
            } else if (key != "extends") {
                inherited.Merge(Json::Object({{key, value}}));
            }
        }
        return inherited;
    }

    void ExtendChildren(Json& parent, const Json& written, int depth) {
        Json children = parent["children"];
        for (const auto& [name, child] : written.AsObject()) {
            if (child.IsNull()) {
                children.Erase(name);
            } else {
                const Json* inherited = children.Find(name);
                children.Set(name, Extended(inherited ? *inherited : Json::Object(), child, depth));
            }
        }
        parent.Set("children", children.IsNull() ? Json::Object() : std::move(children));
    }

    static Json* FindPiece(Json& children, std::string_view id) {
        if (Json* piece = children.Find(id)) {
            return piece;
        }
        for (auto& entry : children.AsObject()) {
            Json* below = entry.second.Find("children");
            if (Json* piece = below ? FindPiece(*below, id) : nullptr) {
                return piece;
            }
        }
        return nullptr;
    }

    // Whether ExpandRigs would change anything in `node`.
    static bool HasRigs(const Json& node) {
        if (node.Find("rig")) {
            return true;
        }
        const Json* children = node.Find("children");
        return children && std::ranges::any_of(children->AsObject(), [](const auto& entry) {
                   return HasRigs(entry.second);
               });
    }

    void ExpandRigs(Json& node) {
        if (const Json* rig = node.Find("rig")) {
            Json pieces = ExpandRig(rig->AsString());
            const Json patches = node.Find("pieces") ? node["pieces"] : Json::Object();
            for (const auto& [id, patch] : patches.AsObject()) {
                Json* piece = FindPiece(pieces, id);
                if (!piece) {
                    throw JsonError(rig->AsString() + " has no piece \"" + id + "\"");
                }
                *piece = Extended(*piece, patch, 0);
            }
            node.Merge(Json::Object({{"children", pieces}, {"rig", {}}, {"pieces", {}}}));
        }
        if (Json* children = node.Find("children")) {
            for (auto& entry : children->AsObject()) {
                ExpandRigs(entry.second);
            }
        }
    }

    std::map<std::string, std::shared_ptr<const Json>> _files;
    // The files that others extend.
    std::set<std::string, std::less<>> _bases;
};

}  // namespace

Template Template::Load(std::string_view path) {
    Template& known = Runtime::Service<TemplateLibrary>().loaded[std::string(path)];
    if (!known) {
        known._source = std::make_shared<Source>(std::string(path) + ".json", std::string(path));
    }
    return known;
}

bool Template::Exists(std::string_view path) {
    const auto& loaded = Runtime::Service<TemplateLibrary>().loaded;
    const auto known = loaded.find(path);
    return (known != loaded.end() && known->second._source->description) ||
           Resources::Find(path, ".json");
}

Template Template::FromJson(Json description, std::string origin) {
    Template made;
    made._source = std::make_shared<Source>(std::move(origin), "", std::move(description));
    return made;
}

Ref<Object> Template::Instantiate(Object* parent) const {
    return TemplateBuilder(*this, parent).Awaken();
}

Ref<Object> Template::InstantiateAt(Vec3 position, Object* parent) const {
    TemplateBuilder builder(*this, parent);
    builder.Root().SetPosition(position);
    return builder.Awaken();
}

const Json& Template::Description() const {
    const Source& source = Required();
    try {
        if (!source.description) {
            _source->description =
                Runtime::Service<TemplateLibrary>().Describe(source.path, source.written);
        }
    } catch (const std::runtime_error& error) {
        if (std::string_view(error.what()).starts_with(source.origin)) {
            throw;
        }
        throw ContentError(source.origin, error.what());
    }
    return *source.description;
}

const std::string& Template::Origin() const {
    return Required().origin;
}

const Template::Source& Template::Required() const {
    if (!_source) {
        throw std::logic_error("used a template that was never set");
    }
    return *_source;
}

}  // namespace snug
