#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Objects/Reflector.h"

namespace engine {

// Fills fields from a JSON object. Absent fields keep their values; a value of the wrong kind
// gives one error line naming the source file and the place, and leaves the field as it was.
class JsonReader final : public Reflector {
public:
    // Turns a reference value into the object it names (none when it names nothing).
    using ResolveReference = std::function<Object*(const nlohmann::json& value, ReferenceBinding& binding)>;

    JsonReader(const nlohmann::json& node, std::string source, std::string pointer, ResolveReference resolve);

    void Field(std::string_view name, bool& value) override;
    void Field(std::string_view name, int& value) override;
    void Field(std::string_view name, unsigned& value) override;
    void Field(std::string_view name, float& value) override;
    void Field(std::string_view name, double& value) override;
    void Field(std::string_view name, std::string& value) override;
    void Field(std::string_view name, Vector2& value) override;
    void Field(std::string_view name, Vector3& value) override;
    void Field(std::string_view name, Quaternion& value) override;
    void Field(std::string_view name, Color& value) override;
    void Field(std::string_view name, MethodArgument& value) override;
    void FormerName(std::string_view name, std::string_view former) override;
    using Reflector::Field;

protected:
    void EnumField(std::string_view name, long long& value, std::span<const std::string_view> names) override;
    void ReferenceField(std::string_view name, ReferenceBinding& binding) override;
    void ListField(std::string_view name, ListAccess& list) override;
    void RecordField(std::string_view name, const std::function<void(Reflector&)>& reflect) override;

private:
    struct Frame {
        const nlohmann::json* node;
        std::string pointer;
    };
    // The value of a field of the current node, or none when it is absent.
    const nlohmann::json* Find(std::string_view name) const;
    std::string PointerTo(std::string_view name) const;
    std::string Where(std::string_view name) const;
    void Mismatch(std::string_view name, std::string_view expected) const;
    template <class Number>
    void ReadNumber(std::string_view name, Number& value);
    bool ReadFloats(std::string_view name, float* out, size_t count, std::string_view expected);
    void Within(const nlohmann::json& node, std::string pointer, const std::function<void()>& visit);

    std::vector<Frame> stack_;
    std::string source_;
    ResolveReference resolve_;
    std::map<std::string, std::string, std::less<>> formerNames_;
};

// The double whose shortest text is the shortest text that reads back as `value`, so that a float
// is written as 0.1 rather than as the 0.10000000149011612 it widens to.
double ShortestDouble(float value);

// Writes fields into a JSON object in the order they are declared. A reference is written as null:
// text that is kept and read back later cannot name a live object.
class JsonWriter final : public Reflector {
public:
    explicit JsonWriter(nlohmann::ordered_json& node);

    void Field(std::string_view name, bool& value) override { Put(name, value); }
    void Field(std::string_view name, int& value) override { Put(name, value); }
    void Field(std::string_view name, unsigned& value) override { Put(name, value); }
    void Field(std::string_view name, float& value) override { Put(name, ShortestDouble(value)); }
    void Field(std::string_view name, double& value) override { Put(name, value); }
    void Field(std::string_view name, std::string& value) override { Put(name, value); }
    void Field(std::string_view name, Vector2& value) override { PutFloats(name, {value.x, value.y}); }
    void Field(std::string_view name, Vector3& value) override {
        PutFloats(name, {value.x, value.y, value.z});
    }
    void Field(std::string_view name, Quaternion& value) override {
        PutFloats(name, {value.x, value.y, value.z, value.w});
    }
    void Field(std::string_view name, Color& value) override {
        PutFloats(name, {value.r, value.g, value.b, value.a});
    }
    void Field(std::string_view name, MethodArgument& value) override;
    using Reflector::Field;

protected:
    void EnumField(std::string_view name, long long& value, std::span<const std::string_view>) override {
        Put(name, value);
    }
    void ReferenceField(std::string_view name, ReferenceBinding&) override { Put(name, nullptr); }
    void ListField(std::string_view name, ListAccess& list) override;
    void RecordField(std::string_view name, const std::function<void(Reflector&)>& reflect) override;

private:
    void Put(std::string_view name, nlohmann::ordered_json value);
    void PutFloats(std::string_view name, std::initializer_list<float> values);

    std::vector<nlohmann::ordered_json*> stack_;
};

// Finds a method declared by name.
class MethodFinder final : public NullReflector {
public:
    explicit MethodFinder(std::string_view name) : name_(name) {}
    void MethodEntry(std::string_view name, const engine::Method& method) override {
        if (!found_ && name == name_) found_ = method;
    }
    const engine::Method& found() const { return found_; }

private:
    std::string_view name_;
    engine::Method found_;
};

}  // namespace engine
