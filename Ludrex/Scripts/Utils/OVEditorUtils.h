#pragma once

#include <map>
#include <string>

// Editor-side helpers of the service library.
class OVEditorUtils {
public:
    // Custom data that editor tools hand to the debug window; nothing reads it at run time.
    static inline std::map<std::string, std::string> debugWindowCustomDatas;
};
