#pragma once

namespace engine {

// Base of the attributes that tell the editor how to draw a designer-set field. They carry data only;
// the editor's drawers read it, nothing at run time does.
class PropertyAttribute {
public:
    virtual ~PropertyAttribute() = default;

    // The order among several drawing attributes on one field; lower draws first.
    int order = 0;

protected:
    PropertyAttribute() = default;
};

}  // namespace engine
