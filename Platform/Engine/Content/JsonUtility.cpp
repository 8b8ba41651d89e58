/*
 * Runs a record's reflection callback against a JSON reader or writer, so one field list serves
 * both directions; when the text can't be parsed or is no object, the callback is not run at all.
 */
#include "Engine/Content/JsonUtility.h"

#include "Engine/Content/JsonReflector.h"
#include "Engine/Content/Resources.h"
#include "Engine/Runtime/Debug.h"

namespace engine {

namespace {
constexpr std::string_view kSource = "JsonUtility.FromJson";
}

void JsonUtility::Read(std::string_view json, const std::function<void(Reflector&)>& reflect) {
    const auto node = ParseJson(json, kSource);
    // The parser has already logged the place and the problem.
    if (!node) return;
    if (!node->is_object()) {
        Debug::LogError(std::string(kSource) + ": expected a JSON object, got " +
                        std::string(node->type_name()));
        return;
    }
    // This resolver finds nothing, so a reference other than null or an empty string logs an error
    // and leaves its field unchanged.
    JsonReader reader(*node, std::string(kSource), "",
                      [](const nlohmann::json&, ReferenceBinding&) { return static_cast<Object*>(nullptr); });
    reflect(reader);
}

std::string JsonUtility::Write(const std::function<void(Reflector&)>& reflect) {
    // Begins as an object so that a record without fields is written as {}.
    nlohmann::ordered_json node = nlohmann::ordered_json::object();
    JsonWriter writer(node);
    reflect(writer);
    // Text that is not UTF-8 is written with replacement characters rather than refused.
    return node.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace engine
