/*
 * Wraps array text in a one-key object and cuts it out again by length, without parsing.
 */
#include "Src/Scripts/Extensions/JsonUtilityArray.h"

namespace {
constexpr std::string_view kDataKey = "{\"data\":";
}

std::string JsonUtilityArray::WrapAsData(std::string_view str) {
    return std::string(kDataKey).append(str).append("}");
}

std::string JsonUtilityArray::UnwrapData(const std::string& objectJson) {
    if (objectJson.size() <= kDataKey.size()) return "";
    // From {"data":[1,2]}, 14 characters long, it takes 5 from index 8: [1,2].
    return objectJson.substr(kDataKey.size(), objectJson.size() - kDataKey.size() - 1);
}
