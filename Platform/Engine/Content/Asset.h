#pragma once

#include <string>

#include "Engine/Objects/Object.h"

namespace engine {

class Reflector;

// Something loaded from the resource folders, named after its file.
class Asset : public Object {
public:
    const std::string& name() const override { return name_; }
    const std::string& resourcePath() const { return resourcePath_; }
    void SetName(std::string name) { name_ = std::move(name); }

private:
    friend class Resources;
    std::string name_;
    std::string resourcePath_;
};

// The text of a resource file.
class TextAsset final : public Asset {
public:
    explicit TextAsset(std::string text) : text_(std::move(text)) {}
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// A data asset: a record of designer-set fields loaded from a JSON file naming its "type".
class ScriptableObject : public Asset {
public:
    virtual void Reflect(Reflector& reflector);
};

}  // namespace engine
